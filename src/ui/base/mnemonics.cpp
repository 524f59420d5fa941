/*
 * Finds the access keys in button and label texts and hands out free ones to a button box, using
 * the same lower-case form throughout so that "S" and "s" collide.
 */
#include "base/mnemonics.hpp"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>

namespace quilvane {

QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            // Steps over the second half of "&&", so "A && &B" gives b; a lone ampersand at the
            // end marks nothing.
            ++i;
        }
    }
    return QChar();
}

void GiveMnemonics(QDialogButtonBox& buttons) {
    QString taken;
    QWidget* window = buttons.window();
    // The box's own buttons are among these, so keys they already have are reserved before any is
    // given out.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        taken += MnemonicOf(button->text());
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        taken += MnemonicOf(label->text());
    }
    for (QAbstractButton* button : buttons.buttons()) {
        QString text = button->text();
        if (!MnemonicOf(text).isNull()) {
            continue;
        }
        // With c taken, "Cancel" becomes "C&ancel" and a is reserved for the buttons after it; a
        // button whose letters are all taken stays without a key.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isLetterOrNumber() && !taken.contains(text[i].toLower())) {
                taken += text[i].toLower();
                text.insert(i, QLatin1Char('&'));
                button->setText(text);
                break;
            }
        }
    }
}

} // namespace quilvane
