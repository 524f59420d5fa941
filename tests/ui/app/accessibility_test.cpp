/*
 * Runs the whole program inside the test and compares what its widgets say through QAccessible
 * with the state the program itself reports. Qt Test calls init and cleanup around every test, so
 * each one starts from a new QuilvaneApp with nothing carried over. Tests of results convert
 * first, and tests of Design View then choose a design. The expected error names are worked out
 * from the last Conversion through RankPalettes, so they follow the figures instead of fixed
 * numbers. The interfaces are read right after each call, so the names have to be up to date when
 * that call returns.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/picture_box.hpp"
#include "chart/colours_used_dialog.hpp"
#include "chart/export_options_dialog.hpp"
#include "design_view/template_widgets.hpp"
#include "design_view/template_window.hpp"
#include "main_window/colour_set_panel.hpp"
#include "main_window/framing_dialog.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

namespace {
QString Said(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(text) : QStringLiteral("(no interface)");
}

// Palettes count from 1 and the array from 0, so palette 1 reads element 0. Palette 0, the
// original, has no error: the cast would turn -1 into a huge index, so callers must pass 1 or
// more.
QString Error(const Conversion& conversion, int palette) {
    return QString::number(conversion.PaletteError[static_cast<std::size_t>(palette - 1)], 'f', 1);
}

// The name each result is read out by after `conversion`.
QString ResultName(const Conversion& conversion, int palette) {
    // Ranks the same errors the name quotes, so figure and rank cannot come from different
    // conversions. With an error of 41.26 and the best rank, palette 3 gives "Palette 3, error
    // 41.3, best".
    const Ranking ranking = RankPalettes(conversion.PaletteError);
    QString name = QStringLiteral("Palette %1, error %2").arg(palette).arg(Error(conversion, palette));
    if (palette == ranking.first) {
        name += QStringLiteral(", best");
    } else if (palette == ranking.second) {
        name += QStringLiteral(", second best");
    }
    return name;
}

// Every visible control of `window` a user can reach or act on has a name to be read by: buttons,
// boxes, the results and the Design View's painted controls. Labels are read by their text.
void CheckEveryControlIsNamed(QWidget* window) {
    // The search goes down through all nested children and also finds hidden ones. isVisibleTo
    // asks whether a control would show if the window did, so controls hidden on purpose are left
    // out.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || qobject_cast<QLabel*>(control) != nullptr) {
            continue;
        }
        // Tab focus is tested as a bit, since policies such as StrongFocus contain it. The classes
        // listed after it count whatever their focus policy is.
        const bool acts =
            (control->focusPolicy() & Qt::TabFocus) != 0 || qobject_cast<PictureBox*>(control) != nullptr ||
            qobject_cast<QAbstractButton*>(control) != nullptr ||
            qobject_cast<ColourLabel*>(control) != nullptr || qobject_cast<CellGrid*>(control) != nullptr ||
            qobject_cast<ChartBar*>(control) != nullptr;
        // A combo box's or spin box's own line edit is read through its box.
        if (!acts || control->focusProxy() != nullptr ||
            (qobject_cast<QLineEdit*>(control) != nullptr && control->parentWidget() != nullptr &&
             control->parentWidget()->focusProxy() == control)) {
            continue;
        }
        // A name of blanks alone counts as none. On failure QVERIFY2 returns from this helper
        // only: the controls after the first unnamed one are not looked at, and the calling test
        // is marked failed but runs on.
        QVERIFY2(!Said(control, QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(window->objectName() + QStringLiteral(": ") + control->objectName() + " (" +
                            control->metaObject()->className() + ") has no accessible name"));
    }
}
} // namespace

// What a screen reader is told, through Qt's accessibility interfaces: names, descriptions, roles and
// actions of the controls and results of both windows and the dialogs.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // If the window is not exposed in time, this check fails and Qt Test leaves out the test
    // function that would follow.
    void init() {
        app_ = std::make_unique<QuilvaneApp>();
        app_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
    }
    // Destroys the app before the next init builds another. Assigning over the old pointer in init
    // would construct the new app while the old one still lived.
    void cleanup() { app_.reset(); }

    void resultsSayTheyAreNotConvertedYet() {
        // Box 0 holds the original and the boxes from 1 on the results. Nothing has been converted
        // since init, which is the state these names describe.
        QCOMPARE(Said(main().picTureD(5), QAccessible::Name), QStringLiteral("Palette 5, not converted yet"));
        QCOMPARE(Said(main().picTureD(0), QAccessible::Name), QStringLiteral("Original"));
        QVERIFY(!Said(main().picTureD(0), QAccessible::Description).isEmpty());
    }

    void resultsAreNamedByTheirErrorAndRank() {
        main().ConvertClosest();
        const Conversion& conversion = *main().LastConversion();
        const Ranking ranking = RankPalettes(conversion.PaletteError);
        // ResultName asks about the best palette first, so with both ranks on one palette "second
        // best" would never be expected and the loop would not test it.
        QVERIFY(ranking.first != ranking.second);
        for (int palette = 1; palette <= kPaletteCount; ++palette) {
            QCOMPARE(Said(main().picTureD(palette), QAccessible::Name), ResultName(conversion, palette));
            QCOMPARE(Said(main().picTureD(palette), QAccessible::Description),
                     QStringLiteral("Enter or Space opens it in Design View"));
        }
        // Writes out the second best name in full, so this rank is checked without going through
        // ResultName.
        QCOMPARE(Said(main().picTureD(ranking.second), QAccessible::Name),
                 QStringLiteral("Palette %1, error %2, second best")
                     .arg(ranking.second)
                     .arg(Error(conversion, ranking.second)));
    }

    void namesFollowANewConversion() {
        main().ConvertClosest();
        // Kept as text, because the second conversion renames the same box. The last check needs
        // the two methods to differ for palette 9 in rank or in the error's first decimal.
        const QString closest = Said(main().picTureD(9), QAccessible::Name);
        main().ConvertDiffusion();
        const Conversion& conversion = *main().LastConversion();
        QCOMPARE(Said(main().picTureD(9), QAccessible::Name), ResultName(conversion, 9));
        QVERIFY2(Said(main().picTureD(9), QAccessible::Name) != closest, qPrintable(closest));
    }

    void aResultIsAButtonThatOpensIt() {
        main().ConvertClosest();
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(main().picTureD(11));
        QVERIFY(result != nullptr);
        QCOMPARE(result->role(), QAccessible::Button);
        QAccessibleActionInterface* actions = result->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Presses through the accessibility interface alone, with no mouse or key event. The
        // effects are checked on the next lines without waiting, so the action has to open Design
        // View before it returns, with the palette numbered like the box.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(app_->TemplateWindow() != nullptr);
        QCOMPARE(app_->Shared().CurrentPalette, std::optional<int>(11));
        // The Design View's preview shows a picture and does nothing when pressed.
        QCOMPARE(QAccessible::queryAccessibleInterface(app_->TemplateWindow()->picTureDT())->role(),
                 QAccessible::Graphic);
    }

    void everyControlOfTheMainWindowIsNamed() {
        // No conversion comes first, so the controls must have their names from the moment the
        // window is shown.
        CheckEveryControlIsNamed(&main());
        QVERIFY(!Said(main().findChild<QLineEdit*>(QStringLiteral("txtCellSide")), QAccessible::Description)
                     .isEmpty());
        QCOMPARE(Said(main().findChild<QLineEdit*>(QStringLiteral("txtCellSide")), QAccessible::Name),
                 QStringLiteral("Cell Side"));
    }

    void theColourSetsResultIsNamed() {
        // Sets the empty state explicitly, so the check does not depend on what the strip shows at
        // start.
        main().ColourSetStrip()->ShowNoResult();
        QCOMPARE(Said(main().ColourSetStrip()->picOwnColours(), QAccessible::Name),
                 QStringLiteral("The colour set's result, not converted yet"));
        OwnPalette colours;
        colours.setName = "Midi beads";
        colours.colours = {NamedColour{RGB(200, 0, 0), "red"}, NamedColour{RGB(0, 200, 0), "green"}};
        ColourGrid design;
        for (int row = 1; row <= kGridSide; ++row) {
            for (int column = 1; column <= kGridSide; ++column) {
                // Makes a checkerboard of colours 1 and 2, the only numbers a set of two colours
                // has: cell (1, 1) gives 1 + 2 % 2 = 1 and cell (1, 2) gives 1 + 3 % 2 = 2.
                design.Set(row, column, 1 + (row + column) % 2);
            }
        }
        // The name rounds 321.24 to 321.2. The last two arguments, 3 and 400.0, must not turn up
        // in it.
        main().ColourSetStrip()->ShowResult(design, colours, 321.24, 3, 400.0);
        QCOMPARE(Said(main().ColourSetStrip()->picOwnColours(), QAccessible::Name),
                 QStringLiteral("Midi beads, 2 colours, error 321.2"));
    }

    void theDesignViewNamesItsLegendAndChart() {
        main().ConvertClosest();
        // Designs are chosen from converted results, hence the conversion before this.
        main().ChooseDesign(6);
        frmTemplate* window = app_->TemplateWindow();
        QVERIFY(window != nullptr);
        CheckEveryControlIsNamed(window);
        QCOMPARE(Said(window->lblColors(0), QAccessible::Name), QStringLiteral("Palette 6/16"));
        QCOMPARE(Said(window->lblColors(4), QAccessible::Name), QStringLiteral("Colour 4"));
        QCOMPARE(Said(window->chkColors(4), QAccessible::Name), QStringLiteral("Show colour 4 in the chart"));
        QCOMPARE(Said(window->Cells(), QAccessible::Name), QStringLiteral("Chart"));
        QCOMPARE(Said(window->Cells(), QAccessible::Description),
                 QStringLiteral("Palette 6/16, 32 x 32 cells in 15 colours"));
        QVERIFY(!Said(window, QAccessible::Description).isEmpty());
        // A new design renames them.
        main().ChooseDesign(2);
        // Reads through the pointer taken before the second choice, so the test relies on the same
        // window being kept and renamed, not replaced.
        QCOMPARE(Said(window->lblColors(0), QAccessible::Name), QStringLiteral("Palette 2/16"));
    }

    void everyDialogIsDescribedAndItsControlsNamed_data() {
        // The number picks the branch that builds the dialog: 0 and 1 are tested for, and anything
        // else gives the framing dialog.
        QTest::addColumn<int>("dialog");
        QTest::newRow("chart options") << 0;
        QTest::newRow("colours used") << 1;
        QTest::newRow("framing") << 2;
    }
    void everyDialogIsDescribedAndItsControlsNamed() {
        QFETCH(int, dialog);
        main().ConvertClosest();
        main().ChooseDesign(5);
        const std::optional<ChartDocument> chart = app_->ShownChart();
        QVERIFY(chart.has_value());
        // Owned by the test, so the dialog is destroyed when the test returns, before cleanup
        // destroys the app.
        std::unique_ptr<QDialog> shown;
        if (dialog == 0) {
            shown = std::make_unique<ExportOptionsDialog>(
                ChartOptionsRequest{ChartExportSettings{}, chart->counts, std::nullopt});
        } else if (dialog == 1) {
            shown = std::make_unique<ColoursUsedDialog>(*chart);
        } else {
            shown = std::make_unique<FramingDialog>(main().picTureD(0)->Surface(), QSize(32, 32), Framing{});
        }
        // show() returns at once, where exec() would wait in its own event loop for someone to
        // close the dialog.
        shown->show();
        QVERIFY(!Said(shown.get(), QAccessible::Name).isEmpty());
        QVERIFY(!Said(shown.get(), QAccessible::Description).isEmpty());
        CheckEveryControlIsNamed(shown.get());
    }

private:
    // Works only between init and cleanup, while app_ is set.
    frmMain& main() { return app_->MainWindow(); }

    std::unique_ptr<QuilvaneApp> app_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
