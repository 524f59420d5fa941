/*
 * Shows how many cells each colour of a chart takes and how many packs to buy for them, and gives
 * the same list out as text or CSV. The constructor fills a table with a row for each colour used
 * and a total row, leaving the packs to ShowPacks, which works them out from the two boxes below
 * the table. A change in a box goes through RuleChanged, which stores the new rule and fills the
 * packs again. Copying and saving don't read the table: ListHeaders and ListRows build the list
 * anew from the document and the boxes, and ListText or ListCsv joins it up.
 */
#include "chart/colours_used_dialog.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/file_output.hpp"
#include "base/mnemonics.hpp"
#include "base/qt_colour.hpp"
#include "base/start_folders.hpp"
#include "base/user_message.hpp"
#include "chart/chart_rules.hpp"
#include "chart/pack_settings.hpp"
#include "chart/shopping_list.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "dialogs/dialog_errors.hpp"
#include "dialogs/qt_dialog_platform.hpp"

namespace quilvane {

namespace {
// Save dialog options: confirm replacing a file, hide the read-only box, the folder must exist.
constexpr std::int32_t kOverwritePrompt = 0x2;
constexpr std::int32_t kHideReadOnly = 0x4;
constexpr std::int32_t kPathMustExist = 0x800;
constexpr int kLongestFileName = 255; // what the wrapper's file buffer holds

// Enabled is the only flag, so a cell can be neither selected nor edited yet isn't drawn greyed
// out.
QTableWidgetItem* Item(const QString& text, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// A percentage shown as it is typed, "10 %" or "12.5 %", not "10.00 %".
class PercentSpinBox final : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // The shortest form has just the digits needed to read the same number back, and the box's own
    // locale gives the decimal sign it also reads.
    [[nodiscard]] QString textFromValue(double value) const override {
        return locale().toString(value, 'f', QLocale::FloatingPointShortest);
    }
};

// The strings are UTF-8, which the list writers work in and ListText turns back into a QString.
std::vector<std::string> ToStrings(const QStringList& fields) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(fields.size()));
    for (const QString& field : fields) {
        out.push_back(field.toStdString());
    }
    return out;
}
} // namespace

