#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "base/program_settings.hpp"
#include "base/qt_colour.hpp"
#include "base/user_message.hpp"
#include "chart/colours_used_dialog.hpp"
#include "chart/pack_settings.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "file_fixtures.hpp"
#include "grid_fixtures.hpp"
#include "recording_dialog_platform.hpp"
#include "resource_limit.hpp"

using namespace quilvane;
using fixtures::ReadAll;

// Lets a PackRule be a test data column, to be stored by addColumn and read back by QFETCH.
Q_DECLARE_METATYPE(PackRule)

namespace {
// A design using the first `colours` colours of palette 6, row by row, some named.
ChartDocument Document(int colours, bool named) {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            // Counts come out as even as they can: 1024 cells give four colours 256 each, and
            // three colours 342, 341 and 341. The expected packs below rest on these numbers, so a
            // change to this order or formula changes them too.
            grid.Set(r, c, (CellIndex(r, c) - 1) % colours + 1);
        }
    }
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    ChartDocument document = MakeChartDocument(grid, 6, palettes, false, true, fixtures::AllOn());
    if (named) {
        // Names are indexed from 0 while colours count from 1, so index 0 names colour 1. The long
        // name also tests the table's width, and its comma tests the quoting of a saved list.
        document.colourNames[0] = "Crimson, a long name for a colour";
        document.colourNames[1] = "Moss";
    }
    return document;
}

// Gives a colour of palette 6 as the list writes it, in QColor's #rrggbb form. It reads the same
// palette that Document() uses, so the two must change together.
QString Hex(int colour) {
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    return ToQColor(palettes(colour, 6)).name();
}

// What the packs column shows, the total's row last.
QStringList PacksShown(const ColoursUsedDialog& dialog) {
    // The packs column is found as the last one, not by a fixed number, because a design with
    // names has one column more than a design without.
    const QTableWidget* table = dialog.Table();
    QStringList packs;
    for (int row = 0; row < table->rowCount(); ++row) {
        packs << table->item(row, table->columnCount() - 1)->text();
    }
    return packs;
}

// Replaces what a spin box shows with `text`, typed key by key, then Enter.
void TypeInto(QAbstractSpinBox* box, const QString& text) {
    box->setFocus();
    // Selecting and deleting first matters when the text is empty: typing nothing would otherwise
    // leave the old number in the box instead of an emptied one.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}
} // namespace

