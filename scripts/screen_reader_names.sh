#!/usr/bin/env bash
# Lists what a screen reader such as Orca reads for Quilvane's windows: starts the built program on
# a virtual display with a D-Bus session and accessibility bus of its own, and lists every control's
# role, name and description from the bus (AT-SPI) after a conversion, for the main window and the
# Design View. Fails when a control a user acts on has no name. Installs what it needs on Debian.
# Usage: scripts/screen_reader_names.sh   (after scripts/test.sh or scripts/run.sh has built build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QUILVANE_BUILD_DIR:-build}"
program="$build_dir/quilvane"
if [ ! -x "$program" ]; then
    echo "screen_reader_names: $program is missing; build first (scripts/test.sh)" >&2
    exit 2
fi

packages=(at-spi2-core python3-pyatspi dbus xvfb xauth)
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

# Settings of a run of its own, so no remembered folder or colour set of the user's comes in.
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
export program config
exec dbus-run-session -- xvfb-run -a bash -c '
    # The accessibility bus first, so the program finds it when it starts.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME="$config" "$program" &
    pid=$!
    status=0
    /usr/bin/python3 scripts/screen_reader_names.py || status=$?
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit "$status"
'
