#pragma once

#include <QChar>
#include <QString>

class QDialogButtonBox;

namespace quilvane {

// The access key an ampersand marks in `text` (lower case), or a null character when there is none;
// "&&" is a literal ampersand.
QChar MnemonicOf(const QString& text);

// Gives every button of `buttons` without an access key one: the first letter of its text that no
// other button or label of its window uses yet. The words stay as they are.
void GiveMnemonics(QDialogButtonBox& buttons);

} // namespace quilvane
