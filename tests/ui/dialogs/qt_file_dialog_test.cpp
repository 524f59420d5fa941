/*
 * Checks the file dialog wrapper against Qt's real QFileDialog: what the wrapper sets up, and what
 * a confirmed or cancelled choice leaves behind. Each test first arms an AnswerNextDialog with the
 * user's part and then calls ShowOpen(), which blocks until that part has closed the dialog. What
 * the callback sees is carried out in local variables and checked afterwards.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "dialog_answer.hpp"
#include "dialogs/dialog_errors.hpp"
#include "dialogs/qt_dialog_platform.hpp"

using namespace quilvane;

// Drives the real file dialog through the wrapper. The dialog's exec() blocks, so the user's part
// runs inside the dialog's own event loop once it shows.
class QtFileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        // An open dialog accepts only a name that exists, so an empty file is made first.
        QFile file(folder_.filePath("pick.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        dialog_ = MakeQtDialog(&owner_);
        dialog_->CancelError(false);
        // Bars separate labels and patterns, which alternate; the wrapper has to turn the pair of
        // All files and *.* into Qt's "All files (*)".
        dialog_->Filter(u"*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All files|*.*");
        dialog_->InitDir(ToU16String(folder_.path()));
    }

    void typedNameIsConfirmed() {
        QStringList filters;
        QString shownFolder;
        // Starts as true so that a callback that did not run could not pass the check at the end.
        bool native = true;
        testing::AnswerNextDialog user([&](QDialog* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(fileDialog);
            filters = fileDialog->nameFilters();
            shownFolder = fileDialog->directory().absolutePath();
            native = !fileDialog->testOption(QFileDialog::DontUseNativeDialog);
            // The line edit is found by the name Qt gives it inside its own dialog, which a native
            // dialog would not offer.
            auto* edit = fileDialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            edit->setCompleter(nullptr); // a completion popup would take the Return key
            QTest::keyClicks(edit, "pick.jpg");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        dialog_->ShowOpen();
        QVERIFY(user.answered());
        QCOMPARE(ToQString(dialog_->FileName()), folder_.filePath("pick.jpg"));
        QCOMPARE(ToQString(dialog_->FileTitle()), QStringLiteral("pick.jpg"));
        QCOMPARE(filters, QStringList({"*.jpg (*.jpg)", "*.bmp (*.bmp)", "*.gif (*.gif)", "*.ico (*.ico)",
                                       "All files (*)"}));
        QCOMPARE(shownFolder, QDir(folder_.path()).absolutePath());
        QVERIFY(!native);
    }

    void cancelKeepsTheEarlierName_data() {
        QTest::addColumn<bool>("cancelError");
        QTest::newRow("returns normally") << false;
        QTest::newRow("raises the cancel error") << true;
    }

    // Cancelling must leave FileName() as it was, whether ShowOpen() returns or throws; the two
    // rows differ only in CancelError.
    void cancelKeepsTheEarlierName() {
        QFETCH(bool, cancelError);
        const std::u16string earlier = ToU16String(folder_.filePath("pick.jpg"));
        dialog_->FileName(earlier);
        dialog_->CancelError(cancelError);
        QString prefilled;
        testing::AnswerNextDialog user([&](QDialog* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(fileDialog);
            if (const QStringList selected = fileDialog->selectedFiles(); !selected.isEmpty()) {
                prefilled = selected.first();
            }
            QTest::keyClick(fileDialog, Qt::Key_Escape);
        });
        bool raised = false;
        try {
            dialog_->ShowOpen();
        } catch (const DialogCancelled&) {
            raised = true;
        }
        QVERIFY(user.answered());
        QCOMPARE(raised, cancelError);
        QCOMPARE(dialog_->FileName(), earlier);
        QCOMPARE(prefilled, folder_.filePath("pick.jpg"));
    }

private:
    QTemporaryDir folder_;
    // Declared before dialog_, so that on destruction the dialog goes first and does not outlive
    // its owner window.
    QWidget owner_;
    std::unique_ptr<CdlgEx> dialog_;
};

QTEST_MAIN(QtFileDialogTest)
#include "qt_file_dialog_test.moc"
