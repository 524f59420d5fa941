/*
 * Drives the real main window through its perceptual-match check box and checks the stored
 * setting, the strip's layout, the colours chosen, the converted design and the saved document.
 * Before each test a fresh folder, message handler and app are set up, and a palette file is
 * written for the tests that open a colour set. Conversions finish later by signal, so those tests
 * wait on a spy before reading the result. Expected values come from calling the choosing and
 * converting functions directly on the same picture and colours.
 */
#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/program_settings.hpp"
#include "base/user_message.hpp"
#include "conversion/colour_choice.hpp"
#include "conversion/conversion.hpp"
#include "design/design_document.hpp"
#include "design_view/template_window.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "main_window/colour_set_panel.hpp"
#include "main_window/main_window.hpp"
#include "recording_dialog_platform.hpp"
#include "time_limit.hpp"

using namespace quilvane;

namespace {
// Must return void, because QVERIFY leaves the function with a bare return. A failed open is
// recorded as a test failure, but the caller still runs its next line.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// 24 colours spread over the cube, named after their place.
QByteArray SpreadColours() {
    QByteArray text = "GIMP Palette\nName: Spread beads\n";
    for (int i = 0; i < 24; ++i) {
        // Each channel steps by an odd number modulo 256, so no value repeats within 24 rows. For
        // i = 5 the row is "9 13 99 Bead 6": 265, 525 and 355, each reduced by 256 until it fits a
        // byte.
        text += QByteArray::number((i * 53) % 256) + " " + QByteArray::number((i * 97 + 40) % 256) + " " +
                QByteArray::number((i * 31 + 200) % 256) + " Bead " + QByteArray::number(i + 1) + "\n";
    }
    return text;
}

// Keeps the set's order, so an index chosen from this list also fits set.colours, which Chosen()
// relies on.
std::vector<Color> ColoursOf(const ColourSet& set) {
    std::vector<Color> out;
    for (const NamedColour& c : set.colours) {
        out.push_back(c.colour);
    }
    return out;
}

std::vector<NamedColour> Chosen(const ColourSet& set, const ColourChoice& choice) {
    std::vector<NamedColour> out;
    for (std::size_t i : choice.chosen) {
        out.push_back(set.colours[i]);
    }
    return out;
}
} // namespace

