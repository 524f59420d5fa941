/*
 * Builds the form that sets how a chart is laid on paper and turns its boxes back into settings.
 * The constructor fills the boxes from the request's last settings and then calls Validate, which
 * also runs on each change that can alter the sheet count. Validate and Settings read pitch and
 * board through the same readers, so OK is enabled just when Settings has a value to give. A
 * printer's paper in the request means page_ and dpi_ are never made, so Paper and Settings test
 * for it before touching them.
 */
#include "chart/export_options_dialog.hpp"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "base/mnemonics.hpp"

namespace quilvane {

namespace {
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

// Drops the reading's problem text. Validate calls ReadPitch itself because it shows that text.
std::optional<double> ParsePitch(const QString& text) {
    return ReadPitch(text.toStdString()).mm;
}

ExportOptionsDialog::ExportOptionsDialog(const ChartOptionsRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("dlgExportOptions"));
    setWindowTitle(tr("Chart options"));
    setAccessibleDescription(
        tr("How the chart is laid on paper: the cells' pitch, the sheets and the paper"));
    const ChartExportSettings& initial = request.last;

    pitch_ = new QComboBox(this);
    pitch_->setObjectName(QStringLiteral("cboPitch"));
    pitch_->setEditable(true);
    pitch_->setInsertPolicy(QComboBox::NoInsert);
    for (const double offered : kOfferedPitchesMm) {
        pitch_->addItem(Q(FormatMm(offered)) + QStringLiteral(" mm"));
    }
    // The box's own current item follows the shown pitch (none when it is not an offered one): Enter
    // in the box would otherwise put back the item's text in place of the shown one.
    const QString shownPitch = Q(FormatMm(initial.pitchMm)) + QStringLiteral(" mm");
    pitch_->setCurrentIndex(pitch_->findText(shownPitch));
    // Must follow setCurrentIndex, which writes the item's text into the edit field, or clears the
    // field when findText gave -1.
    pitch_->setEditText(shownPitch);
    pitch_->setToolTip(tr("Centre-to-centre distance of the cells on paper, as on a pegboard"));

    orientation_ = new QComboBox(this);
    orientation_->setObjectName(QStringLiteral("cboOrientation"));
    orientation_->addItem(tr("Fewest sheets"), static_cast<int>(SheetOrientation::Auto));
    orientation_->addItem(tr("Portrait"), static_cast<int>(SheetOrientation::Portrait));
    orientation_->addItem(tr("Landscape"), static_cast<int>(SheetOrientation::Landscape));
    // Found by the enum kept as item data, so neither the items' order nor their translated texts
    // matter here or in Settings.
    orientation_->setCurrentIndex(orientation_->findData(static_cast<int>(initial.orientation)));

