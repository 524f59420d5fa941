/*
 * Edits a converted design through mouse and key events and compares the design grid, the look of
 * the cells and the undo history. init() picks result 4 and activates its window; from there
 * startPainting() switches paint mode on and chooses a colour in the legend, and a click on the
 * cell grid makes the edit, which design() reads back from the application's shared state. The
 * question about unsaved edits is answered from answer_ and counted in asked_, so a test sets
 * answer_ before the step that may ask.
 */
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/picture_box.hpp"
#include "base/qt_colour.hpp"
#include "base/user_message.hpp"
#include "chart/colours_used_dialog.hpp"
#include "design/design_edits.hpp"
#include "design/design_file.hpp"
#include "design_view/design_editor.hpp"
#include "design_view/status_note.hpp"
#include "design_view/template_window.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "grid_fixtures.hpp"
#include "main_window/main_window.hpp"
#include "recording_dialog_platform.hpp"

using namespace quilvane;

// Both types are columns of aCellsColourIsPicked_data(), and test data needs them known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {
// Counts the menu requests that reach the window and keeps its menu from opening.
class MenuRequests : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            ++count;
            return true;
        }
        return false;
    }
};
} // namespace

// Editing the design by hand in the Design View: paint mode, fills, picking, tidying, the undo history
// and what happens to unsaved edits, all through real mouse and key events.
class DesignEditTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // Set before the application is built, so what it keeps in the user's data folder goes to
        // the temporary one.
        qputenv("XDG_DATA_HOME", folder_->path().toLocal8Bit());
        asked_ = 0;
        answer_ = UnsavedEditsAnswer::Cancel;
        isolatedText_.clear();
        app_ = std::make_unique<QuilvaneApp>();
        ChartPrompts& prompts = app_->Prompts();
        prompts.unsavedEdits = [this](QWidget*) {
            ++asked_;
            return answer_;
        };
        // Gets the dialog in place of showing it and keeps its label's text for the test. "(none)"
        // tells a missing label from an empty one.
        prompts.coloursUsed = [this](ColoursUsedDialog& dialog) {
            const auto* isolated = dialog.findChild<QLabel*>(QStringLiteral("lblIsolated"));
            isolatedText_ = isolated != nullptr ? isolated->text() : QStringLiteral("(none)");
        };
        saveTo(folder_->filePath(QStringLiteral("edited.qlv")));
        app_->Show();
        app_->MainWindow().ConvertClosest();
        choose(4);
        QVERIFY(window() != nullptr);
        // Keyboard shortcuts work in the active window, and without this the P key and Ctrl+Z
        // might not arrive.
        QApplication::setActiveWindow(window());
    }
    void cleanup() {
        app_.reset();
        folder_.reset();
    }

    void paintModeStartsOffAndAClickOnACellChangesNothing() {
        QAction* paint = action("actPaintCells");
        QVERIFY(paint->isCheckable());
        QVERIFY(!paint->isChecked());
        QCOMPARE(paint->text(), QStringLiteral("P&aint cells"));
        QCOMPARE(paint->shortcut(), QKeySequence(Qt::Key_P));
        const ColourGrid before = design();
        QTest::mouseClick(legend(9), Qt::LeftButton);
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::NoModifier, at(35));
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::ShiftModifier, at(35));
        QVERIFY(design() == before);
        // 1 is the paint colour a new window starts with; the legend click must not change it
        // while paint mode is off.
        QCOMPARE(window()->PaintColour(), 1);
        QVERIFY(!action("actUndo")->isEnabled());
    }

    void thePKeyTurnsPaintModeOnAndOffAndMarksThePaintColour() {
        QTest::keyClick(window(), Qt::Key_P);
        QVERIFY(window()->Painting());
        QVERIFY(action("actPaintCells")->isChecked());
        QTest::mouseClick(legend(9), Qt::LeftButton);
        QCOMPARE(window()->PaintColour(), 9);
        QCOMPARE(window()->lblStatus()->Message(), QStringLiteral("Painting with colour 9"));
        QVERIFY(legend(9)->Chosen());
        QVERIFY(!legend(1)->Chosen());
        QTest::keyClick(window(), Qt::Key_P);
        QVERIFY(!window()->Painting());
        QVERIFY(!legend(9)->Chosen());
    }

    // Cell 35 is row 2, column 3; cell 529 lies just below the bar across the middle.
    void aClickPaintsOneCellEverywhereItShows_data() {
        QTest::addColumn<int>("cell");
        QTest::newRow("row 2") << 35;
        // 529 = 16 x 32 + 17, which is row 17, column 17.
        QTest::newRow("below the middle") << 529;
        QTest::newRow("last") << kGridCells;
    }
    void aClickPaintsOneCellEverywhereItShows() {
        QFETCH(int, cell);
        const int colour = otherThan(cell);
        startPainting(colour);
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::NoModifier, at(cell));
        QCOMPARE(colourOf(cell), colour);
        const LabelLook& look = window()->lblCell(cell);
        QCOMPARE(look.background, app_->Shared().Palettes(colour, 4));
        QCOMPARE(QString::fromStdString(look.caption), QString::number(colour));
        QCOMPARE(QString::fromStdString(look.tooltip), QString::number(colour));
        const QImage shown = window()->picTureDT()->Surface();
        // The small picture has one pixel for each cell, and cells are numbered from 1: cell 35 is
        // at x = 34 % 32 = 2, y = 34 / 32 = 1.
        QCOMPARE(QColor(shown.pixel((cell - 1) % kGridSide, (cell - 1) / kGridSide)),
                 ToQColor(app_->Shared().Palettes(colour, 4)));
        QVERIFY(messages_.isEmpty());
        QCOMPARE(action("actUndo")->text(), QStringLiteral("&Undo paint 1 cell"));
    }

    void aQuickDragPaintsEveryCellOnTheWayAsOneStep() {
        const ColourGrid before = design();
        const int colour = 14;
        startPainting(colour);
        const int first = CellNumber(10, 2);
        const int last = CellNumber(10, 30);
        QTest::mousePress(grid(), Qt::LeftButton, Qt::NoModifier, at(first));
        // The grid hears of the two ends alone, so it has to fill in columns 3 to 29 by itself.
        QTest::mouseMove(grid(), at(last)); // one move across 28 cells
        QTest::mouseRelease(grid(), Qt::LeftButton, Qt::NoModifier, at(last));
        int changed = 0;
        for (int c = 2; c <= 30; ++c) {
            QCOMPARE(design()(10, c), colour);
            // A cell that already had the colour is not counted: with 3 of the 29 in colour 14
            // beforehand, the entry reads "paint 26 cells".
            changed += before(10, c) != colour ? 1 : 0;
        }
        QCOMPARE(design()(10, 1), before(10, 1));
        QCOMPARE(design()(10, 31), before(10, 31));
        QCOMPARE(action("actUndo")->text(), QStringLiteral("&Undo paint %1 cells").arg(changed));
        QCOMPARE(history()->count(), 1);

        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(design() == before);
        QCOMPARE(window()->lblCell(first).tooltip, std::to_string(before(10, 2)));
        // Redo has two shortcuts, Ctrl+Shift+Z and Ctrl+Y; the undo between them gives the second
        // something to redo.
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(design()(10, 30), colour);
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(design()(10, 30), colour);
        QCOMPARE(action("actRedo")->text(), QStringLiteral("&Redo"));
    }

    void twoStrokesAreTwoSteps() {
        startPainting(2);
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::NoModifier, at(paintable(2, 100)));
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::NoModifier, at(paintable(2, 200)));
        QCOMPARE(history()->count(), 2);
    }

    void aShiftClickFillsTheRegionOfOneColour() {
        // With one colour throughout, the region is the whole grid of 32 x 32 = 1024 cells, and
        // the fill has to reach the corners.
        showDesign(fixtures::Filled(3));
        startPainting(11);
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::ShiftModifier, at(CellNumber(20, 20)));
        QVERIFY(design() == fixtures::Filled(11));
        QCOMPARE(action("actUndo")->text(), QStringLiteral("&Undo fill 1024 cells"));
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(design() == fixtures::Filled(3));
        QCOMPARE(window()->lblCell(kGridCells).tooltip, "3");
    }

    void aCellsColourIsPicked_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Qt::AltModifier alone has the enumerator's type and not the column's; test data must
        // match the column's type exactly, hence the conversion.
        QTest::newRow("alt-click") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("right-click") << Qt::RightButton << Qt::KeyboardModifiers();
    }
    void aCellsColourIsPicked() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const int cell = CellNumber(17, 17);
        // Painting starts with another colour than the cell's, so a pick that did nothing would be
        // caught.
        startPainting(otherThan(cell));
        const ColourGrid before = design();
        QTest::mouseClick(grid(), button, modifiers, at(cell));
        QCOMPARE(window()->PaintColour(), colourOf(cell));
        QVERIFY(legend(colourOf(cell))->Chosen());
        QVERIFY(design() == before);
    }

    // While painting, a right-click on a cell picks and opens no menu; beside the cells, or with paint
    // mode off, the request reaches the window, which opens the menu as always (here it is only counted).
    void aRightClickOnACellOpensTheMenuOnlyWithPaintModeOff() {
        MenuRequests requests;
        window()->installEventFilter(&requests);
        // A menu request is an event of its own, apart from the right-button press, so it is sent
        // by hand. What the grid leaves unaccepted goes up to its parents, and the filter on the
        // window counts it.
        const auto ask = [this](QPoint at) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid()->mapToGlobal(at));
            QApplication::sendEvent(grid(), &event);
        };
        const QPoint onCell = at(CellNumber(3, 30));
        // topRight() is still inside the cell, so one pixel further right is needed to land in the
        // gap.
        const QPoint between = grid()->CellRect(CellNumber(3, 30)).topRight() + QPoint(1, 0);
        ask(onCell);
        QCOMPARE(requests.count, 1);
        startPainting(2);
        ask(onCell);
        QCOMPARE(requests.count, 1);
        ask(between);
        QCOMPARE(requests.count, 2);
    }

    void tidyingIsolatedCellsIsOneStepAndTheCountsFollow() {
        ColourGrid speckled = fixtures::Filled(5);
        speckled.Set(1, 1, 2);
        speckled.Set(16, 16, 7);
        speckled.Set(32, 32, 9);
        showDesign(speckled);
        action("actColoursUsed")->trigger();
        QCOMPARE(isolatedText_, QStringLiteral("Isolated cells: 3"));
        action("actTidyIsolated")->trigger();
        QVERIFY(design() == fixtures::Filled(5));
        QCOMPARE(window()->lblCell(CellNumber(16, 16)).tooltip, "5");
        QCOMPARE(action("actUndo")->text(), QStringLiteral("&Undo tidy 3 isolated cells"));
        action("actColoursUsed")->trigger();
        QCOMPARE(isolatedText_, QStringLiteral("Isolated cells: 0"));
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(design() == speckled);
    }

    // An edit shows in the style of the chart it is made on, and what the boxes say now waits for the
    // next layout.
    void editsShowInTheShownStyle() {
        auto* printerFriendly =
            app_->MainWindow().findChild<QCheckBox*>(QStringLiteral("chkPrinterFriendly"));
        QVERIFY(printerFriendly != nullptr);
        printerFriendly->setChecked(true);
        app_->RenderTemplate();
        const int off = otherThan(CellNumber(5, 5));
        // The box is switched off here, but the labels keep the layout made before, so the painted
        // cell still gets its number on white.
        window()->chkColors(off)->click(); // not laid out yet
        startPainting(off);
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::NoModifier, at(CellNumber(5, 5)));
        const LabelLook& painted = window()->lblCell(CellNumber(5, 5));
        QCOMPARE(painted.background, kWhite);
        QCOMPARE(painted.caption, std::to_string(off));
        QCOMPARE(painted.border, BorderStyle::FixedSingle);

        QTest::mouseDClick(legend(0), Qt::LeftButton); // a new layout: the colour is now off
        QVERIFY(window()->lblCell(CellNumber(5, 5)).caption.empty());
        startPainting(off);
        // From cell 600 on, a cell not yet in this colour: it has a caption before the click and
        // loses it after, because its new colour is one that is off.
        const int cell = paintable(off, 600);
        QVERIFY(!window()->lblCell(cell).caption.empty());
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::NoModifier, at(cell));
        QVERIFY(window()->lblCell(cell).caption.empty());
        QCOMPARE(window()->lblCell(cell).background, kWhite);
    }

    void anotherResultAsksAboutUnsavedEditsAndStartsANewHistory() {
        paintOnce();
        const ColourGrid edited = design();
        answer_ = UnsavedEditsAnswer::Cancel;
        // Cancel has to leave three things as they were: the palette number, the edited design and
        // the history that can undo it.
        choose(7);
        QCOMPARE(asked_, 1);
        QCOMPARE(*app_->Shared().CurrentPalette, 4);
        QVERIFY(design() == edited);
        QVERIFY(action("actUndo")->isEnabled());

        answer_ = UnsavedEditsAnswer::Discard;
        choose(7);
        QCOMPARE(asked_, 2);
        QCOMPARE(*app_->Shared().CurrentPalette, 7);
        QVERIFY(!action("actUndo")->isEnabled());
        QCOMPARE(history()->count(), 0);
        choose(8); // nothing edited: no question
        QCOMPARE(asked_, 2);
    }

    void closingWithUnsavedEditsAsks() {
        paintOnce();
        answer_ = UnsavedEditsAnswer::Cancel;
        QVERIFY(!window()->close());
        QCOMPARE(asked_, 1);
        QVERIFY(window() != nullptr && window()->isVisible());

        answer_ = UnsavedEditsAnswer::Save;
        const ColourGrid edited = design();
        // A QPointer turns null by itself if closing destroys the window, where a plain pointer
        // would dangle.
        QPointer<frmTemplate> closing = window();
        QVERIFY(closing->close());
        QCOMPARE(asked_, 2);
        // Reads the file back from the disk, under the name that init() gave the file dialog, so
        // the answer Save has to have written the design as the window closed.
        const DesignLoadResult saved =
            LoadDesignFile(folder_->filePath(QStringLiteral("edited.qlv")).toStdString(), LinkRule::Follow);
        QVERIFY2(saved.design.has_value(), saved.error.c_str());
        QVERIFY(saved.design->Design == edited);
        QCOMPARE(saved.design->CurrentPalette, 4);
    }

    void aSavedDesignClosesWithoutAsking() {
        paintOnce();
        action("actSaveDesignAs")->trigger();
        QVERIFY(!window()->Editor()->HasUnsavedEdits());
        // answer_ is still Cancel, so a question here would also keep the window open and fail
        // this line.
        QVERIFY(window()->close());
        QCOMPARE(asked_, 0);
    }

    void aSaveThatIsCancelledKeepsTheWindowOpen() {
        paintOnce();
        // With no file dialog the save has nowhere to go. Save was the answer, but nothing was
        // written, so closing would lose the edit.
        app_->Prompts().fileDialog = {};
        answer_ = UnsavedEditsAnswer::Save;
        QVERIFY(!window()->close());
        QVERIFY(window() != nullptr);
    }