// The order of the steps matters: the table's items and both boxes must exist before ShowPacks,
// the packs must be in place before the columns are measured, and the boxes are connected at the
// end.
ColoursUsedDialog::ColoursUsedDialog(const ChartDocument& document, QWidget* parent,
                                     FileDialogMaker fileDialog)
    : QDialog(parent), document_(document), fileDialog_(std::move(fileDialog)) {
    setObjectName(QStringLiteral("dlgColoursUsed"));
    setWindowTitle(tr("Colours used"));
    setAccessibleDescription(tr("Each colour of the chart with its number and how many cells it takes"));
    const ColourCounts& counts = document.counts;
    const bool named = HasColourNames(document);

    palette_ = new QLabel(QString::fromStdString(ChartPaletteTitle(document)), this);
    palette_->setObjectName(QStringLiteral("lblPalette"));

    QStringList headers{tr("Colour"), tr("Number")};
    if (named) {
        headers << tr("Name");
    }
    headers << tr("Cells");
    // Taken while Cells is the last header, so it allows for the optional Name: with names Cells
    // is column 3 and Packs 4, without them 2 and 3.
    const int countColumn = static_cast<int>(headers.size()) - 1;
    headers << tr("Packs");
    packsColumn_ = countColumn + 1;
    // The row beyond the colours is for the total.
    table_ =
        new QTableWidget(static_cast<int>(counts.used.size()) + 1, static_cast<int>(headers.size()), this);
    table_->setObjectName(QStringLiteral("tblColoursUsed"));
    table_->setAccessibleName(windowTitle());
    table_->setHorizontalHeaderLabels(headers);
    table_->horizontalHeaderItem(packsColumn_)
        ->setToolTip(tr("Packs to buy: the cells and the spare margin, rounded up to whole packs"));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    int row = 0;
    for (const ColourCount& count : counts.used) {
        // The legend is indexed by the colour's number itself, but the names below start at colour
        // 1: colour 3 takes legend[3] and colourNames[2]. With names, a colour counted here must
        // therefore be at least 1.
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
        // An empty item for now: ShowPacks sets the text of the item it finds, and a cell never
        // given one has a null item.
        table_->setItem(row, packsColumn_, Item(QString()));
        ++row;
    }
    table_->setItem(row, 0, Item(tr("Total"), Qt::AlignLeft | Qt::AlignVCenter));
    table_->setItem(row, countColumn, Item(QString::number(counts.total)));
    table_->setItem(row, packsColumn_, Item(QString()));

    const PackRule rule = RememberedPackRule();
    perPack_ = new QSpinBox(this);
    perPack_->setObjectName(QStringLiteral("spnBeadsPerPack"));
    perPack_->setRange(1, kMostBeadsPerPack);
    perPack_->setValue(rule.perPack);
    perPack_->setToolTip(
        tr("How many beads a pack holds: a whole number from 1 to %1").arg(kMostBeadsPerPack));
    spare_ = new PercentSpinBox(this);
    spare_->setObjectName(QStringLiteral("spnSpare"));
    spare_->setDecimals(2);
    spare_->setRange(0.0, kMostSpareHundredths / 100.0);
    spare_->setSuffix(QStringLiteral(" %"));
    // The rule holds the spare in hundredths of a percent, so 1250 shows as 12.5; Rule turns it
    // back.
    spare_->setValue(rule.spareHundredths / 100.0);
    spare_->setToolTip(
        tr("Beads to buy over the cells counted, for the ones that go astray: 0 to 100 percent"));
    // Needs both boxes set, as Rule reads them, and comes before the columns are sized so that the
    // pack numbers count towards the width.
    ShowPacks();

    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Tall enough for every row, the total included, without scrolling: the rows' own heights, as the
    // font and the screen's scale make them.
    int rowsHeight = 0;
    for (int r = 0; r < table_->rowCount(); ++r) {
        rowsHeight += table_->rowHeight(r);
    }
    // The minimum is for the whole widget, so the header and the frame's top and bottom edges are
    // added to the rows.
    table_->setMinimumHeight(rowsHeight + table_->horizontalHeader()->sizeHint().height() +
                             2 * table_->frameWidth());
    // With room for every row a bar has nothing to scroll, and it would take width from the
    // columns.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // And wide enough for every column, a long colour name included.
    int columnsWidth = 0;
    for (int c = 0; c < table_->columnCount(); ++c) {
        columnsWidth += table_->columnWidth(c);
    }
    table_->setMinimumWidth(columnsWidth + 2 * table_->frameWidth());
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so pressing it arrives as this signal.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in a box takes the number typed; only Escape or Close closes the list.
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    copy_ = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    copy_->setObjectName(QStringLiteral("cmdCopyList"));
    copy_->setToolTip(tr("Puts the list on the clipboard as text, its columns apart by tabs (Ctrl+C)"));
    copy_->setAutoDefault(false);
    save_ = buttons->addButton(tr("&Save as CSV…"), QDialogButtonBox::ActionRole);
    save_->setObjectName(QStringLiteral("cmdSaveList"));
    save_->setToolTip(tr("Saves the list as a CSV file, which spreadsheets open"));
    save_->setAutoDefault(false);
    GiveMnemonics(*buttons);
    connect(copy_, &QPushButton::clicked, this, &ColoursUsedDialog::CopyList);
    connect(save_, &QPushButton::clicked, this, &ColoursUsedDialog::SaveList);
    auto* copyKeys = new QShortcut(QKeySequence::Copy, this);
    connect(copyKeys, &QShortcut::activated, this, &ColoursUsedDialog::CopyList);

    auto* column = new QVBoxLayout(this);
    column->addWidget(palette_);
    column->addWidget(table_);
    // The total leaves out the cells switched off, so what is missing from the full grid is their
    // number; with none off there is no line.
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

    auto* packs = new QHBoxLayout;
    auto* perPackLabel = new QLabel(tr("&Beads per pack:"), this);
    perPackLabel->setBuddy(perPack_);
    auto* spareLabel = new QLabel(tr("S&pare:"), this);
    spareLabel->setBuddy(spare_);
    packs->addWidget(perPackLabel);
    packs->addWidget(perPack_);
    packs->addSpacing(12);
    packs->addWidget(spareLabel);
    packs->addWidget(spare_);
    packs->addStretch(1);
    column->addLayout(packs);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblListNote"));
    note_->setWordWrap(true);
    // Stays hidden until Note first has something to say.
    note_->hide();
    column->addWidget(note_);
    column->addWidget(buttons);
    // Measured while the note is hidden, so the starting height leaves no gap for it.
    resize(std::max(260, sizeHint().width()), sizeHint().height());

    // Connected last, so setting the remembered values above does not write them back.
    shown_ = rule;
    connect(perPack_, &QSpinBox::valueChanged, this, &ColoursUsedDialog::RuleChanged);
    connect(spare_, &QDoubleSpinBox::valueChanged, this, &ColoursUsedDialog::RuleChanged);
}

