/*
 * Drives the main window, the Design View and the dialogs with simulated key presses and checks
 * where the focus lands, what opens and what is drawn. init builds a new application for each test
 * function and data row, and cleanup destroys it, so each row starts with new windows and an empty
 * folder. Places are told apart by object name, which makes those names part of what is tested.
 * tabWalk and reachResult move the focus and rely on the main window being active, which init
 * waits for; tests that send keys to the Design View activate it first.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/focus_ring.hpp"
#include "base/mnemonics.hpp"
#include "base/picture_box.hpp"
#include "chart/colours_used_dialog.hpp"
#include "chart/export_options_dialog.hpp"
#include "design_view/template_window.hpp"
#include "dialog_answer.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "dialogs/qt_dialog_platform.hpp"
#include "main_window/colour_set_panel.hpp"
#include "main_window/framing_dialog.hpp"
#include "main_window/main_window.hpp"
#include "recording_dialog_platform.hpp"

using namespace quilvane;

namespace {
// QVERIFY returns from here when the file cannot be opened, so nothing is written then. QFile's
// destructor flushes and closes the file on return, so the caller can read it at once.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives "(none)" when no widget of the program has the focus, so a comparison fails with readable
// text instead of dereferencing null.
QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

// Every entry of a menu's actions, and of its submenus, has a mnemonic of its own within its menu.
// The lists of files (recent sets, GIMP palettes) are named by the files and left out.
void CheckMnemonics(const QList<QAction*>& actions, const QString& where) {
    // Holds the mnemonics of this one menu. The recursive call starts with an empty string of its
    // own, so a submenu may use a letter its parent menu has used.
    QString used;
    for (const QAction* action : actions) {
        if (action->isSeparator()) {
            continue;
        }
        const QChar key = MnemonicOf(action->text());
        QVERIFY2(!key.isNull(),
                 qPrintable(where + QStringLiteral(": \"") + action->text() + "\" has no mnemonic"));
        QVERIFY2(!used.contains(key), qPrintable(where + QStringLiteral(": \"") + action->text() +
                                                 "\" repeats the mnemonic " + key));
        used += key;
        // The two exempt menus still need a mnemonic on their own entry, which was checked above;
        // only their contents are skipped.
        if (const QMenu* menu = action->menu(); menu != nullptr &&
                                                menu->objectName() != "mnuRecentColourSets" &&
                                                menu->objectName() != "mnuGimpPalettes") {
            CheckMnemonics(menu->actions(), where + QStringLiteral(" > ") + action->text());
        }
    }
}
} // namespace

// Both windows from the keyboard: Ctrl+O, the Tab chain, the arrows among the results, Enter and
// Space on a result, the focus frame, Esc, and mnemonics on every menu entry.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        app_ = std::make_unique<QuilvaneApp>();
        platform_ = std::make_shared<testing::RecordingDialogPlatform>();
        // Set before a test can ask for a dialog, so that requests go through the recording
        // platform and can be counted in its records.
        main().SetDialogMaker([this](QWidget*) { return std::make_unique<CdlgEx>(platform_); });
        app_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        // Keyboard focus belongs to the active window, so activation is requested and waited for
        // before a test sends its first key.
        QApplication::setActiveWindow(&main());
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }
    void cleanup() {
        // The application goes first, so no window is left that could still use a file in the
        // folder when QTemporaryDir deletes it.
        app_.reset();
        folder_.reset();
    }

    void ctrlOOpensThePictureDialog() {
        QTest::keyClick(&main(), Qt::Key_O, Qt::ControlModifier);
        // Exactly one record shows that the shortcut asked for one file dialog, neither none nor
        // two.
        QCOMPARE(platform_->fileRecords.size(), std::size_t{1});
        QVERIFY(main().Dialog() != nullptr);
        auto* open = main().findChild<QAction*>(QStringLiteral("actOpenPicture"));
        QVERIFY(open != nullptr);
        QVERIFY(main().actions().contains(open)); // in the context menu too
        QCOMPARE(main().actions().front(), open);
    }

    void tabReachesTheSettingsThenTheResults() {
        main().findChild<QPushButton*>(QStringLiteral("cmdClosest"))->setFocus(Qt::TabFocusReason);
        // The grid of results counts as a single stop: only picTureD(1) appears, and the next Tab
        // goes on to cmdClosest. That name stands at both ends to prove that the chain closes.
        const QStringList expected{"cmdClosest",         "cmdClosestTwo",  "txtCellSide",
                                   "txtCellFontSize",    "txtCellBetween", "chkNumbers",
                                   "chkPrinterFriendly", "picTureD(1)",    "cmdClosest"};
        QCOMPARE(tabWalk(expected.size()), expected);
        // Backwards the same way.
        QStringList back = expected;
        // The forward walk ends on cmdClosest, and the list starts and ends with it, so the
        // reversed list is a valid walk from where the focus now is.
        std::reverse(back.begin(), back.end());
        QCOMPARE(tabWalk(back.size(), Qt::ShiftModifier), back);
    }

    void tabReachesTheColourSetsResultAfterTheResults() {
        Write(folder_->filePath(QStringLiteral("beads.txt")), "#ff0000 red\n#00ff00 green\n#0000ff blue\n");
        QVERIFY(main().OpenColourSetFile(folder_->filePath(QStringLiteral("beads.txt"))));
        // The colours arrive later by signal, so the spy has to exist before the conversion
        // starts, and the walk begins only once the signal has come.
        QSignalSpy finished(&main(), &frmMain::OwnColoursFinished);
        main().ConvertClosest();
        QVERIFY2(finished.wait(5000), "the colours were not chosen within 5 s");
        main().findChild<QPushButton*>(QStringLiteral("cmdClosest"))->setFocus(Qt::TabFocusReason);
        // With a colour set open the chain gains three stops between the grid and cmdClosest.
        const QStringList expected{"cmdClosest",         "cmdClosestTwo",  "txtCellSide",
                                   "txtCellFontSize",    "txtCellBetween", "chkNumbers",
                                   "chkPrinterFriendly", "picTureD(1)",    "spnMaxColours",
                                   "chkPerceptualMatch", "picOwnColours",  "cmdClosest"};
        QCOMPARE(tabWalk(expected.size()), expected);
        // Enter opens it in the Design View.
        QTest::keyClick(main().ColourSetStrip()->picOwnColours(), Qt::Key_Return);
        QVERIFY(app_->TemplateWindow() != nullptr);
        QVERIFY(app_->Shared().OwnColours.has_value());
    }

    void arrowsMoveInTheGrid_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // The results lie four to a row, 1 to 4 at the top and 13 to 16 at the bottom. Left and
        // Right therefore change the number by 1, Up and Down by 4: from 6 they lead to 5, 7, 2
        // and 10. At an edge nothing wraps, so Right on 8 does not go on to 9 in the next row.
        QTest::newRow("6 right") << 6 << int(Qt::Key_Right) << 7;
        QTest::newRow("6 left") << 6 << int(Qt::Key_Left) << 5;
        QTest::newRow("6 down") << 6 << int(Qt::Key_Down) << 10;
        QTest::newRow("6 up") << 6 << int(Qt::Key_Up) << 2;
        QTest::newRow("8 right stays at the edge") << 8 << int(Qt::Key_Right) << 8;
        QTest::newRow("9 left stays at the edge") << 9 << int(Qt::Key_Left) << 9;
        QTest::newRow("15 down stays at the edge") << 15 << int(Qt::Key_Down) << 15;
        QTest::newRow("3 up stays at the edge") << 3 << int(Qt::Key_Up) << 3;
        // Home and End go to the ends of the whole grid, 1 and 16, not to the ends of the row,
        // which for 11 would be 9 and 12.
        QTest::newRow("11 home") << 11 << int(Qt::Key_Home) << 1;
        QTest::newRow("11 end") << 11 << int(Qt::Key_End) << 16;
    }
    void arrowsMoveInTheGrid() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        reachResult(from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(FocusName(), QStringLiteral("picTureD(%1)").arg(to));
        // Tab leaves the grid at once, and Shift+Tab comes back to the same result.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("cmdClosest"));
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the two are sent
        // together.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), QStringLiteral("picTureD(%1)").arg(to));
    }

    void enterOrSpaceOpensThatResult_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("palette");
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Qt gives them
        // different codes, so each needs its own row.
        QTest::newRow("Enter on 7") << int(Qt::Key_Return) << 7;
        QTest::newRow("Space on 12") << int(Qt::Key_Space) << 12;
        QTest::newRow("keypad Enter on 16") << int(Qt::Key_Enter) << 16;
    }
    void enterOrSpaceOpensThatResult() {
        QFETCH(int, key);
        QFETCH(int, palette);
        // The conversion has to come first, because the last check compares with the results it
        // leaves in LastConversion().
        main().ConvertClosest();
        reachResult(palette);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(app_->TemplateWindow() != nullptr);
        QCOMPARE(app_->Shared().CurrentPalette, std::optional<int>(palette));
        // The palette number alone would not show which design was handed over, so the shared
        // design is compared with the conversion's own result for that palette.
        QVERIFY(*app_->Shared().Design == main().LastConversion()->results.Palette(palette));
    }

    void theFocusedResultIsFramedOutsideItsPlace() {
        main().ConvertClosest();
        // Geometries from before a result takes the focus, keyed by object name. The comparison
        // below relies on the names telling the widgets apart, since a later insert replaces an
        // earlier one of the same name.
        QHash<QString, QRect> before;
        for (const QWidget* w : main().findChildren<QWidget*>()) {
            before.insert(w->objectName(), w->geometry());
        }
        reachResult(6);
        PictureBox* box = main().picTureD(6);
        auto* ring = main().findChild<FocusRing*>(QStringLiteral("picTureD(6)FocusRing"));
        QVERIFY(ring != nullptr);
        QVERIFY(ring->isVisible());
        // The ring is the box's rectangle grown by kMargin on all four sides, so the frame lies
        // around the picture and takes no room from it.
        QCOMPARE(ring->geometry(), box->geometry().adjusted(-FocusRing::kMargin, -FocusRing::kMargin,
                                                            FocusRing::kMargin, FocusRing::kMargin));
        // If the frame took part in the layout, showing it would shift or shrink a neighbour. The
        // rings themselves are left out of this comparison.
        for (const QWidget* w : main().findChildren<QWidget*>()) {
            if (qobject_cast<const FocusRing*>(w) == nullptr) {
                QCOMPARE(w->geometry(), before.value(w->objectName()));
            }
        }
        // Drawn in the highlight colour around the box; the picture inside is untouched.
        const QImage shot = main().grab().toImage();
        const QColor highlight = ring->palette().color(QPalette::Highlight);
        // Both points lie in the second pixel line outside the box. QRect::bottom() is still the
        // last row inside, so bottom() + 1 is the first row below and bottom() + 2 the second;
        // left() - 2 is the matching column on the left.
        QCOMPARE(shot.pixelColor(box->geometry().left() - 2, box->geometry().center().y()), highlight);
        QCOMPARE(shot.pixelColor(box->geometry().center().x(), box->geometry().bottom() + 2), highlight);
        // Window pixel (1, 1) of the box equals surface pixel (0, 0): the picture starts one pixel
        // inside the box, and the frame has not painted over it.
        QCOMPARE(shot.pixel(box->geometry().topLeft() + QPoint(1, 1)), box->Surface().pixel(0, 0));
        // Moving on takes the frame along.
        QTest::keyClick(box, Qt::Key_Right);
        // The frame is not one widget that travels. The ring of 6 hides, and another ring, named
        // after 7, shows.
        QVERIFY(!ring->isVisible());
        QVERIFY(main().findChild<FocusRing*>(QStringLiteral("picTureD(7)FocusRing"))->isVisible());
    }

    void aClickOnAResultShowsNoFrameAndTakesNoFocus() {
        main().ConvertClosest();
        auto* side = main().findChild<QLineEdit*>(QStringLiteral("txtCellSide"));
        // Gives the focus a known place first, so the last check can tell whether the click took
        // it away.
        side->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(main().picTureD(3), Qt::LeftButton);
        QVERIFY(app_->TemplateWindow() != nullptr);
        for (const FocusRing* ring : main().findChildren<FocusRing*>()) {
            QVERIFY2(!ring->isVisible(), qPrintable(ring->objectName()));
        }
        // This asks the main window for its own focus child, which it remembers even while another
        // window is active. QApplication::focusWidget() could answer with a widget of the Design
        // View that the click has just opened.
        QCOMPARE(main().focusWidget(), side);
    }

    void escClosesTheDesignView() {
        main().ConvertClosest();
        main().ChooseDesign(5);
        // QPointer becomes null when the window is deleted, so the last check proves that Esc led
        // to deletion and not merely to hiding. It polls for up to 2 s, because a deletion may
        // wait for the event loop.
        QPointer<frmTemplate> window = app_->TemplateWindow();
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 2000);
    }

    void shiftF10OpensTheContextMenu_data() {
        QTest::addColumn<bool>("designView");
        QTest::newRow("main window") << false;
        QTest::newRow("Design View") << true;
    }
    void shiftF10OpensTheContextMenu() {
        QFETCH(bool, designView);
        main().ConvertClosest();
        QWidget* window = &main();
        if (designView) {
            main().ChooseDesign(5);
            window = app_->TemplateWindow();
            QApplication::setActiveWindow(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
        } else {
            // The focus sits on a button inside the window, yet the menu expected below is that of
            // the window.
            main().findChild<QPushButton*>(QStringLiteral("cmdClosestTwo"))->setFocus(Qt::TabFocusReason);
        }
        QList<QAction*> shown;
        // An open menu can run an event loop of its own and hold keyClick until it closes. The
        // timer is therefore queued before the key press, fires while the menu is up, copies its
        // entries and closes it. If no popup is active, the list stays empty and cannot match a
        // window that has actions.
        QTimer::singleShot(0, window, [&shown] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->actions();
                menu->close();
            }
        });
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window,
                        Qt::Key_F10, Qt::ShiftModifier);
        // Compares the action pointers in order, so the menu has to offer exactly the window's own
        // actions.
        QCOMPARE(shown, window->actions());
    }

    void everyMenuEntryHasAMnemonic() {
        main().ConvertClosest();
        // Choosing a design opens the Design View. Its actions are checked in a separate call, so
        // it may use the same letters as the main window.
        main().ChooseDesign(5);
        CheckMnemonics(main().actions(), QStringLiteral("main window"));
        CheckMnemonics(app_->TemplateWindow()->actions(), QStringLiteral("Design View"));
    }

    // Every control a dialog's Tab chain holds can be reached with Alt and a letter: a button or check
    // box by its own text, anything else through the label beside it. The table of colours used takes
    // the focus when its dialog opens.
    void everyDialogControlHasAMnemonic_data() {
        // The number selects the dialog in the switch of the test below.
        QTest::addColumn<int>("dialog");
        QTest::newRow("chart options for files") << 0;
        QTest::newRow("chart options for a printer") << 1;
        QTest::newRow("colours used") << 2;
        QTest::newRow("framing") << 3;
    }
    void everyDialogControlHasAMnemonic() {
        QFETCH(int, dialog);
        main().ConvertClosest();
        main().ChooseDesign(5);
        const std::optional<ChartDocument> chart = app_->ShownChart();
        QVERIFY(chart.has_value());
        std::unique_ptr<QDialog> shown;
        ChartOptionsRequest request{ChartExportSettings{}, chart->counts, std::nullopt};
        switch (dialog) {
        case 0:
            shown = std::make_unique<ExportOptionsDialog>(request);
            break;
        case 1:
            // Files and printers share one dialog class. The paper has to be set before the dialog
            // is built from the request.
            request.printerPaper = A4Page();
            shown = std::make_unique<ExportOptionsDialog>(request);
            break;
        case 2:
            shown = std::make_unique<ColoursUsedDialog>(*chart);
            break;
        // Row 3 lands here. A further row needs a case of its own, or it would test the framing
        // dialog under another name.
        default:
            shown = std::make_unique<FramingDialog>(main().picTureD(0)->Surface(), QSize(32, 32), Framing{});
            break;
        }
        // show() returns at once, whereas exec() would hold the test until the dialog closed.
        shown->show();
        // Maps a control to the mnemonic of the label that names it as buddy. Looking up a control
        // without such a label gives a null QChar, which the check below reports.
        QHash<const QWidget*, QChar> keys;
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                keys.insert(label->buddy(), MnemonicOf(label->text()));
            }
        }
        QString used;
        for (const QWidget* control : shown->findChildren<QWidget*>()) {
            // Skips what is hidden within the dialog, what Tab does not reach, what passes its
            // focus to a proxy, and item views with their direct children.
            if (!control->isVisibleTo(shown.get()) || !(control->focusPolicy() & Qt::TabFocus) ||
                control->focusProxy() != nullptr ||
                qobject_cast<const QAbstractItemView*>(control) != nullptr ||
                qobject_cast<const QAbstractItemView*>(control->parentWidget()) != nullptr) {
                continue;
            }
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            // A combo box's own line edit and a spin box's are reached through their box.
            // A slider shares its label with the box beside it that shows its value.
            const QWidget* reached = qobject_cast<const QLineEdit*>(control) != nullptr &&
                                             control->parentWidget() != shown.get() && button == nullptr
                                         ? control->parentWidget()
                                     : qobject_cast<const QSlider*>(control) != nullptr
                                         ? shown->findChild<QWidget*>(control->objectName() + "Value")
                                         : control;
            const QChar key = button != nullptr ? MnemonicOf(button->text()) : keys.value(reached);
            QVERIFY2(!key.isNull(), qPrintable(control->objectName() + QStringLiteral(" (") +
                                               control->metaObject()->className() + ") has no mnemonic"));
            // Only a control checked under its own key counts towards repeats. A slider and its
            // value box share one label, so counting both would report their common letter as used
            // twice.
            if (reached == control) {
                QVERIFY2(!used.contains(key), qPrintable(control->objectName() + " repeats " + key));
                used += key;
            }
        }
    }

    // From the start to a printed chart with key presses alone, through the real file dialog and
    // chart options.
    void theWholeJobByKeyboard() {
        // Replaces the recording maker set in init, so that Ctrl+O opens a real dialog that takes
        // typing.
        main().SetDialogMaker(MakeQtDialog);
        const QString picture = folder_->filePath(QStringLiteral("stripes.png"));
        QImage stripes(64, 64, QImage::Format_RGB32);
        stripes.fill(Qt::red);
        // Rows 0 to 31 stay red and rows 32 to 63 turn blue. The red pixel at (0, 0) is what the
        // check after loading looks for.
        for (int y = 32; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                stripes.setPixelColor(x, y, Qt::blue);
            }
        }
        QVERIFY(stripes.save(picture));
        const QString printed = folder_->filePath(QStringLiteral("printed.pdf"));
        // Takes the place of the print dialog: it sends the output to a PDF file and reports
        // acceptance. The path is captured by value because the function stays in app_ after this
        // test function has returned.
        app_->Prompts().printDialog = [printed](QWidget*, QPrinter& printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        };

        QSignalSpy loaded(&main(), &frmMain::PictureLoadFinished);
        {
            // Prepared before Ctrl+O, because a modal dialog keeps keyClick from returning until
            // it is closed. The braces end this helper's life before the next dialog is opened.
            testing::AnswerNextDialog typeTheName([picture](QDialog* dialog) {
                QApplication::setActiveWindow(dialog); // as the window system does with a new dialog
                QTest::keyClicks(QApplication::focusWidget(), picture);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            QTest::keyClick(&main(), Qt::Key_O, Qt::ControlModifier);
            QVERIFY2(typeTheName.answered(), "the file dialog did not take the typed name");
        }
        // The picture may have loaded while the dialog was closing. wait() sees only signals that
        // come after it is called, so the count is looked at first.
        QVERIFY2(loaded.count() > 0 || loaded.wait(5000), "the picture did not load within 5 s");
        QCOMPARE(main().CurrentSourceImage().Pixel(0, 0), RGB(255, 0, 0));

        // The window system gives the window back its activation once the dialog is gone.
        QApplication::setActiveWindow(&main());
        QTest::keyClick(&main(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(main().LastConversion().has_value(),
                                 2000); // a mnemonic clicks shortly after
        // The mnemonic moves the focus as well as clicking, which gives the Tabs below a known
        // start.
        QCOMPARE(FocusName(), QStringLiteral("cmdClosest"));
        // Six Tabs pass cmdClosestTwo, the three text fields and the two check boxes; the seventh
        // enters the grid.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(FocusName(), QStringLiteral("picTureD(1)"));
        // From 1, Down leads to 5 and Right to 6, the palette expected below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QPointer<frmTemplate> window = app_->TemplateWindow();
        QVERIFY(window);
        QCOMPARE(app_->Shared().CurrentPalette, std::optional<int>(6));

        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        {
            // Enter is the only key sent, so the chart is printed with the options as the dialog
            // offers them.
            testing::AnswerNextDialog confirm([](QDialog* dialog) {
                QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog,
                                Qt::Key_Return);
            });
            QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
            QVERIFY2(confirm.answered(), "the chart options did not take Enter");
        }
        // QFile::size() is 0 for a missing file too, so this waits both for the file to appear and
        // for its first bytes.
        QTRY_VERIFY_WITH_TIMEOUT(QFile(printed).size() > 0, 5000);

        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 2000);
    }

private:
    // Usable only between init and cleanup, while app_ holds an application.
    frmMain& main() { return app_->MainWindow(); }

    // The names the focus passes, starting with where it is, over `count` places.
    QStringList tabWalk(qsizetype count, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The starting place counts, so count - 1 keys are sent: nine names take eight presses.
        // The focus widget is looked up anew for each key, because the press before has moved it.
        QStringList names{FocusName()};
        while (names.size() < count) {
            QTest::keyClick(QApplication::focusWidget(),
                            modifiers == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
            names << FocusName();
        }
        return names;
    }

    // Tabs into the grid and walks there with the arrows, as a user would.
    void reachResult(int palette) {
        // This check box is the stop just before the grid, so one Tab enters it. The grid gives
        // the focus back to the result it was left at, so the check for result 1 needs a grid in
        // which the focus has not yet moved.
        main().findChild<QCheckBox*>(QStringLiteral("chkPrinterFriendly"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("picTureD(1)"));
        // palette - 1 splits into a column (% 4) and a row (/ 4), both counted from 0, and each
        // loop presses its key that many times. For 12, 11 % 4 = 3 presses of Right lead to 4,
        // then 11 / 4 = 2 presses of Down lead to 8 and 12. For 1 neither loop runs.
        for (int i = 1; i < (palette - 1) % 4 + 1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        for (int i = 1; i < (palette - 1) / 4 + 1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        QCOMPARE(FocusName(), QStringLiteral("picTureD(%1)").arg(palette));
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QuilvaneApp> app_;
    // Shared with the dialogs the maker creates, so the records can still be read when a dialog is
    // gone.
    std::shared_ptr<testing::RecordingDialogPlatform> platform_;
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
