/*
 * Tests framing (turn, flip, crop and colour adjustments) first through the main window and then
 * through the framing dialog alone, with one test of the diffusion command beside them. The window
 * tests set a Framing, or trigger a menu action, and compare the window's picture with one made by
 * calling the library functions directly. Loads from a file end with a signal, so those tests go
 * through a helper that waits for it; the built-in picture changes before the call returns. The
 * dialog test follows one rectangle through a drag, a turn and a flip, checking each step against
 * the numbers of the step before.
 */
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "base/qt_colour.hpp"
#include "decode/picture_loading.hpp"
#include "main_window/framing_dialog.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

// Framing the picture in the main window and in the framing dialog, and error diffusion.
class FramingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(folder_.isValid());
        module_ = std::make_unique<Module1>();
        window_ = std::make_unique<frmMain>(*module_);
        window_->show();
    }
    // The module stays until init replaces it, so the window never outlives the module it was
    // built on.
    void cleanup() { window_.reset(); }

    void diffusionFromTheMenuConvertsTheSourceImage() {
        QAction* diffusion = window_->findChild<QAction*>(QStringLiteral("actDiffusion"));
        QVERIFY(diffusion);
        QCOMPARE(diffusion->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        diffusion->trigger();
        QVERIFY(window_->LastConversion());
        // Worked out a second time from the same picture and palettes. No random source is passed
        // in, so both runs must agree cell for cell.
        const Conversion expected = ConvertDiffusion(window_->CurrentSourceImage(), module_->Palettes);
        QVERIFY(window_->LastConversion()->results == expected.results);
        QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("lblBest"))->text(),
                 QString::fromStdString(RankingCaption(RankPalettes(expected.PaletteError))));
    }

    // Without framing nothing is said; adjustments alone show at once on the same reduction.
    void adjustmentsShowAtOnceAndAreNamed() {
        QLabel* words = window_->findChild<QLabel*>(QStringLiteral("lblFraming"));
        QVERIFY(words);
        QVERIFY(words->text().isEmpty());
        const SourceImage before = window_->CurrentSourceImage();
        Framing framing;
        // The 0 in the middle leaves no words in the label; the 20 and the -30 are the ones named.
        framing.adjustments = {20, 0, -30};
        window_->SetFraming(framing);
        QVERIFY(window_->CurrentSourceImage() == AdjustPicture(before, framing.adjustments));
        QCOMPARE(words->text(), QStringLiteral("brightness +20, saturation -30"));
        window_->findChild<QAction*>(QStringLiteral("actResetFraming"))->trigger();
        // Exact equality: the reset must bring back the unadjusted picture itself, not an
        // approximation undone from the adjusted one.
        QVERIFY(window_->CurrentSourceImage() == before);
        QVERIFY(words->text().isEmpty());
    }

    // A turn and a crop load the picture again through the framing; another picture starts unframed.
    void framingLoadsThePictureAgainUntilAnotherIsLoaded() {
        // Wider than high, so that the turn and the square crop both change the shape: 300 x 200
        // turns to 200 x 300, and the largest square in it is 200 x 200.
        const QString path = writePicture("wide.png", 300, 200);
        QVERIFY(load([&] { window_->LoadPictureFile(path); }));
        Framing framing;
        framing.turn = 90;
        framing.adjustments.contrast = 15;
        QVERIFY(load([&] { window_->SetFraming(framing); }));
        QAction* square = window_->findChild<QAction*>(QStringLiteral("actSquareCentred"));
        QVERIFY(load([&] { square->trigger(); }));
        // The local copy follows what the action did in the window. The turn and the contrast stay
        // in it, because the action must add the crop without dropping them.
        framing.crop = CropKind::Square;
        // The expected picture takes two steps: LoadPicture turns and crops, then AdjustPicture
        // adds the contrast.
        const PictureLoad expected = LoadPicture(path, nullptr, framing);
        QVERIFY(expected.image);
        QVERIFY(window_->CurrentSourceImage() == AdjustPicture(*expected.image, framing.adjustments));
        QCOMPARE(window_->CurrentFraming(), framing);
        QCOMPARE(window_->FramingWords(), QStringLiteral("cropped 200 x 200, rotated 90, contrast +15"));

        const QString other = writePicture("other.png", 64, 64);
        QVERIFY(load([&] { window_->LoadPictureFile(other); }));
        QVERIFY(window_->CurrentFraming().IsNone());
        QVERIFY(window_->FramingWords().isEmpty());
        QVERIFY(window_->CurrentSourceImage() == *LoadPicture(other).image);
    }

    // The built-in picture is framed at once, without a file.
    void theBuiltInPictureTurns() {
        const SourceImage before = window_->CurrentSourceImage();
        Framing framing;
        framing.turn = 180;
        window_->SetFraming(framing);
        // A half turn takes (x, y) from (31 - x, 31 - y), so the first pixel was the last.
        QCOMPARE(window_->CurrentSourceImage().Pixel(0, 0), before.Pixel(31, 31));
        // A mirror across a diagonal could also swap the two corners above, but it would leave
        // (31, 0) where it was.
        QCOMPARE(window_->CurrentSourceImage().Pixel(31, 0), before.Pixel(0, 31));
        QCOMPARE(window_->FramingWords(), QStringLiteral("rotated 180"));
    }

    void dialogTurnsFlipsAndCrops() {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        // The preview is a tenth of the stated full size; rectangles are counted in full-size
        // pixels, 3000 x 2000.
        FramingDialog dialog(picture, QSize(3000, 2000), Framing{});
        QSignalSpy changed(&dialog, &FramingDialog::framingChanged);
        dialog.resize(800, 500);
        dialog.show();
        // The view needs its final size before ToView is asked for positions in it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        click(dialog, "btnSquare");
        QCOMPARE(dialog.CurrentFraming().crop, CropKind::Square);
        click(dialog, "btnWhole");
        QCOMPARE(dialog.CurrentFraming().crop, CropKind::Whole);

        // A rectangle drawn on the picture, then carried along by a turn and a flip.
        CropView* view = dialog.findChild<CropView*>(QStringLiteral("cropView"));
        QVERIFY(view);
        const QPoint from = view->ToView(300, 400).toPoint();
        const QPoint to = view->ToView(1300, 900).toPoint();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // Built by hand so that the move reports the left button as held down, which makes it a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QCOMPARE(dialog.CurrentFraming().crop, CropKind::Rectangle);
        const CropRect drawn = dialog.CurrentFraming().rectangle;
        // Rounding to whole view pixels costs several picture pixels. The width depends on both
        // ends, so it is allowed twice the error of x.
        QVERIFY2(std::abs(drawn.x - 300) <= 10 && std::abs(drawn.width - 1000) <= 20,
                 qPrintable(QStringLiteral("%1 %2").arg(drawn.x).arg(drawn.width)));
        click(dialog, "btnTurnRight");
        QCOMPARE(dialog.CurrentFraming().turn, 90);
        // Turned clockwise, the 2000 pixels of height become the width: the rectangle goes with them.
        const CropRect turned = dialog.CurrentFraming().rectangle;
        // For a drawn rectangle of exactly 300, 400, 1000 x 500 this gives x = 2000 - (400 + 500)
        // = 1100, y = 300 and a width of 500.
        QCOMPARE(turned.x, 2000 - (drawn.y + drawn.height));
        QCOMPARE(turned.y, drawn.x);
        QCOMPARE(turned.width, drawn.height);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkFlipHorizontal"))->setChecked(true);
        QVERIFY(dialog.CurrentFraming().flipHorizontal);
        // Mirrored within the 2000 pixel width: 1100 with a width of 500 goes to 2000 - 1600 =
        // 400.
        QCOMPARE(dialog.CurrentFraming().rectangle.x, 2000 - (turned.x + turned.width));
        // Under one flip a turn to the right as seen is a turn to the left before the flip.
        click(dialog, "btnTurnRight");
        QCOMPARE(dialog.CurrentFraming().turn, 0);
        dialog.findChild<QSlider*>(QStringLiteral("sldBrightness"))->setValue(-40);
        QCOMPARE(dialog.CurrentFraming().adjustments.brightness, -40);
        // A lower bound: square, whole, drag, turn, flip, turn and slider make seven changes, and
        // a drag may signal more than once.
        QVERIFY(changed.count() >= 7);
        click(dialog, "btnResetFraming");
        QVERIFY(dialog.CurrentFraming().IsNone());
    }

private:
    // A missing button fails the test but returns from this helper alone; the caller runs on.
    static void click(QWidget& dialog, const char* name) {
        QPushButton* button = dialog.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    }

    // The spy listens before start() runs, and the count is read before waiting, because wait()
    // answers to new signals and would miss one already sent. False means nothing finished within
    // 5 s.
    template <typename Start> bool load(Start start) {
        QSignalSpy finished(window_.get(), &frmMain::PictureLoadFinished);
        start();
        return finished.count() > 0 || finished.wait(5000);
    }

    QString writePicture(const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Red grows with x and green with y, so a turn, flip or crop shows in the pixels.
                // At (150, 100) of 300 x 200 this gives 127, 127 and 15000 % 256 = 152.
                image.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, (x * y) % 256));
            }
        }
        const QString path = folder_.filePath(QLatin1String(name));
        image.save(path, "PNG");
        return path;
    }

    QTemporaryDir folder_;
    // Declared before the window, so it is destroyed after it.
    std::unique_ptr<Module1> module_;
    std::unique_ptr<frmMain> window_;
};

QTEST_MAIN(FramingWindowTest)
#include "framing_window_test.moc"
