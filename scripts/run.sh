#!/usr/bin/env bash
# Sets up, builds and starts Quilvane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec "${QUILVANE_BUILD_DIR:-build}/quilvane" "$@"
