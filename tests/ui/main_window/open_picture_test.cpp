/*
 * Opens pictures as a user would, by clicking the original box and answering the file dialog, and
 * also by asking the window to load a path directly. A click blocks while the dialog is open, so
 * the answer is prepared beforehand and runs inside the dialog's own event loop. The load then
 * goes on in the background and ends with a signal, for refused files as well as good ones. Two
 * tests put in a loader of their own to hold a load open while it is cancelled or replaced.
 * Messages to the user are collected in a list, so a test can tell a reported failure from a quiet
 * one.
 */
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/user_message.hpp"
#include "decode/picture_loading.hpp"
#include "dialog_answer.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

// Clicking the "Original" box and answering the real file dialog.
class OpenPictureTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(folder_.isValid());
        // One test object serves all the tests, so messages from the previous one would still be
        // here.
        messages_.clear();
        module_ = std::make_unique<Module1>();
        window_ = std::make_unique<frmMain>(*module_);
        window_->show();
    }
    void cleanup() { window_.reset(); }

    void chosenPictureBecomesTheSourceImage() {
        const QString path = writePicture("stripes.png", Qt::red, Qt::blue);
        answerWith(path);
        QVERIFY2(clickOriginalAndWait(), "the chosen picture did not load within 5 s");
        QVERIFY(messages_.isEmpty());
        const PictureLoad expected = LoadPicture(path);
        QVERIFY(expected.image);
        QVERIFY(window_->CurrentSourceImage() == *expected.image);
        QCOMPARE(window_->CurrentSourceImage().Pixel(0, 0), RGB(255, 0, 0));
        // The source image is 32 x 32, so row 31 is its last and comes from the lower, blue half
        // of the file.
        QCOMPARE(window_->CurrentSourceImage().Pixel(0, 31), RGB(0, 0, 255));
    }

    void cancelBeforeAnyChoiceChangesNothing() {
        const SourceImage before = window_->CurrentSourceImage();
        cancelDialog();
        // No wait here: with no file ever chosen, cancelling starts no load.
        QTest::mouseClick(window_->picTureD(0), Qt::LeftButton);
        QVERIFY(window_->CurrentSourceImage() == before);
        QVERIFY(window_->Dialog()->FileName().empty());
        QVERIFY(messages_.isEmpty());
    }

    void cancelAfterAChoiceLoadsThatFileAgain() {
        const QString path = writePicture("again.png", Qt::green, Qt::green);
        answerWith(path);
        QVERIFY2(clickOriginalAndWait(), "the chosen picture did not load within 5 s");
        QCOMPARE(window_->CurrentSourceImage().Pixel(5, 5), RGB(0, 255, 0));
        // Same path, new colour: yellow can appear only if the file is read again, not if the
        // earlier picture is kept.
        writePicture("again.png", Qt::yellow, Qt::yellow); // the file changes on disk
        cancelDialog();
        QVERIFY2(clickOriginalAndWait(), "the chosen picture did not load within 5 s");
        QCOMPARE(window_->CurrentSourceImage().Pixel(5, 5), RGB(255, 255, 0));
    }

    void aBrokenFileIsRefusedAndNothingChanges() {
        QFile file(folder_.filePath(QStringLiteral("broken.jpg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Begins like a JPEG and goes on as plain text, so the extension and the first bytes look
        // right and decoding has to fail. The space after the last escape matters: the "d" would
        // otherwise be read as another hex digit.
        file.write("\xFF\xD8\xFF\xE0 definitely not the rest of a JPEG");
        file.close();
        // Gives the window a conversion to lose, so the test can show that a refused file leaves
        // it in place.
        window_->ConvertClosest();
        const SourceImage before = window_->CurrentSourceImage();
        const Conversion conversion = *window_->LastConversion();
        answerWith(file.fileName());
        QVERIFY2(clickOriginalAndWait(), "the chosen picture did not load within 5 s");
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.first().contains(QStringLiteral("broken.jpg")), qPrintable(messages_.first()));
        QVERIFY(window_->CurrentSourceImage() == before);
        QVERIFY(window_->LastConversion()->results == conversion.results);
    }

    // The dialog lists such a name with U+FFFD in place of the odd byte; the picture still opens.
    void aPictureWhoseNameIsNotUtf8Opens() {
        // The byte E9 before a full stop is not valid UTF-8. The path is put together as raw bytes
        // because a QString could not hold that byte.
        const QByteArray native = QFile::encodeName(folder_.path()) + "/caf\xe9.png";
        // Written under a plain name first; the link then gives the same file its second, raw
        // name.
        writePicture("plain.png", Qt::red, Qt::blue);
        // Made under its raw name: Qt would write the replacement character's bytes instead.
        QVERIFY(::link(QFile::encodeName(folder_.filePath(QStringLiteral("plain.png"))).constData(),
                       native.constData()) == 0);
        // Runs however the test ends, including the early return of a failed check, and holds its
        // own copy of the name.
        const auto removeRaw = qScopeGuard([native] { ::unlink(native.constData()); });
        // Decoding puts U+FFFD where the odd byte was, which is the name as the dialog lists it.
        answerWith(QFile::decodeName(native));
        QVERIFY2(clickOriginalAndWait(), "the chosen picture did not load within 5 s");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QCOMPARE(window_->CurrentSourceImage().Pixel(0, 0), RGB(255, 0, 0));
        QCOMPARE(window_->CurrentSourceImage().Pixel(0, 31), RGB(0, 0, 255));
    }

    // The loader stands in for a decoder that takes long; it stops only when cancelled.
    void cancellingASlowLoadChangesNothing() {
        window_->ConvertClosest();
        const SourceImage before = window_->CurrentSourceImage();
        const Conversion conversion = *window_->LastConversion();
        // Atomic because the loader runs on another thread than the test that reads it.
        std::atomic<bool> started = false;
        window_->SetPictureLoader([&started](const QString&, WorkProgress* progress, const Framing&) {
            started = true;
            // An upper limit, so the loader ends by itself if the cancel never arrives.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!progress->Cancelled() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::yield();
            }
            // Carries an error text as well as the cancelled flag, so the empty message list
            // checked below shows that a cancel is not reported as a failure.
            return PictureLoad{std::nullopt, QStringLiteral("not cancelled in time"), progress->Cancelled()};
        });
        QSignalSpy finished(window_.get(), &frmMain::PictureLoadFinished);
        window_->LoadPictureFile(writePicture("slow.png", Qt::green, Qt::green));
        // The call has returned while the loader is still spinning, so the load does not hold up
        // the window.
        QVERIFY(window_->IsLoadingPicture());
        QProgressDialog* progress = window_->findChild<QProgressDialog*>();
        QVERIFY(progress);
        QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible(), 5000); // after a moment, not at once
        QVERIFY(started);
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY2(finished.count() == 1 || finished.wait(5000), "Cancel did not end the load within 5 s");
        QVERIFY(!window_->IsLoadingPicture());
        QVERIFY(messages_.isEmpty());
        QVERIFY(window_->CurrentSourceImage() == before);
        QVERIFY(window_->LastConversion()->results == conversion.results);
        // Polled, because the progress dialog may go away a little after the load has finished.
        QTRY_VERIFY_WITH_TIMEOUT(window_->findChild<QProgressDialog*>() == nullptr, 2000);
    }

    // A second request while the first still runs: only the second is shown.
    void aNewerLoadReplacesARunningOne() {
        const QString first = writePicture("first.png", Qt::red, Qt::red);
        const QString second = writePicture("second.png", Qt::blue, Qt::blue);
        window_->SetPictureLoader(
            [first](const QString& path, WorkProgress* progress, const Framing& framing) {
                // Only the first path waits here; the second goes straight to the real loader. If
                // the first were not cancelled it would hold on for 10 s, past the 5 s the test
                // allows.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (path == first && !progress->Cancelled() && std::chrono::steady_clock::now() < giveUp) {
                    std::this_thread::yield();
                }
                return LoadPicture(path, progress, framing);
            });
        QSignalSpy finished(window_.get(), &frmMain::PictureLoadFinished);
        window_->LoadPictureFile(first);
        window_->LoadPictureFile(second);
        QVERIFY2(finished.wait(5000), "the second load did not finish within 5 s");
        // The replaced load must not announce itself; one signal stands for both requests.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(window_->CurrentSourceImage().Pixel(5, 5), RGB(0, 0, 255));
        QVERIFY(messages_.isEmpty());
    }