private:
    frmTemplate* window() const { return app_->TemplateWindow(); }
    CellGrid* grid() const { return window()->findChild<CellGrid*>(QStringLiteral("lblCells")); }
    ColourLabel* legend(int k) const {
        return window()->findChild<ColourLabel*>(QStringLiteral("lblColors(%1)").arg(k));
    }
    // A missing action ends the run through qFatal(), so callers use the result without a null
    // check.
    QAction* action(const char* name) const {
        QAction* found = window()->findChild<QAction*>(QLatin1String(name));
        if (found == nullptr) {
            qFatal("no action %s", name);
        }
        return found;
    }
    QUndoStack* history() const { return window()->Editor()->History(); }
    QPoint at(int cell) const { return grid()->CellRect(cell).center(); }
    // Returns the live grid and not a copy: a test that needs the state before an edit must copy
    // it first, as `before` does.
    const ColourGrid& design() const { return *app_->Shared().Design; }
    // Cells count from 1 and the container from 0: cell 35 is at index 34.
    int colourOf(int cell) const { return design().Cells()[static_cast<std::size_t>(cell - 1)]; }
    // A colour that is not the cell's, and not the first in the list.
    int otherThan(int cell) const { return colourOf(cell) == 9 ? 12 : 9; }
    // The first cell from `from` on that does not have `colour`.
    int paintable(int colour, int from) const {
        // Runs to the last cell. If the rest of the grid has the colour already, `from` itself is
        // returned, and painting it changes nothing.
        for (int cell = from; cell <= kGridCells; ++cell) {
            if (colourOf(cell) != colour) {
                return cell;
            }
        }
        return from;
    }
    void startPainting(int colour) {
        // A new layout shows the window again, which the window system makes active.
        QApplication::setActiveWindow(window());
        // The P key toggles, so pressing it with paint mode on would switch it off.
        if (!window()->Painting()) {
            QTest::keyClick(window(), Qt::Key_P);
        }
        QTest::mouseClick(legend(colour), Qt::LeftButton);
        QCOMPARE(window()->PaintColour(), colour);
    }
    void paintOnce() {
        startPainting(otherThan(40));
        QTest::mouseClick(grid(), Qt::LeftButton, Qt::NoModifier, at(40));
        QVERIFY(window()->Editor()->HasUnsavedEdits());
    }
    void showDesign(const ColourGrid& shown) {
        // Sets the shared design directly, not through the editor, and lays the chart out again so
        // that the cells show it.
        app_->Shared().Design = shown;
        app_->RenderTemplate();
        QApplication::setActiveWindow(window());
    }
    void choose(int palette) { QTest::mouseClick(app_->MainWindow().picTureD(palette), Qt::LeftButton); }
    void saveTo(const QString& path) {
        auto platform = testing::ChoosingFile(path.toStdString());
        app_->Prompts().fileDialog = [platform](QWidget*) { return std::make_unique<CdlgEx>(platform); };
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QuilvaneApp> app_;
    int asked_ = 0;
    UnsavedEditsAnswer answer_ = UnsavedEditsAnswer::Cancel;
    QString isolatedText_;
    QStringList messages_;
    ScopedUserMessageHandler recorder_{[this](QWidget*, const QString& title, const QString& text) {
        messages_ << title + QStringLiteral(": ") + text;
    }};
};

QTEST_MAIN(DesignEditTest)
#include "design_edit_test.moc"
