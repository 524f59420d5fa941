#!/usr/bin/env bash
# Sets up, builds (warnings as errors) and runs every test. Windows run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
# The formatting, include and tidy checks that CI runs after these tests use a few more tools.
QUILVANE_CHECK_TOOLS=1 scripts/setup.sh -DQUILVANE_WERROR=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${QUILVANE_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