private:
    // The spy exists before the click, since the load could finish before the click returns. False
    // means that no load finished within 5 s.
    bool clickOriginalAndWait() {
        QSignalSpy finished(window_.get(), &frmMain::PictureLoadFinished);
        QTest::mouseClick(window_->picTureD(0), Qt::LeftButton);
        return finished.count() == 1 || finished.wait(5000);
    }
    // Top half one colour, bottom half another, 64 x 64.
    QString writePicture(const QString& name, QColor top, QColor bottom) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(top);
        for (int y = 32; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                image.setPixelColor(x, y, bottom);
            }
        }
        const QString path = folder_.filePath(name);
        // Ends the run at once, as no test could mean anything without its picture.
        if (!image.save(path, "PNG")) {
            qFatal("cannot write the fixture");
        }
        return path;
    }
    // The dialog's exec() blocks, so the answer runs inside its event loop once it shows.
    void answerWith(const QString& path) {
        // Kept in a member so that it is still there when the dialog opens, after this function
        // has returned. The path is copied into the answer for the same reason.
        answer_ = std::make_unique<testing::AnswerNextDialog>([path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            files->selectFile(path);
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(files, "accept");
        });
    }
    void cancelDialog() {
        // Escape closes a dialog as rejected, the same as its Cancel button.
        answer_ = std::make_unique<testing::AnswerNextDialog>(
            [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    }

    std::unique_ptr<testing::AnswerNextDialog> answer_;
    QTemporaryDir folder_;
    std::unique_ptr<Module1> module_;
    std::unique_ptr<frmMain> window_;
    QStringList messages_;
    // Declared last, so it stops receiving messages before the list it writes to is destroyed.
    ScopedUserMessageHandler recorder_{
        [this](QWidget*, const QString&, const QString& text) { messages_ << text; }};
};

QTEST_MAIN(OpenPictureTest)
#include "open_picture_test.moc"
