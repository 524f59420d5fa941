/*
 * Checks how a palette file of the user's own works in the main window, from opening it to a
 * design shown and saved in its colours. An open set adds a strip below the controls, and a
 * conversion then also chooses a limited number of its colours. That choice may finish later and
 * is announced by OwnColoursFinished, so tests set up a QSignalSpy before converting. The outcome
 * reaches the design window through app_->Shared(), where OwnColours and CurrentPalette tell a
 * design in the user's colours from a built-in one. User messages are collected in messages_.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/qt_colour.hpp"
#include "base/recent_colour_sets.hpp"
#include "base/user_message.hpp"
#include "colour/random_source.hpp"
#include "conversion/colour_choice.hpp"
#include "design_view/design_file_actions.hpp"
#include "design_view/template_window.hpp"
#include "main_window/colour_set_menu.hpp"
#include "main_window/colour_set_panel.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

namespace {
// The file is closed on return, when the QFile goes out of scope, so it can be read at once. A
// failed QVERIFY here marks the test as failed but leaves only this helper; the calling test runs
// on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// 20 colours, named after their place, spread over the colour cube so a choice is needed.
QByteArray TwentyColours(const char* name) {
    QByteArray text = "GIMP Palette\nName: " + QByteArray(name) + "\n";
    for (int i = 0; i < 20; ++i) {
        // Stepping by 53, an odd number, modulo 256 repeats no red value within 20 entries, so no
        // two colours are equal. Bead 1 is (0, 40, 200), Bead 2 (53, 137, 231) and Bead 3 (106,
        // 234, 6), whose blue has wrapped from 262.
        text += QByteArray::number((i * 53) % 256) + " " + QByteArray::number((i * 97 + 40) % 256) + " " +
                QByteArray::number((i * 31 + 200) % 256) + " Bead " + QByteArray::number(i + 1) + "\n";
    }
    return text;
}

// Keeps the order and drops the names, so an index that ChooseColours returns also finds the named
// colour in set.colours.
std::vector<Color> ColoursOf(const ColourSet& set) {
    std::vector<Color> out;
    for (const NamedColour& c : set.colours) {
        out.push_back(c.colour);
    }
    return out;
}
} // namespace

// The user's colour set in the main window: opening, the extra result, and the design in its colours.
class ColourSetWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        messages_.clear();
        // Stands before the app is made, so messages sent during start-up are caught too; each is
        // kept as title, bar and text.
        handler_ = std::make_unique<ScopedUserMessageHandler>(
            [this](QWidget*, const QString& title, const QString& text) { messages_ << title + "|" + text; });
        app_ = std::make_unique<QuilvaneApp>();
        app_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        Write(path("beads.gpl"), TwentyColours("Midi beads"));
    }
    void cleanup() {
        // Taken down in the reverse order of init: the app goes while its message handler and the
        // folder with its files still exist.
        app_.reset();
        handler_.reset();
        folder_.reset();
    }

    // The size works out at 363 by 391. A conversion without a set must neither start a choice nor
    // leave a result.
    void withoutASetTheWindowIsAsBefore() {
        QCOMPARE(main().size(), QSize(5445 / 15, 5865 / 15));
        QVERIFY(!main().ColourSetStrip()->isVisible());
        main().ConvertClosest();
        QVERIFY(!main().IsChoosingColours());
        QVERIFY(!main().LastOwnColours());
    }

    void theMenuOffersTheSetWithItsShortcut() {
        auto* open = main().findChild<QAction*>(QStringLiteral("actOpenColourSet"));
        QVERIFY(open != nullptr);
        QCOMPARE(open->text(), QStringLiteral("Open colour &set\u2026"));
        QCOMPARE(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
        // Having the action on the window itself lets the shortcut work without the menu being
        // open.
        QVERIFY(main().actions().contains(open));
        QString asked;
        // Answers for the user with a fixed path, so no dialog has to be driven here.
        main().SetColourSetChooser([this](QWidget*) { return path("beads.gpl"); });
        open->trigger();
        QVERIFY(main().ColourSetInUse());
        QCOMPARE(main().ColourSetInUse()->name, std::string("Midi beads"));
    }

    void aBadFileIsToldWithItsLineAndChangesNothing() {
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        const QRect before = main().geometry();
        // The third line is at fault, since a red of 300 exceeds 255. A good set is opened
        // beforehand so that the set in use, the window's geometry and the recent list all have a
        // state that the failure could spoil.
        Write(path("bad.gpl"), "GIMP Palette\n1 2 3 Red\n300 0 0 Too red\n");
        QVERIFY(!main().OpenColourSetFile(path("bad.gpl")));
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].startsWith("Colour set not opened|"), qPrintable(messages_[0]));
        QVERIFY2(messages_[0].contains("bad.gpl") && messages_[0].contains("3"), qPrintable(messages_[0]));
        QCOMPARE(main().ColourSetInUse()->name, std::string("Midi beads"));
        QCOMPARE(main().geometry(), before);
        QCOMPARE(RecentColourSets().front(), QFileInfo(path("beads.gpl")).absoluteFilePath());
    }

    void theSetShowsBelowWithoutMovingAnyControl() {
        // Places are taken before the strip appears and are keyed by object name; a control
        // without an entry would be compared with a null QRect and fail.
        QMap<QString, QRect> places;
        for (QWidget* w : main().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            places[w->objectName()] = w->geometry();
        }
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        ColourSetPanel* strip = main().ColourSetStrip();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->geometry().top(), 5865 / 15);
        QCOMPARE(main().height(), 5865 / 15 + ColourSetPanel::kHeight);
        for (QWidget* w : main().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != strip) {
                QCOMPARE(w->geometry(), places.value(w->objectName()));
            }
        }
        auto* label = strip->findChild<QLabel*>(QStringLiteral("lblColourSet"));
        QCOMPARE(label->toolTip(), QStringLiteral("Colour set: Midi beads (20 colours)"));
        main().CloseColourSet();
        QCOMPARE(main().size(), QSize(5445 / 15, 5865 / 15));
        QVERIFY(!strip->isVisible());
    }

    void bothConversionsAddTheSetsResult_data() {
        QTest::addColumn<bool>("speckly");
        QTest::addColumn<int>("maxColours");
        QTest::newRow("closest, 15") << false << 15;
        QTest::newRow("closest, 4") << false << 4;
        QTest::newRow("speckly, 6") << true << 6;
    }
    void bothConversionsAddTheSetsResult() {
        QFETCH(bool, speckly);
        QFETCH(int, maxColours);
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        main().ColourSetStrip()->SetMaxColours(maxColours);
        QSignalSpy finished(&main(), &frmMain::OwnColoursFinished);
        const QString caption = captionAfter(speckly);
        // The signal may already have come during the conversion call, and wait() counts only
        // signals from then on, so the count is looked at first.
        QVERIFY2(finished.count() > 0 || finished.wait(5000), "the set's colours were never chosen");
        QTRY_VERIFY_WITH_TIMEOUT(!main().IsChoosingColours(), 5000);
        const std::optional<OwnColoursResult>& own = main().LastOwnColours();
        QVERIFY(own);
        // The same colours as the command line chooses for this picture and set.
        const ColourChoice choice =
            ChooseColours(main().CurrentSourceImage(), ColoursOf(*main().ColourSetInUse()), maxColours);
        QCOMPARE(own->colours.colours.size(), choice.chosen.size());
        QVERIFY(static_cast<int>(choice.chosen.size()) <= maxColours);
        // The choice holds indices into the set, and the result must list the same colours in the
        // same order.
        for (std::size_t k = 0; k < choice.chosen.size(); ++k) {
            QCOMPARE(own->colours.colours[k], main().ColourSetInUse()->colours[choice.chosen[k]]);
        }
        QCOMPARE(own->colours.setName, std::string("Midi beads"));
        // The caption still names two built-in palettes.
        QVERIFY(caption.startsWith("I think the most accurate palette would be "));
        auto* error = main().ColourSetStrip()->findChild<QLabel*>(QStringLiteral("lblOwnError"));
        QVERIFY2(error->text().contains("Midi beads") && error->text().contains("Best palette"),
                 qPrintable(error->text()));
        QVERIFY2(error->text().contains(QString::number(own->error, 'f', 1)), qPrintable(error->text()));
        const PictureBox* box = main().ColourSetStrip()->picOwnColours();
        // GetPixel takes x before y from 0, the design row before column from 1, so pixel (5, 7)
        // is cell (8, 6). The design's colour numbers start at 1, hence the - 1 into the vector.
        QCOMPARE(box->GetPixel(5, 7), own->colours.colours[own->design(8, 6) - 1].colour);
    }

    void aNewLimitChoosesAgain() {
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        QSignalSpy finished(&main(), &frmMain::OwnColoursFinished);
        main().ConvertClosest();
        QVERIFY2(finished.wait(5000), "the set's colours were never chosen");
        // No second conversion is asked for: a changed limit alone makes the window choose again
        // for the picture it has.
        main().ColourSetStrip()->SetMaxColours(3);
        QVERIFY2(finished.wait(5000), "the new limit was never taken");
        QCOMPARE(main().LastOwnColours()->colours.colours.size(), std::size_t{3});
    }

    void theResultOpensInDesignViewWithItsNames() {
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        main().ColourSetStrip()->SetMaxColours(5);
        QSignalSpy finished(&main(), &frmMain::OwnColoursFinished);
        main().ConvertClosest();
        QVERIFY2(finished.wait(5000), "the set's colours were never chosen");
        // A copy, so the comparisons below do not depend on what the window holds later.
        const OwnColoursResult own = *main().LastOwnColours();
        // From a built-in design whose paint colour the set's design has no place for.
        main().ChooseDesign(2);
        frmTemplate* view = app_->TemplateWindow();
        QVERIFY(view != nullptr);
        view->ChoosePaintColour(14);
        QTest::mouseClick(main().ColourSetStrip()->picOwnColours(), Qt::LeftButton);
        QCOMPARE(app_->TemplateWindow(), view);
        // With five colours, number 14 would point past the end of the set's design, so the view
        // falls back to 1.
        QCOMPARE(view->PaintColour(), 1);
        // An empty CurrentPalette marks a design that belongs to none of the built-in palettes.
        QVERIFY(!app_->Shared().CurrentPalette);
        QCOMPARE(*app_->Shared().Design, own.design);
        QCOMPARE(view->lblColors(0)->Look().caption, std::string("Midi beads"));
        for (int k = 1; k <= 5; ++k) {
            const NamedColour& c = own.colours.colours[static_cast<std::size_t>(k - 1)];
            QCOMPARE(view->lblColors(k)->Look().tooltip, std::to_string(k) + ": " + c.name);
            QCOMPARE(view->lblColors(k)->Look().background, c.colour);
            QVERIFY(view->lblColors(k)->isVisible() && view->chkColors(k)->isVisible());
        }
        // The controls beyond the fifth colour are hidden, not deleted, since the same view shows
        // them again for the built-in design below.
        QVERIFY(!view->lblColors(6)->isVisible() && !view->chkColors(6)->isVisible());
        QCOMPARE(view->lblCell(1).background, own.colours.colours[own.design(1, 1) - 1].colour);
        const std::optional<ChartDocument> chart = app_->ShownChart();
        QVERIFY(chart);
        QCOMPARE(chart->paletteName, std::string("Midi beads"));
        // The names count from 0 like the vector, so entry 1 is the second colour, the one the
        // legend calls 2.
        QCOMPARE(chart->colourNames[1], own.colours.colours[1].name);
        QCOMPARE(ChartPaletteTitle(*chart), std::string("Midi beads"));

        // A built-in result afterwards is a built-in design again, with all 15 colours.
        main().ChooseDesign(3);
        QVERIFY(!app_->Shared().OwnColours);
        QCOMPARE(view->lblColors(0)->Look().caption, std::string("Palette 3/16"));
        // Built-in colours carry no name in the legend, so the tooltip returns to the bare number.
        QCOMPARE(view->lblColors(6)->Look().tooltip, std::string("6"));
        QVERIFY(view->lblColors(15)->isVisible() && view->chkColors(15)->isVisible());
    }

    void aDesignInTheSetsColoursSavesAsADocumentAndOpensAgain() {
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        main().ColourSetStrip()->SetMaxColours(6);
        QSignalSpy finished(&main(), &frmMain::OwnColoursFinished);
        main().ConvertClosest();
        QVERIFY2(finished.wait(5000), "the set's colours were never chosen");
        main().ChooseOwnDesign();
        frmTemplate* view = app_->TemplateWindow();
        QVERIFY(view != nullptr);
        view->chkColors(2)->setChecked(false);
        // Toggling a box does not change the chart by itself, so the layout runs before the shown
        // states are read for the document.
        app_->RenderTemplate();
        DesignDocument document{*app_->Shared().Design, *app_->Shared().OwnColours,
                                view->ShownColourStates()};
        ChartPrompts prompts;
        QVERIFY(!SaveDocumentAs(view, document, path("design.qlv"), prompts)); // a record's name is refused
        QCOMPARE(messages_.size(), 1);
        QVERIFY(SaveDocumentAs(view, document, path("design.qlvd"), prompts));
        QVERIFY(IsDesignDocumentPath(path("design.qlvd")));
        QVERIFY(QFile::copy(path("design.qlvd"), path("renamed.bin")));
        QVERIFY(IsDesignDocumentPath(path("renamed.bin"))); // told by its start as well as its name

        main().ChooseDesign(5); // something else is shown, with every colour on
        // Colour 2 is switched on again so that finding it off after loading can only come from
        // the document.
        view->chkColors(2)->setChecked(true);
        app_->OpenDesignFile(path("renamed.bin"));
        QCOMPARE(messages_.size(), 1);
        QVERIFY(!app_->Shared().CurrentPalette);
        QCOMPARE(*app_->Shared().OwnColours, document.colours);
        QCOMPARE(*app_->Shared().Design, document.design);
        QVERIFY(!view->chkColors(2)->isChecked());
        QVERIFY(view->chkColors(1)->isChecked());
        QCOMPARE(view->lblColors(0)->Look().caption, std::string("Midi beads"));

        // A damaged document changes nothing.
        Write(path("broken.qlvd"), "{\"format\":\"quilvane-design\",\"version\":1,\"colours\":[");
        // The text ends inside the colours array, so it starts like a document but cannot be
        // parsed to its end.
        app_->OpenDesignFile(path("broken.qlvd"));
        QCOMPARE(messages_.size(), 2);
        QVERIFY2(messages_[1].startsWith("Design not loaded|") && messages_[1].contains("broken.qlvd"),
                 qPrintable(messages_[1]));
        QCOMPARE(*app_->Shared().Design, document.design);
    }

    void recentSetsAreRememberedNewestFirst() {
        Write(path("threads.gpl"), TwentyColours("Threads"));
        QVERIFY(main().OpenColourSetFile(path("threads.gpl")));
        QVERIFY(main().OpenColourSetFile(path("beads.gpl")));
        const QStringList recent = RecentColourSets();
        // Entries from elsewhere may be in the list too, so only its first two are relied on.
        QVERIFY(recent.size() >= 2);
        QCOMPARE(recent[0], QFileInfo(path("beads.gpl")).absoluteFilePath());
        QCOMPARE(recent[1], QFileInfo(path("threads.gpl")).absoluteFilePath());
        // The second entry, not the first, opens its own set.
        auto* menu = main().findChild<QMenu*>(QStringLiteral("mnuRecentColourSets"));
        QVERIFY(menu != nullptr);
        // The menu is not popped up here, so the signal that makes it fill itself is sent by hand.
        emit menu->aboutToShow();
        QVERIFY(menu->actions().size() >= 2);
        // Entries are labelled by the file name without its suffix, not by the name inside the
        // file, which is Threads with a capital.
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("threads"));
        menu->actions()[1]->trigger();
        QCOMPARE(main().ColourSetInUse()->name, std::string("Threads"));
        QCOMPARE(RecentColourSets().front(), QFileInfo(path("threads.gpl")).absoluteFilePath());
    }

    void gimpPalettesOfTheUserAreOffered() {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString folder = config + "/GIMP/2.10/palettes";
        QVERIFY(QDir().mkpath(folder));
        // File name and inner name differ, which keeps them apart below: the menu shows the first
        // and the opened set carries the second.
        Write(folder + "/Zz Test Beads.gpl", TwentyColours("From GIMP"));
        QVERIFY(GimpPaletteFolders().contains(folder));
        QVERIFY(GimpPaletteFiles().contains(QFileInfo(folder + "/Zz Test Beads.gpl").absoluteFilePath()));
        auto* menu = main().findChild<QMenu*>(QStringLiteral("mnuGimpPalettes"));
        emit menu->aboutToShow();
        QAction* entry = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == "Zz Test Beads") {
                entry = a;
            }
        }
        QVERIFY(entry != nullptr);
        entry->trigger();
        QCOMPARE(main().ColourSetInUse()->name, std::string("From GIMP"));
        // The file lies outside folder_, so cleanup would not remove it.
        QFile::remove(folder + "/Zz Test Beads.gpl");
    }

private:
    frmMain& main() { return app_->MainWindow(); }
    QString path(const char* name) const { return folder_->filePath(QLatin1String(name)); }
    // Reads the caption as soon as the conversion call returns, without waiting for the set's
    // colours.
    QString captionAfter(bool speckly) {
        if (speckly) {
            main().ConvertSpeckly();
        } else {
            main().ConvertClosest();
        }
        return main().findChild<QLabel*>(QStringLiteral("lblBest"))->text();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ScopedUserMessageHandler> handler_;
    std::unique_ptr<QuilvaneApp> app_;
    QStringList messages_;
};

QTEST_MAIN(ColourSetWindowTest)
#include "colour_set_window_test.moc"