    auto* form = new QFormLayout(this);
    form->addRow(tr("Cell &pitch:"), pitch_);
    form->addRow(tr("&Sheets:"), orientation_);
    if (request.printerPaper) {
        auto* paper =
            new QLabel(tr("%1, as set up for the printer").arg(Q(request.printerPaper->name)), this);
        paper->setObjectName(QStringLiteral("lblPaper"));
        form->addRow(tr("Paper:"), paper); // no control to reach
    } else {
        page_ = new QComboBox(this);
        page_->setObjectName(QStringLiteral("cboPage"));
        page_->addItem(QStringLiteral("A4"));
        page_->addItem(tr("Letter"));
        // Papers are told apart by name, and one that is not Letter shows as A4. Paper() relies on
        // Letter being at index 1.
        page_->setCurrentIndex(initial.page.name == LetterPage().name ? 1 : 0);
        dpi_ = new QSpinBox(this);
        dpi_->setObjectName(QStringLiteral("spnDpi"));
        // The range goes in before the value: a new spin box stops at 99, so a value such as 300
        // set first would be cut to 99.
        dpi_->setRange(kSmallestDpi, kLargestDpi);
        dpi_->setSuffix(QStringLiteral(" dpi"));
        dpi_->setValue(initial.dpi);
        form->addRow(tr("P&aper:"), page_);
        form->addRow(tr("PNG &resolution:"), dpi_);
        // Connected here because page_ is null when printing. The resolution has no such
        // connection, as it plays no part in the sheet count.
        connect(page_, &QComboBox::currentIndexChanged, this, &ExportOptionsDialog::Validate);
    }
    // Neither this box nor the marks below are connected to Validate: they change how cells are
    // drawn, not the options the sheets are counted from.
    mirror_ = new QCheckBox(tr("&Mirrored, to work from the back"), this);
    mirror_->setObjectName(QStringLiteral("chkMirror"));
    mirror_->setToolTip(tr("Columns flipped, for ironing or taping from the back of the board"));
    mirror_->setChecked(initial.mirrored);
    form->addRow(QString(), mirror_);
    marks_ = new QComboBox(this);
    marks_->setObjectName(QStringLiteral("cboMarks"));
    marks_->addItem(tr("Numbers"), static_cast<int>(ChartMarks::Numbers));
    marks_->addItem(tr("Symbols"), static_cast<int>(ChartMarks::Symbols));
    marks_->addItem(tr("Numbers and symbols"), static_cast<int>(ChartMarks::Both));
    marks_->setCurrentIndex(marks_->findData(static_cast<int>(initial.marks)));
    marks_->setToolTip(tr("A shape for each colour, the same on every sheet, tells the colours apart "
                          "without reading numbers"));
    form->addRow(tr("Cells s&how:"), marks_);
    // Has to run before the first Validate, which reads boards_ and overlap_ without testing for
    // null.
    AddBoardRows(*form, initial);
    sheets_ = new QLabel(this);
    sheets_->setObjectName(QStringLiteral("lblSheets"));
    sheets_->setWordWrap(true);
    // Room for the longest message from the start, so the dialog never has to grow while typing.
    sheets_->setMinimumHeight(4 * sheets_->fontMetrics().lineSpacing());
    setMinimumWidth(440);
    form->addRow(sheets_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons_);
    GiveMnemonics(*buttons_);
    // OK goes through AcceptTyped rather than straight to accept, so the values are read once more
    // before the dialog closes.
    connect(buttons_, &QDialogButtonBox::accepted, this, &ExportOptionsDialog::AcceptTyped);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pitch_, &QComboBox::editTextChanged, this, &ExportOptionsDialog::Validate);
    connect(orientation_, &QComboBox::currentIndexChanged, this, &ExportOptionsDialog::Validate);
    // Enter in the pitch box takes the typed pitch when it is one, as OK does.
    connect(pitch_->lineEdit(), &QLineEdit::returnPressed, this, &ExportOptionsDialog::AcceptTyped);
    // Each box is connected only after it is filled, so this is the first run of Validate, with
    // sheets_ and buttons_ already made.
    Validate();
    // The pitch starts selected, so typing a new one replaces it.
    pitch_->setFocus();
    pitch_->lineEdit()->selectAll();
}

// Boards and overlap: rows of their own under the others, left at none unless chosen.
void ExportOptionsDialog::AddBoardRows(QFormLayout& form, const ChartExportSettings& initial) {
    boards_ = new QComboBox(this);
    boards_->setObjectName(QStringLiteral("cboBoards"));
    boards_->setEditable(true);
    boards_->setInsertPolicy(QComboBox::NoInsert);
    boards_->addItem(tr("None"));
    for (const int pegs : kOfferedBoardPegs) {
        // ChosenBoard builds the same text again to recognise an offered board, so both must go
        // through BoardText.
        boards_->addItem(BoardText({pegs, pegs}));
    }
    // As for the pitch, the box's current item follows the shown text, so Enter keeps it.
    const QString shown = initial.board.Used() ? BoardText(initial.board) : tr("None");
    boards_->setCurrentIndex(boards_->findText(shown));
    boards_->setEditText(shown);
    boards_->setToolTip(tr("Pegboards outlined and named on the chart, with the cells of each counted; a "
                           "size of your own as 20 or 20 x 30 pegs"));
    overlap_ = new QComboBox(this);
    overlap_->setObjectName(QStringLiteral("cboOverlap"));
    overlap_->addItem(tr("None"), 0);
    overlap_->addItem(tr("1 row and column"), 1);
    for (int n = 2; n <= kLargestOverlap; ++n) {
        overlap_->addItem(tr("%1 rows and columns").arg(n), n);
    }
    // An overlap that is not offered gives -1 from findData, which max turns into index 0, "None".
    overlap_->setCurrentIndex(std::max(0, overlap_->findData(initial.overlap)));
    overlap_->setToolTip(tr("Each sheet repeats the last rows and columns of the sheet before it, drawn "
                            "lighter, so the sheets line up"));
    form.addRow(tr("&Boards:"), boards_);
    form.addRow(tr("O&verlap:"), overlap_);
    connect(boards_, &QComboBox::editTextChanged, this, &ExportOptionsDialog::Validate);
    connect(boards_->lineEdit(), &QLineEdit::returnPressed, this, &ExportOptionsDialog::AcceptTyped);
    connect(overlap_, &QComboBox::currentIndexChanged, this, &ExportOptionsDialog::Validate);
}

