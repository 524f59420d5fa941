#include "chart/colours_used_dialog.hpp"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/mnemonics.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_rules.hpp"

namespace quilvane {

namespace {
QTableWidgetItem* Item(const QString& text, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}
} // namespace

ColoursUsedDialog::ColoursUsedDialog(const ChartDocument& document, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgColoursUsed"));
    setWindowTitle(tr("Colours used"));
    const ColourCounts& counts = document.counts;
    const bool named = std::any_of(document.colourNames.begin(), document.colourNames.end(),
                                   [](const std::string& name) { return !name.empty(); });

    palette_ = new QLabel(QString::fromStdString(ChartPaletteTitle(document)), this);
    palette_->setObjectName(QStringLiteral("lblPalette"));

    QStringList headers{tr("Colour"), tr("Number")};
    if (named) {
        headers << tr("Name");
    }
    headers << tr("Cells");
    const int countColumn = static_cast<int>(headers.size()) - 1;
    table_ =
        new QTableWidget(static_cast<int>(counts.used.size()) + 1, static_cast<int>(headers.size()), this);
    table_->setObjectName(QStringLiteral("tblColoursUsed"));
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    int row = 0;
    for (const ColourCount& count : counts.used) {
        const Color colour = document.layout.legend[static_cast<std::size_t>(count.colour)].background;
        QTableWidgetItem* swatch = Item(QString());
        swatch->setBackground(ToQColor(colour));
        swatch->setToolTip(QString::fromStdString(ChannelText(colour)));
        table_->setItem(row, 0, swatch);
        table_->setItem(row, 1, Item(QString::number(count.colour)));
        if (named) {
            table_->setItem(
                row, 2,
                Item(QString::fromStdString(document.colourNames[static_cast<std::size_t>(count.colour - 1)]),
                     Qt::AlignLeft | Qt::AlignVCenter));
        }
        table_->setItem(row, countColumn, Item(QString::number(count.cells)));
        ++row;
    }
    table_->setItem(row, 0, Item(tr("Total"), Qt::AlignLeft | Qt::AlignVCenter));
    table_->setItem(row, countColumn, Item(QString::number(counts.total)));
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Tall enough for every row, the total included, without scrolling: the rows' own heights, as the
    // font and the screen's scale make them.
    int rowsHeight = 0;
    for (int r = 0; r < table_->rowCount(); ++r) {
        rowsHeight += table_->rowHeight(r);
    }
    table_->setMinimumHeight(rowsHeight + table_->horizontalHeader()->sizeHint().height() +
                             2 * table_->frameWidth());
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // And wide enough for every column, a long colour name included.
    int columnsWidth = 0;
    for (int c = 0; c < table_->columnCount(); ++c) {
        columnsWidth += table_->columnWidth(c);
    }
    table_->setMinimumWidth(columnsWidth + 2 * table_->frameWidth());
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    GiveMnemonics(*buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(palette_);
    column->addWidget(table_);
    if (const int off = kGridCells - counts.total; off > 0) {
        auto* note = new QLabel(tr("Switched off: %1").arg(QString::fromStdString(CellCountText(off))), this);
        note->setObjectName(QStringLiteral("lblSwitchedOff"));
        column->addWidget(note);
    }
    // Every colour counts here, switched off or not: single cells no neighbour shares a colour with.
    auto* isolated = new QLabel(tr("Isolated cells: %1").arg(counts.isolated), this);
    isolated->setObjectName(QStringLiteral("lblIsolated"));
    isolated->setToolTip(tr("Cells none of whose neighbours above, below, left or right has "
                            "their colour; \"Tidy isolated cells\" in Design View changes them "
                            "to their neighbours' colour."));
    column->addWidget(isolated);
    column->addWidget(buttons);
    resize(std::max(260, sizeHint().width()), sizeHint().height());
}

} // namespace quilvane
