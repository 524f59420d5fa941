#!/usr/bin/env bash
# Installs a built tree into a temporary folder and checks what landed there, then makes the Debian
# package and checks what it holds. Usage: scripts/check_install.sh [BUILD_DIR] (default build/)
# Fails, naming the check, on anything missing or invalid.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
id=io.github.quilvane.Quilvane
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"

fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$root" >/dev/null
expected=(bin/quilvane bin/quilvane-chart libexec/quilvane/quilvane-chart-toolkit.so
          "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" "share/mime/packages/$id.xml"
          "share/icons/hicolor/scalable/apps/$id.svg"
          share/man/man1/quilvane.1.gz share/man/man1/quilvane-chart.1.gz
          share/quilvane/translations/quilvane_de.qm
          share/doc/quilvane/copyright share/doc/quilvane/changelog.gz)
for side in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${side}x${side}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "not installed: $file"
done
echo "    installed: ${#expected[@]} files"

desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml"
xmllint --noout "$root/share/mime/packages/$id.xml" "$root/share/metainfo/$id.metainfo.xml"

# The design type as the desktop's database would hold it, and the entry that opens it.
mkdir -p "$work/mime/packages"
cp "$root/share/mime/packages/$id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null
grep -qx 'application/x-quilvane-design:\*\.qlv' <(cut -d: -f2- "$work/mime/globs2") ||
    fail "the design type has no *.qlv glob"
grep -aq '12345678test34  ' "$work/mime/magic" || fail "the design type has no magic"
grep -q '^MimeType=.*application/x-quilvane-design;' "$root/share/applications/$id.desktop" ||
    fail "the desktop entry does not open designs"

for page in "$root"/share/man/man1/*.1.gz; do
    name="$(basename "$page" .1.gz)"
    text="$(MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err")"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "$name(1) has formatting warnings"; }
    for section in NAME SYNOPSIS DESCRIPTION; do
        grep -q "^$section" <<<"$text" || fail "$name(1) has no $section"
    done
done
echo "    desktop entry, AppStream data, design type and manual pages are valid"

# The installed programs answer without a display.
for program in quilvane quilvane-chart; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/$program" --version | grep -q "^$program [0-9]" ||
        fail "$program --version"
done

# Both find their translation where it was installed.
env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=de "$root/bin/quilvane" --help | grep -q "Verwendung" ||
    fail "quilvane does not find its German translation where it is installed"

# quilvane-chart finds its toolkit module where it was installed: a PNG needs it.
"$root/bin/quilvane-chart" "$root/share/icons/hicolor/32x32/apps/$id.png" >/dev/null ||
    fail "quilvane-chart cannot read a PNG where it is installed"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb="$(ls "$work"/package/quilvane_*.deb)"
listed="$(dpkg-deb --contents "$deb" | awk '{print $6}')"
for file in "${expected[@]}"; do
    grep -qx "./usr/$file" <<<"$listed" || fail "not in the package: /usr/$file"
done
depends="$(dpkg-deb --field "$deb" Depends)"
for needed in libqt6widgets6 libjpeg62-turbo libpng16-16 qt6-qpa-plugins; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
echo "    $(basename "$deb"): $(wc -l <<<"$listed") entries; Depends: $depends"
status=0
findings="$(lintian --fail-on error,warning "$deb" 2>&1)" || status=$?
grep -v 'running with root privileges' <<<"$findings" || true
[ "$status" -eq 0 ] || fail "lintian finds errors or warnings"
echo "    lintian: no errors or warnings"
