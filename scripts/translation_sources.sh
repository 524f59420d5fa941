# Sourced by update_translations.sh and check_translations.sh: how lupdate reads the sources.
# Besides tr() and QCoreApplication::translate, the core's Translated() and the Qt Core side's
# TranslatedText() take a context and an English text the same way, and QUILVANE_TRANSLATE_NOOP
# marks a text in a table as QT_TRANSLATE_NOOP does.
lupdate="${LUPDATE:-}"
if [ -z "$lupdate" ]; then
    for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            lupdate="$candidate"
            break
        fi
    done
fi
[ -n "$lupdate" ] || { echo "lupdate (Debian: qt6-l10n-tools) is not installed" >&2; exit 2; }
lupdate_options=(-silent -locations none -extensions cpp,hpp
                 -tr-function-alias translate+=Translated,translate+=TranslatedText,QT_TRANSLATE_NOOP+=QUILVANE_TRANSLATE_NOOP)
