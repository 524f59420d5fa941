#pragma once

#include <optional>

#include <QDialog>

#include "chart/chart_rules.hpp"

class QComboBox;
class QDialogButtonBox;
class QSpinBox;

namespace quilvane {

// The export options shown before a chart is printed or exported: the cell pitch (the common bead
// sizes offered, any other typed), the page and the PNG resolution. OK stays disabled while the
// typed pitch is not a length.
class ExportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ExportOptionsDialog(const ChartExportSettings& initial, QWidget* parent = nullptr);

    // The choices as they stand; empty while the pitch is not a length.
    [[nodiscard]] std::optional<ChartExportSettings> Settings() const;

    [[nodiscard]] QComboBox* cboPitch() const { return pitch_; }
    [[nodiscard]] QComboBox* cboPage() const { return page_; }
    [[nodiscard]] QSpinBox* spnDpi() const { return dpi_; }
    [[nodiscard]] QDialogButtonBox* Buttons() const { return buttons_; }

private:
    void Validate();

    QComboBox* pitch_ = nullptr;
    QComboBox* page_ = nullptr;
    QSpinBox* dpi_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// Reads a typed pitch: a number of millimetres from kSmallestPitchMm to kLargestPitchMm (1 to 50),
// with or without "mm".
std::optional<double> ParsePitch(const QString& text);

} // namespace quilvane