QString ExportOptionsDialog::BoardText(const BoardSize& size) {
    return tr("%1 x %2 pegs").arg(size.columns).arg(size.rows);
}

// Tries "None", then the offered sizes, and parses only what is left, so an offered text is
// recognised in whatever language it is shown.
BoardReading ExportOptionsDialog::ChosenBoard() const {
    const QString text = boards_->currentText().trimmed();
    // The offered texts in the user's language; anything else as typed.
    if (text == tr("None")) {
        // A default BoardSize, not an empty size: having no board is a valid choice, while an
        // empty size would disable OK.
        return {BoardSize{}, {}};
    }
    for (const int pegs : kOfferedBoardPegs) {
        if (text == BoardText({pegs, pegs})) {
            return {BoardSize{pegs, pegs}, {}};
        }
    }
    // A size typed or remembered with the unit in the user's language: "20 x 30 pegs".
    QString typed = text;
    const qsizetype space = typed.lastIndexOf(QLatin1Char(' '));
    const QString unit = typed.mid(space + 1);
    // "20 x 30 pegs" has its last space at 7 and "pegs" after it, so it is cut to "20 x 30". In
    // "20 x 30" the last part is digits and stays. A single letter stays too, so the unfinished
    // "20 x" is read with its x. A bare "20" has no space, which gives -1.
    if (space > 0 && unit.size() > 1 &&
        std::all_of(unit.begin(), unit.end(), [](QChar c) { return c.isLetter(); })) {
        typed.truncate(space);
    }
    return ReadBoardSize(typed.toStdString());
}

PageSize ExportOptionsDialog::Paper() const {
    if (request_.printerPaper) {
        return *request_.printerPaper;
    }
    // Goes by position, since the text "Letter" is translated.
    return page_->currentIndex() == 1 ? LetterPage() : A4Page();
}

std::optional<ChartExportSettings> ExportOptionsDialog::Settings() const {
    const std::optional<double> pitch = ParsePitch(pitch_->currentText());
    const std::optional<BoardSize> board = ChosenBoard().size;
    if (!pitch || !board) {
        return std::nullopt;
    }
    // Starts from the last settings, so when printing, the page and resolution kept for files pass
    // through unchanged.
    ChartExportSettings settings = request_.last;
    settings.board = *board;
    settings.overlap = overlap_->currentData().toInt();
    settings.pitchMm = *pitch;
    settings.orientation = static_cast<SheetOrientation>(orientation_->currentData().toInt());
    settings.mirrored = mirror_->isChecked();
    settings.marks = static_cast<ChartMarks>(marks_->currentData().toInt());
    if (!request_.printerPaper) {
        settings.page = Paper();
        settings.dpi = dpi_->value();
    }
    return settings;
}

void ExportOptionsDialog::Validate() {
    const PitchReading reading = ReadPitch(pitch_->currentText().toStdString());
    const BoardReading board = ChosenBoard();
    // Set before the early returns below, so OK is right on each path out.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(reading.mm.has_value() && board.size.has_value());
    // A wrong pitch is reported first. The board's problem shows once the pitch can be read.
    if (!reading.mm) {
        sheets_->setText(Q(reading.problem));
        return;
    }
    if (!board.size) {
        sheets_->setText(Q(board.problem));
        return;
    }
    ChartSheetOptions options;
    options.pitchMm = *reading.mm;
    options.orientation = static_cast<SheetOrientation>(orientation_->currentData().toInt());
    options.board = *board.size;
    options.overlap = overlap_->currentData().toInt();
    // Laid out afresh on each change, with the colour counts passed along because the key takes
    // room on the sheets too.
    const ChartSheets sheets = LayOutChartSheets(Paper(), options, request_.counts);
    QString text = Q(SheetCountText(sheets));
    // With the turn left to the program, the text names the one it picked, as in "4 sheets, 2 x 2,
    // landscape". A single sheet goes without.
    if (options.orientation == SheetOrientation::Auto && sheets.Count() > 1) {
        text = sheets.landscape ? tr("%1, landscape").arg(text) : tr("%1, portrait").arg(text);
    }
    if (const std::string boards = BoardsText(options.board); !boards.empty()) {
        text = tr("%1; %2", "the sheets, then the boards").arg(text, Q(boards));
    }
    sheets_->setText(text);
}

// Enter in the pitch or board box arrives here even while OK is disabled, hence the test. On a bad
// value the dialog stays open with Validate's message showing.
void ExportOptionsDialog::AcceptTyped() {
    if (Settings()) {
        accept();
    }
}

} // namespace quilvane