// Run at the screen's own scale and again at twice it (the test is registered both ways).
class ColoursUsedDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The two runs go side by side: each keeps its settings in a folder of its own.
        QVERIFY(config_.isValid());
        // Must come before the first use of the settings, which would otherwise settle on the
        // user's own folder. initTestCase() runs ahead of the first init(), which already touches
        // them.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        // Fixes the decimal point, so that typing 12.5 and reading back "12.5 %" do not depend on
        // the machine's language.
        QLocale::setDefault(QLocale::c());
    }
    void init() {
        // Removes the whole group: beads per pack, spare and last list file. Qt calls init()
        // before each data row as well, so no row starts from what an earlier one typed.
        ProgramSettings().remove(QStringLiteral("shopping"));
        titles_.clear();
        messages_.clear();
    }

    void theTotalShowsWithoutScrolling_data() {
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("named");
        QTest::newRow("one colour") << 1 << false;
        QTest::newRow("eight colours") << 8 << false;
        QTest::newRow("all fifteen") << 15 << false;
        QTest::newRow("all fifteen, named") << 15 << true;
    }
    void theTotalShowsWithoutScrolling() {
        QFETCH(int, colours);
        QFETCH(bool, named);
        ColoursUsedDialog dialog(Document(colours, named));
        dialog.show();
        // Sizes and scroll ranges are settled only once the window is laid out and on screen, so
        // nothing is measured before this.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QTableWidget* table = dialog.Table();
        QCOMPARE(table->rowCount(), colours + 1);
        const int total = table->rowCount() - 1;
        QCOMPARE(table->item(total, 0)->text(), QStringLiteral("Total"));
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        // A maximum of 0 means there is nothing to scroll to; the value of 0 alone would only say
        // that the view stands at its top.
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        const QRect last = table->visualItemRect(table->item(total, 0));
        // visualItemRect() answers in the viewport's coordinates, so being contained in its
        // rectangle means the row shows whole, not cut at the bottom edge.
        QVERIFY2(table->viewport()->rect().contains(last),
                 qPrintable(QStringLiteral("the total row at %1..%2 of a view %3 high")
                                .arg(last.top())
                                .arg(last.bottom())
                                .arg(table->viewport()->height())));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        // The packs, the last column, show whole as well.
        const QRect packs = table->visualItemRect(table->item(total, table->columnCount() - 1));
        QVERIFY(table->viewport()->rect().contains(packs));
    }

    // Four colours of 256 cells each; the packs of each, then the total, as typed settings give them.
    void packsFollowTheBeadsPerPackAndTheSpare_data() {
        // An empty perPack or spare means the box is left untouched. The rule holds the spare in
        // hundredths of a percent: 10 % is 1000 and 12.5 % is 1250.
        QTest::addColumn<QString>("perPack");
        QTest::addColumn<QString>("spare");
        QTest::addColumn<QString>("packs");
        QTest::addColumn<PackRule>("rule");
        QTest::newRow("as they start") << ""
                                       << ""
                                       << "1" << PackRule{1000, 1000};
        // 256 cells and the default 10 % are 281.6 beads, which need three packs of 100.
        QTest::newRow("packs of 100") << "100"
                                      << ""
                                      << "3" << PackRule{100, 1000};
        // This row and the next stand on either side of a full pack: 256 beads fill one pack of
        // 256, but with 255 to a pack the last bead needs a second.
        QTest::newRow("no spare, exact") << "256"
                                         << "0"
                                         << "1" << PackRule{256, 0};
        QTest::newRow("no spare, one short") << "255"
                                             << "0"
                                             << "2" << PackRule{255, 0};
        // 256 cells and 12.5 % are exactly 288 beads, so one pack of 288 is enough and 287 is one
        // short. A spare rounded to 13 % would already fail here.
        QTest::newRow("a decimal spare, exact") << "288"
                                                << "12.5"
                                                << "1" << PackRule{288, 1250};
        QTest::newRow("a decimal spare, one short") << "287"
                                                    << "12.5"
                                                    << "2" << PackRule{287, 1250};
        // A spare of 100 % doubles 256 cells to 512 beads, each a pack of its own.
        QTest::newRow("single beads, all spare") << "1"
                                                 << "100"
                                                 << "512" << PackRule{1, 10000};
    }
    void packsFollowTheBeadsPerPackAndTheSpare() {
        QFETCH(QString, perPack);
        QFETCH(QString, spare);
        QFETCH(QString, packs);
        QFETCH(PackRule, rule);
        ColoursUsedDialog dialog(Document(4, false));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (!perPack.isEmpty()) {
            TypeInto(dialog.spnBeadsPerPack(), perPack);
        }
        if (!spare.isEmpty()) {
            TypeInto(dialog.spnSpare(), spare);
        }
        // Enter in a box must only take the number; it must not also press a button that closes
        // the dialog.
        QVERIFY(dialog.isVisible());
        // The total adds up the rounded packs of each colour, since colours do not share a pack.
        // At the starting settings that is 4, though 1126.4 beads together would fit into two
        // packs of 1000.
        const QString total = QString::number(4 * packs.toInt());
        QCOMPARE(PacksShown(dialog), QStringList({packs, packs, packs, packs, total}));
        QCOMPARE(dialog.Rule().perPack, rule.perPack);
        QCOMPARE(dialog.Rule().spareHundredths, rule.spareHundredths);
        // Kept for the next time, and the next list starts from them.
        QCOMPARE(RememberedPackRule().perPack, rule.perPack);
        QCOMPARE(RememberedPackRule().spareHundredths, rule.spareHundredths);
        // The first dialog is still open here, so the settings must be kept as soon as they are
        // typed, not when it closes. This one is not shown: its table is filled on construction.
        const ColoursUsedDialog next(Document(4, false));
        QCOMPARE(PacksShown(next), PacksShown(dialog));
    }

    void rememberedSettingsComeBack() {
        QSettings& kept = ProgramSettings();
        kept.setValue(QStringLiteral("shopping/beadsPerPack"), 250);
        kept.setValue(QStringLiteral("shopping/sparePercent"), QStringLiteral("12.5"));
        ColoursUsedDialog dialog(Document(4, false));
        QCOMPARE(dialog.spnBeadsPerPack()->value(), 250);
        // The text includes the box's suffix, and shows no needless zeros after the decimal: 12.5,
        // not 12.50.
        QCOMPARE(dialog.spnSpare()->text(), QStringLiteral("12.5 %"));
        // 256 cells and 12.5 % are 288 beads: two packs of 250.
        QCOMPARE(PacksShown(dialog), QStringList({"2", "2", "2", "2", "8"}));
    }

    void aRememberedValueThatIsNoneOfTheBoxesGivesItsDefault_data() {
        QTest::addColumn<QString>("perPack");
        QTest::addColumn<QString>("spare");
        QTest::newRow("words") << "many"
                               << "ten";
        QTest::newRow("zero and over a hundred") << "0"
                                                 << "100.5";
        QTest::newRow("below zero") << "-5"
                                    << "-1";
        // Spares are counted in hundredths of a percent, so a third decimal has no place: 1.125 %
        // would be 112.5 hundredths.
        QTest::newRow("too many beads, three decimals") << "1000001"
                                                        << "1.125";
        QTest::newRow("a fraction of a bead, a percent sign") << "2.5"
                                                              << "10%";
        QTest::newRow("empty") << ""
                               << "";
    }
    void aRememberedValueThatIsNoneOfTheBoxesGivesItsDefault() {
        QFETCH(QString, perPack);
        QFETCH(QString, spare);
        QSettings& kept = ProgramSettings();
        // Written straight to the settings, because the boxes themselves would not let such values
        // through.
        kept.setValue(QStringLiteral("shopping/beadsPerPack"), perPack);
        kept.setValue(QStringLiteral("shopping/sparePercent"), spare);
        const ColoursUsedDialog dialog(Document(4, false));
        QCOMPARE(dialog.spnBeadsPerPack()->value(), 1000);
        QCOMPARE(dialog.spnSpare()->text(), QStringLiteral("10 %"));
        QCOMPARE(PacksShown(dialog), QStringList({"1", "1", "1", "1", "4"}));
    }

    // Letters where a number belongs are not taken, and an emptied box goes back to its number: the
    // packs and what is kept stay as they were.
    void textThatIsNoNumberChangesNothing_data() {
        // The box's object name, by which findChild() looks it up below; renaming the widget
        // breaks the lookup.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("beads per pack, a word") << "spnBeadsPerPack"
                                                << "many";
        QTest::newRow("beads per pack, below one") << "spnBeadsPerPack"
                                                   << "0";
        QTest::newRow("beads per pack, emptied") << "spnBeadsPerPack"
                                                 << "";
        QTest::newRow("spare, a word") << "spnSpare"
                                       << "ten";
        QTest::newRow("spare, emptied") << "spnSpare"
                                        << "";
    }
    void textThatIsNoNumberChangesNothing() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        // Set away from the default of 1000, so that a box falling back to its default is told
        // apart from one returning to its last number.
        ProgramSettings().setValue(QStringLiteral("shopping/beadsPerPack"), 100);
        ColoursUsedDialog dialog(Document(4, false));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* spin = dialog.findChild<QAbstractSpinBox*>(box);
        QVERIFY(spin != nullptr);
        TypeInto(spin, text);
        dialog.Table()->setFocus(); // the box given up with nothing in it
        QCOMPARE(dialog.spnBeadsPerPack()->value(), 100);
        QCOMPARE(dialog.spnSpare()->text(), QStringLiteral("10 %"));
        QCOMPARE(PacksShown(dialog), QStringList({"3", "3", "3", "3", "12"}));
        QCOMPARE(ProgramSettings().value(QStringLiteral("shopping/beadsPerPack")).toInt(), 100);
        // The spare was never validly changed, so it must not be written merely because the dialog
        // opened or the box lost its focus.
        QVERIFY(!ProgramSettings().contains(QStringLiteral("shopping/sparePercent")));
    }

    // From packs set to other than their defaults, by the button and by Ctrl+C.
    void theListGoesToTheClipboardAsText() {
        ProgramSettings().setValue(QStringLiteral("shopping/beadsPerPack"), 300);
        ColoursUsedDialog dialog(Document(3, true));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TypeInto(dialog.spnSpare(), QStringLiteral("0.5"));
        // 342, 341 and 341 cells, half a percent over, in packs of 300.
        const QString expected = QStringLiteral("Palette 6/16\n"
                                                "Number\tColour\tName\tCells\tPacks of 300, 0.5 % spare\n"
                                                "1\t%1\tCrimson, a long name for a colour\t342\t2\n"
                                                "2\t%2\tMoss\t341\t2\n"
                                                "3\t%3\t\t341\t2\n"
                                                "Total\t\t\t1024\t6\n")
                                     .arg(Hex(1), Hex(2), Hex(3));
        // Emptied before each way of copying, so the text found afterwards can only come from that
        // click or key press.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(dialog.cmdCopyList(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QVERIFY(dialog.lblListNote()->isVisible());

        QGuiApplication::clipboard()->clear();
        QApplication::setActiveWindow(&dialog);
        // Focus has to leave the spare box, where Ctrl+C would copy the box's own text rather than
        // the list.
        dialog.Table()->setFocus();
        QTest::keyClick(dialog.Table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    // Built-in palettes have no names: no name column.
    void aBuiltInPalettesListHasNoNames() {
        const ColoursUsedDialog dialog(Document(2, false));
        // Without names the column is left out altogether, not left blank: the total line has two
        // tabs before 1024, where a named list has three.
        QCOMPARE(dialog.ListText(), QStringLiteral("Palette 6/16\n"
                                                   "Number\tColour\tCells\tPacks of 1000, 10 % spare\n"
                                                   "1\t%1\t512\t1\n"
                                                   "2\t%2\t512\t1\n"
                                                   "Total\t\t1024\t2\n")
                                        .arg(Hex(1), Hex(2)));
    }

    // Saved where the save dialog says, with a name that holds a comma and quotes.
    void theListSavesAsCsv() {
        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("beads.csv"));
        // The test keeps its own hold on the platform, so that it can read the recorded requests
        // after the dialog has used it.
        auto platform = testing::ChoosingFile(file.toStdString());
        ChartDocument document = Document(3, true);
        document.colourNames[0] = "Red, \"cherry\"";
        ColoursUsedDialog dialog(document, nullptr,
                                 [platform](QWidget*) { return std::make_unique<CdlgEx>(platform); });
        QTest::mouseClick(dialog.cmdSaveList(), Qt::LeftButton);
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
        // Fields with a comma or quotes are quoted and inner quotes doubled, which applies to the
        // packs heading too. Unlike the clipboard's text, the file has no palette line and ends
        // its lines with CR LF.
        const QString expected = QStringLiteral("Number,Colour,Name,Cells,\"Packs of 1000, 10 % spare\"\r\n"
                                                "1,%1,\"Red, \"\"cherry\"\"\",342,1\r\n"
                                                "2,%2,Moss,341,1\r\n"
                                                "3,%3,,341,1\r\n"
                                                "Total,,,1024,3\r\n")
                                     .arg(Hex(1), Hex(2), Hex(3));
        QCOMPARE(ReadAll(file), expected.toUtf8());
        QCOMPARE(dialog.lblListNote()->text(), QStringLiteral("List saved to %1").arg(file));
        QCOMPARE(platform->fileRecords.size(), std::size_t{1});
        const OpenFileName& record = platform->fileRecords.back();
        static constexpr char kFilter[] = "CSV files\0*.csv\0All files\0*.*\0\0";
        // The filter is pairs of texts split by zero bytes and closed by two, so its length is
        // given outright. Taking one off sizeof drops only the literal's own terminator and keeps
        // the two written.
        QCOMPARE(QByteArray::fromStdString(record.lpstrFilter), QByteArray(kFilter, sizeof kFilter - 1));
        QCOMPARE(record.lpstrDefExt, std::string("csv"));
        QVERIFY((record.Flags & 0x2) != 0); // replacing a file is confirmed first

        // The next save starts at the file saved last.
        QTest::mouseClick(dialog.cmdSaveList(), Qt::LeftButton);
        QCOMPARE(QByteArray::fromStdString(platform->fileRecords.back().lpstrInitialDir)
                     .left(folder.path().size()),
                 folder.path().toUtf8());
        // The zero byte after the name is part of the comparison, so a longer name that merely
        // begins with this one does not pass.
        QVERIFY(platform->fileRecords.back().lpstrFile.starts_with(file.toStdString() + '\0'));
    }

    void aCancelledSaveWritesNothing() {
        const QTemporaryDir folder;
        ProgramSettings().setValue(QStringLiteral("shopping/listFile"),
                                   folder.filePath(QStringLiteral("a.csv")));
        auto platform = std::make_shared<testing::RecordingDialogPlatform>(); // answers as cancelled
        ColoursUsedDialog dialog(Document(3, false), nullptr,
                                 [platform](QWidget*) { return std::make_unique<CdlgEx>(platform); });
        QTest::mouseClick(dialog.cmdSaveList(), Qt::LeftButton);
        // Shows that the file dialog was really asked for; otherwise a button that does nothing
        // would pass the checks below.
        QCOMPARE(platform->fileRecords.size(), std::size_t{1});
        QVERIFY(messages_.isEmpty());
        // Hidden files are listed too, so that a temporary file left behind is noticed.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // isHidden() and not isVisible(), because this dialog is never shown and its children
        // would count as not visible in any case.
        QVERIFY(dialog.lblListNote()->isHidden());
    }

    // A disk that takes only part of the list: the user is told why, and the list saved before stays.
    void aFailedSaveIsToldAndKeepsTheOldFile() {
        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("beads.csv"));
        const QByteArray old = "Number,Colour,Cells\r\n1,#ffffff,1024\r\n";
        {
            // The inner block closes the file, and so flushes the old list to disk, before the
            // dialog tries to replace it.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(old);
        }
        ColoursUsedDialog dialog(Document(15, true));
        {
            // Caps file size at 100 bytes, which fifteen rows overrun, so the write starts and
            // then fails partway. The limit is kept to this block so that it covers the save
            // alone.
            const fixtures::ResourceLimit limit(RLIMIT_FSIZE, 100);
            QVERIFY(!dialog.SaveListTo(file));
        }
        QCOMPARE(titles_, QStringList{QStringLiteral("List not saved")});
        QCOMPARE(messages_, QStringList{QStringLiteral("Could not write %1: File too large.").arg(file)});
        QCOMPARE(ReadAll(file), old);
        // The old file must be the only one there: a partly written copy may not stay beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"beads.csv"});
        QVERIFY(dialog.lblListNote()->isHidden());
        // init() cleared the remembered file, so an empty answer shows that a failed save does not
        // become the next one's starting point.
        QVERIFY(RememberedListFile().isEmpty());
    }

private:
    // Belongs to the test object, so the settings folder lasts through all of its tests and is
    // removed after the last.
    QTemporaryDir config_;
    QStringList titles_;
    QStringList messages_;
    // Declared after the two lists, so it is destroyed before them and its handler cannot append
    // to a list already gone. Each message adds one entry to both, which keeps titles and texts in
    // step.
    ScopedUserMessageHandler recorder_{[this](QWidget*, const QString& title, const QString& text) {
        titles_ << title;
        messages_ << text;
    }};
};

QTEST_MAIN(ColoursUsedDialogTest)
#include "colours_used_dialog_test.moc"
