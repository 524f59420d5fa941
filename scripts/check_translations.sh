#!/usr/bin/env bash
# Fails when a translation in translations/ lacks a text of the sources: lupdate is run over the
# current sources into a copy of each .ts file, and any text left unfinished (new, or never
# translated), vanished from the sources or obsolete is named. Also fails on lupdate's own warnings
# (a tr() it cannot place in a context). Usage: scripts/check_translations.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/translation_sources.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for file in translations/quilvane_*.ts; do
    copy="$work/$(basename "$file")"
    cp "$file" "$copy"
    if ! "$lupdate" "${lupdate_options[@]}" src -ts "$copy" >"$work/lupdate.log" 2>&1 ||
        grep -qi 'warning\|error' "$work/lupdate.log"; then
        cat "$work/lupdate.log" >&2
        echo "check_translations: lupdate reports problems with the sources" >&2
        status=1
    fi
    python3 - "$file" "$copy" <<'PY' || status=1
import sys
import xml.etree.ElementTree as ET

name, path = sys.argv[1], sys.argv[2]
problems = []
count = 0
for context in ET.parse(path).getroot().iter("context"):
    where = context.findtext("name")
    for message in context.iter("message"):
        count += 1
        source = message.findtext("source")
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "missing"
        forms = translation.findall("numerusform") if translation is not None else []
        empty = not (translation.text or "").strip() if not forms else any(not (f.text or "").strip() for f in forms)
        if kind in ("unfinished", "vanished", "obsolete", "missing"):
            problems.append(f"{kind}: [{where}] {source!r}")
        elif empty:
            problems.append(f"empty: [{where}] {source!r}")
for problem in problems:
    print(f"{name}: {problem}", file=sys.stderr)
if problems:
    print(f"check_translations: {name}: {len(problems)} of {count} texts need work; "
          "run scripts/update_translations.sh and translate them", file=sys.stderr)
    sys.exit(1)
print(f"    {name}: all {count} texts translated")
PY
done
exit "$status"