// Runs for either box, and also while a number is being typed, since the boxes keep Qt's default
// of reporting each valid value on the way. Each such value that differs from the rule shown is
// remembered and shown at once.
void ColoursUsedDialog::RuleChanged() {
    // A box that only went back to its number (an emptied box left) changes nothing.
    const PackRule rule = Rule();
    if (rule.perPack == shown_.perPack && rule.spareHundredths == shown_.spareHundredths) {
        return;
    }
    shown_ = rule;
    RememberPackRule(rule);
    ShowPacks();
}

// Rounded rather than cut off, because a decimal fraction is seldom exact in binary: 0.29 times
// 100 comes to just under 29 and would be cut to 28. The clamp keeps the result within the rule's
// range.
PackRule ColoursUsedDialog::Rule() const {
    return PackRule{perPack_->value(), std::clamp(qRound(spare_->value() * 100.0), 0, kMostSpareHundredths)};
}

// Goes by position: the shopping list's items must come in the order and number of the colours in
// the table, since the row after the last item is taken as the total's. It touches only the packs
// column, as the cell counts don't depend on the rule.
void ColoursUsedDialog::ShowPacks() {
    const ShoppingList list = MakeShoppingList(document_, Rule());
    int row = 0;
    for (const ShoppingItem& item : list.items) {
        table_->item(row++, packsColumn_)->setText(QString::number(item.packs));
    }
    table_->item(row, packsColumn_)->setText(QString::number(list.totalPacks));
}

// Number leads here, where the table starts with the colour swatch. The last header carries the
// rule, so a list read later still tells what its packs were worked out for: 1000 beads and 1250
// hundredths give "Packs of 1000, 12.5 % spare" in an English locale.
QStringList ColoursUsedDialog::ListHeaders() const {
    const PackRule rule = Rule();
    QStringList headers{tr("Number"), tr("Colour")};
    if (HasColourNames(document_)) {
        headers << tr("Name");
    }
    headers << tr("Cells")
            << tr("Packs of %1, %2 % spare")
                   .arg(rule.perPack)
                   .arg(locale().toString(rule.spareHundredths / 100.0, 'f', QLocale::FloatingPointShortest));
    return headers;
}

// Each row must have as many fields as ListHeaders gives: four, or five with names. The names are
// decided by `list.named` here and by HasColourNames there, so the two have to agree.
std::vector<QStringList> ColoursUsedDialog::ListRows() const {
    const ShoppingList list = MakeShoppingList(document_, Rule());
    std::vector<QStringList> rows;
    for (const ShoppingItem& item : list.items) {
        // A swatch can't go into text, so the colour is written as its #rrggbb value.
        QStringList row{QString::number(item.number), ToQColor(item.colour).name()};
        if (list.named) {
            row << QString::fromStdString(item.name);
        }
        row << QString::number(item.cells) << QString::number(item.packs);
        rows.push_back(row);
    }
    // Blank fields stand under Colour and Name, to keep the totals below Cells and Packs.
    QStringList total{tr("Total"), QString()};
    if (list.named) {
        total << QString();
    }
    total << QString::number(list.totalCells) << QString::number(list.totalPacks);
    rows.push_back(total);
    return rows;
}

