#!/usr/bin/env bash
# Installs what the build, the program and the tests need (Debian packages), then configures and
# builds. Quick when everything is already there. Usage: scripts/setup.sh [extra cmake options]
# The build draws the icon sizes (rsvg-convert) and writes the manual pages (help2man); a test runs
# the README's batch over GNU parallel. With
# QUILVANE_CHECK_TOOLS=1 it also installs what the checks in .ci/run use, the install and package
# checks included.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools libgl-dev
          libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev nlohmann-json3-dev
          googletest libgtest-dev libgmock-dev fonts-dejavu-core
          librsvg2-bin help2man parallel)
if [ "${QUILVANE_CHECK_TOOLS:-0}" = 1 ]; then
    packages+=(clang-format clang-tidy python3
               desktop-file-utils appstream libxml2-utils shared-mime-info man-db dpkg-dev file lintian
               at-spi2-core python3-pyatspi dbus xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir="${QUILVANE_BUILD_DIR:-build}"
jobs="$(nproc)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
