#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "chart/colours_used_dialog.hpp"
#include "grid_fixtures.hpp"

using namespace quilvane;

namespace {
// A design using the first `colours` colours of palette 6, row by row, some named.
ChartDocument Document(int colours, bool named) {
    ColourGrid grid;
    for (int r = 1; r <= kGridSide; ++r) {
        for (int c = 1; c <= kGridSide; ++c) {
            grid.Set(r, c, (CellIndex(r, c) - 1) % colours + 1);
        }
    }
    PaletteTable palettes;
    FillBuiltInPalettes(palettes);
    ChartDocument document = MakeChartDocument(grid, 6, palettes, false, true, fixtures::AllOn());
    if (named) {
        document.colourNames[0] = "Crimson, a long name for a colour";
        document.colourNames[1] = "Moss";
    }
    return document;
}
} // namespace

// Run at the screen's own scale and again at twice it (the test is registered both ways).
class ColoursUsedDialogTest : public QObject {
    Q_OBJECT
private slots:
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
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QTableWidget* table = dialog.Table();
        QCOMPARE(table->rowCount(), colours + 1);
        const int total = table->rowCount() - 1;
        QCOMPARE(table->item(total, 0)->text(), QStringLiteral("Total"));
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        const QRect last = table->visualItemRect(table->item(total, 0));
        QVERIFY2(table->viewport()->rect().contains(last),
                 qPrintable(QStringLiteral("the total row at %1..%2 of a view %3 high")
                                .arg(last.top())
                                .arg(last.bottom())
                                .arg(table->viewport()->height())));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(ColoursUsedDialogTest)
#include "colours_used_dialog_test.moc"