// "Perceptual match" in the colour-set strip: remembered, choosing and converting again when it
// changes, and kept with a design saved in the set's colours.
class PerceptualMatchTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        messages_.clear();
        handler_ = std::make_unique<ScopedUserMessageHandler>(
            [this](QWidget*, const QString& title, const QString& text) { messages_ << title + "|" + text; });
        // Removed before start(), so a tick left behind by an earlier test can't reach the new
        // app.
        ProgramSettings().remove(QStringLiteral("colourSets/perceptualMatch"));
        start();
        Write(path("beads.gpl"), SpreadColours());
    }
    void cleanup() {
        // The app goes first, while the handler can still record its messages and the folder still
        // exists.
        app_.reset();
        handler_.reset();
        folder_.reset();
    }

    void startsClearedAndIsRememberedAcrossRuns() {
        QCheckBox* box = perceptual();
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("&Perceptual match"));
        QVERIFY(!box->isChecked());
        QCOMPARE(main().ColourSetStrip()->Distance(), MatchDistance::Rgb);
        // Clicks near the left edge at mid height, since a check box reacts only over its
        // indicator and label, not over its whole width.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(box->isChecked());
        // Destroys the old window, so the box pointer dangles from here on and perceptual() has to
        // look the box up again.
        start(); // the next run
        QVERIFY(perceptual()->isChecked());
        QCOMPARE(main().ColourSetStrip()->Distance(), MatchDistance::Perceptual);
        perceptual()->setChecked(false);
        start();
        QVERIFY(!perceptual()->isChecked());
    }

    void sitsInTheStripBesideTheColourCount() {
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        QCheckBox* box = perceptual();
        QVERIFY(box->isVisible());
        const QRect strip = main().ColourSetStrip()->rect();
        // geometry() is relative to the box's parent and rect() to the strip itself, so the
        // comparison holds only while the box is a direct child of the strip.
        QVERIFY(strip.contains(box->geometry()));
        QVERIFY(box->geometry().width() >= box->sizeHint().width());
        for (const char* name :
             {"spnMaxColours", "lblMaxColoursUnit", "lblColourSet", "picOwnColours", "lblOwnError"}) {
            auto* other = main().ColourSetStrip()->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(other != nullptr, name);
            QVERIFY2(!other->geometry().intersects(box->geometry()), name);
        }
    }

    void tickingChoosesAndConvertsAgainOffTheWindowsThread() {
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        main().ColourSetStrip()->SetMaxColours(4);
        // Created before the conversion starts, so that no finish signal can be missed.
        QSignalSpy finished(&main(), &frmMain::OwnColoursFinished);
        main().ConvertClosest();
        QVERIFY2(finished.wait(5000), "the set's colours were never chosen");
        const ColourSet& set = *main().ColourSetInUse();
        const SourceImage source = main().CurrentSourceImage();
        const ColourChoice rgb = ChooseColours(source, ColoursOf(set), 4);
        const ColourChoice perceptualChoice =
            ChooseColours(source, ColoursOf(set), 4, MatchDistance::Perceptual);
        // Guards the test itself: if both distances picked the same beads, the comparisons below
        // couldn't tell which one was used.
        QVERIFY2(rgb.chosen != perceptualChoice.chosen, "the picture should show the two ways apart");
        QCOMPARE(main().LastOwnColours()->colours.colours, Chosen(set, rgb));
        QCOMPARE(main().LastOwnColours()->colours.distance, MatchDistance::Rgb);

        perceptual()->setChecked(true);
        // The work must still be pending when setChecked() returns. Had it run inside the call,
        // its signal would already be over and the wait below, which needs a new one, would time
        // out.
        QVERIFY(main().IsChoosingColours());
        QVERIFY2(finished.wait(5000), "ticking the box never chose again");
        const OwnColoursResult& own = *main().LastOwnColours();
        QCOMPARE(own.colours.colours, Chosen(set, perceptualChoice));
        QCOMPARE(own.colours.distance, MatchDistance::Perceptual);
        std::vector<Color> colours;
        for (const NamedColour& c : own.colours.colours) {
            colours.push_back(c.colour);
        }
        const SingleConversion expected = ConvertClosestWith(source, colours, MatchDistance::Perceptual);
        QVERIFY(own.design == expected.result);
        QCOMPARE(own.error, expected.error);

        // Cleared again, the result is the RGB one of before.
        perceptual()->setChecked(false);
        QVERIFY2(finished.wait(5000), "clearing the box never chose again");
        QCOMPARE(main().LastOwnColours()->colours.colours, Chosen(set, rgb));
        QCOMPARE(main().LastOwnColours()->colours.distance, MatchDistance::Rgb);
    }

    void aPerceptualDesignSavesAndOpensAsPerceptual() {
        // Ticked before a set is opened, so the first choice is already perceptual and one wait is
        // enough.
        perceptual()->setChecked(true);
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        main().ColourSetStrip()->SetMaxColours(5);
        QSignalSpy finished(&main(), &frmMain::OwnColoursFinished);
        main().ConvertClosest();
        QVERIFY2(finished.wait(5000), "the set's colours were never chosen");
        main().ChooseOwnDesign();
        QVERIFY(app_->TemplateWindow() != nullptr);
        QCOMPARE(app_->Shared().OwnColours->distance, MatchDistance::Perceptual);
        // A copy, because choosing a built-in design further down empties the shared palette.
        const OwnPalette saved = *app_->Shared().OwnColours;

        const std::string file = path("mine.qlvd").toStdString();
        auto platform = testing::ChoosingFile(file);
        app_->Prompts().fileDialog = [platform](QWidget*) { return std::make_unique<CdlgEx>(platform); };
        {
            // The inner block ends the limit as soon as the save returns.
            const fixtures::TimeLimit limit(std::chrono::seconds(10), "saving the design");
            QVERIFY(app_->SaveDesignAs());
        }
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        // Reads the document straight from disk, so the saved distance is checked apart from the
        // app's own state.
        const DesignDocumentRead read = LoadDesignDocument(file);
        QVERIFY2(read.document, read.error.c_str());
        QCOMPARE(read.document->colours.distance, MatchDistance::Perceptual);

        // A built-in design shown, the box cleared: the document still opens as perceptual.
        perceptual()->setChecked(false);
        main().ChooseDesign(4);
        QVERIFY(!app_->Shared().OwnColours);
        app_->OpenDesignFile(path("mine.qlvd"));
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        QVERIFY(app_->Shared().OwnColours);
        QCOMPARE(*app_->Shared().OwnColours, saved);
        QCOMPARE(app_->Shared().OwnColours->distance, MatchDistance::Perceptual);
    }

private:
    void start() {
        // Reset first, because assigning alone would build the new app while the old one was still
        // alive. Settings must be written by the old run before the new one reads them.
        app_.reset();
        app_ = std::make_unique<QuilvaneApp>();
        app_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
    }
    // The reference is good only until the next start() or cleanup().
    frmMain& main() { return app_->MainWindow(); }
    QCheckBox* perceptual() { return main().findChild<QCheckBox*>(QStringLiteral("chkPerceptualMatch")); }
    QString path(const char* name) const { return folder_->filePath(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScopedUserMessageHandler> handler_;
    std::unique_ptr<QuilvaneApp> app_;
    // One "title|text" entry for each message the app raised; an empty list means that nothing was
    // reported.
    QStringList messages_;
};

QTEST_MAIN(PerceptualMatchTest)
#include "perceptual_match_test.moc"
