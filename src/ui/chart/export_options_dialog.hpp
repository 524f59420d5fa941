#pragma once

#include <optional>

#include <QDialog>

#include "chart/chart_boards.hpp"
#include "chart/chart_page.hpp"
#include "chart/chart_rules.hpp"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QSpinBox;

namespace quilvane {

// What the chart options start from.
struct ChartOptionsRequest {
    ChartExportSettings last;
    ColourCounts counts; // the chart's, for the key the sheets must hold
    // Set when printing: the paper is the printer's, so the dialog asks neither paper nor resolution.
    std::optional<PageSize> printerPaper;
};

// The chart options shown before a chart is printed or exported: the cell pitch (the common bead
// sizes offered, any other typed), how the sheets are turned, and for files the paper and the PNG
// resolution; whether the chart is mirrored and what its cells carry; the pegboards and the cells
// sheets repeat. While the user types, it says how many sheets (and boards) the chart takes, or why
// the typed pitch or board is not one; OK and Enter take only values that are.
class ExportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportOptionsDialog(const ChartOptionsRequest& request, QWidget* parent = nullptr);

    // The choices as they stand; empty while the pitch is not one.
    [[nodiscard]] std::optional<ChartExportSettings> Settings() const;

    [[nodiscard]] QComboBox* cboPitch() const { return pitch_; }
    [[nodiscard]] QComboBox* cboOrientation() const { return orientation_; }
    // Null when printing.
    [[nodiscard]] QComboBox* cboPage() const { return page_; }
    [[nodiscard]] QSpinBox* spnDpi() const { return dpi_; }
    [[nodiscard]] QCheckBox* chkMirror() const { return mirror_; }
    // The pegboards: none, the common sizes offered, any other typed ("20", "20 x 30").
    [[nodiscard]] QComboBox* cboBoards() const { return boards_; }
    [[nodiscard]] QComboBox* cboOverlap() const { return overlap_; }
    // What the cells carry: numbers, symbols, or both (the item's data is the ChartMarks).
    [[nodiscard]] QComboBox* cboMarks() const { return marks_; }
    // The sheet count ("fits on one sheet", "4 sheets, 2 x 2") or what is wrong with the pitch.
    [[nodiscard]] QLabel* lblSheets() const { return sheets_; }
    [[nodiscard]] QDialogButtonBox* Buttons() const { return buttons_; }

private:
    void Validate();
    void AcceptTyped();
    [[nodiscard]] PageSize Paper() const;
    void AddBoardRows(QFormLayout& form, const ChartExportSettings& initial);
    // The board as shown: an offered one, one typed, or empty when the text is no board.
    [[nodiscard]] BoardReading ChosenBoard() const;
    [[nodiscard]] static QString BoardText(const BoardSize& size);

    ChartOptionsRequest request_;
    QComboBox* pitch_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QComboBox* page_ = nullptr;
    QSpinBox* dpi_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QComboBox* boards_ = nullptr;
    QComboBox* overlap_ = nullptr;
    QComboBox* marks_ = nullptr;
    QLabel* sheets_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Reads a typed pitch: a number of millimetres from kSmallestPitchMm to kLargestPitchMm (1 to 50),
// with or without "mm".
std::optional<double> ParsePitch(const QString& text);

} // namespace quilvane