// The palette's title comes first as a line of its own, then the headers and the rows.
QString ColoursUsedDialog::ListText() const {
    std::string text = TabSeparatedLine({ChartPaletteTitle(document_)});
    text += TabSeparatedLine(ToStrings(ListHeaders()));
    for (const QStringList& row : ListRows()) {
        text += TabSeparatedLine(ToStrings(row));
    }
    return QString::fromStdString(text);
}

// Leaves out the palette's title that ListText starts with, so the first record is the headers and
// a spreadsheet gets the same number of columns throughout.
QByteArray ColoursUsedDialog::ListCsv() const {
    std::string csv = CsvRecord(ToStrings(ListHeaders()));
    for (const QStringList& row : ListRows()) {
        csv += CsvRecord(ToStrings(row));
    }
    return QByteArray::fromStdString(csv);
}

// Serves both the button and the copy keys. The text is made at this moment, so a pack rule
// changed afterwards doesn't alter what was copied.
void ColoursUsedDialog::CopyList() {
    QGuiApplication::clipboard()->setText(ListText());
    Note(tr("The list is on the clipboard."));
}

void ColoursUsedDialog::SaveList() {
    // A maker handed to the constructor supplies the dialog; without one it is Qt's. Either way it
    // belongs to this call and goes when the call ends.
    const std::unique_ptr<CdlgEx> dialog = fileDialog_ ? fileDialog_(this) : MakeQtDialog(this);
    // Goes with the catch below: a cancelled dialog arrives there as DialogCancelled, and nothing
    // is written or remembered.
    dialog->CancelError(true);
    dialog->DialogTitle(ToU16String(tr("Save the list of colours as")));
    dialog->Filter(ToU16String(tr("CSV files|*.csv|All files|*.*")));
    // Filters count from 1, so this picks the CSV pair.
    dialog->FilterIndex(1);
    dialog->DefaultExt(u"csv");
    dialog->flags(kOverwritePrompt | kHideReadOnly | kPathMustExist);
    // The list saved last leads the dialog to its folder; else it starts where designs were last.
    const QString last = RememberedListFile();
    const std::u16string previous = ToU16String(last);
    // A remembered path longer than the file buffer holds is treated like none: one of 300
    // characters opens the designs' folder with the plain name instead.
    if (!last.isEmpty() && previous.size() <= kLongestFileName) {
        dialog->InitDir(ToU16String(QFileInfo(last).path()));
        dialog->FileName(previous);
    } else {
        dialog->InitDir(ToU16String(DialogStartFolder(FileKind::Design)));
        dialog->FileName(u"colours.csv");
    }
    try {
        dialog->ShowSave();
    } catch (const DialogCancelled&) {
        return;
    }
    // An empty name counts as nothing chosen.
    if (const QString path = ToQString(dialog->FileName()); !path.isEmpty()) {
        SaveListTo(path);
    }
}

// WriteFileWhole answers with the reason it failed, or an empty text when it succeeded. The path
// is remembered only after a successful write, so a failed one doesn't change where the next save
// starts.
bool ColoursUsedDialog::SaveListTo(const QString& path) {
    if (const QString reason = WriteFileWhole(path, ListCsv()); !reason.isEmpty()) {
        // Both texts go in through one arg call, so a "%2" that happens to be in the path isn't
        // taken for the place of the reason.
        ShowUserMessage(this, tr("List not saved"), tr("Could not write %1: %2.").arg(path, reason));
        return false;
    }
    RememberListFile(path);
    Note(tr("List saved to %1").arg(path));
    return true;
}

// A new text replaces the one before, and nothing here hides the label again, so the last message
// stays until the dialog closes or another comes.
void ColoursUsedDialog::Note(const QString& text) {
    note_->setText(text);
    note_->show();
}

} // namespace quilvane
