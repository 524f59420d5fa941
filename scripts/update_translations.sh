#!/usr/bin/env bash
# Brings every translation in translations/ up to date with the texts of the sources: new texts are
# added unfinished, texts no longer in the sources are dropped. Then translate the unfinished ones
# (Qt Linguist: linguist translations/quilvane_de.ts, or any editor) and run
# scripts/check_translations.sh.
# Usage: scripts/update_translations.sh [LANGUAGE...]   e.g. "fr" starts translations/quilvane_fr.ts
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/translation_sources.sh

files=()
for language in "$@"; do
    files+=("translations/quilvane_$language.ts")
done
if [ ${#files[@]} -eq 0 ]; then
    files=(translations/quilvane_*.ts)
fi
for file in "${files[@]}"; do
    language="$(basename "$file" .ts)"
    language="${language#quilvane_}"
    "$lupdate" "${lupdate_options[@]}" -no-obsolete -source-language en -target-language "$language" \
        src -ts "$file"
    echo "$file: $(grep -c 'type="unfinished"' "$file" || true) texts to translate"
done
