#pragma once

#include <QDialog>

#include "chart/chart_document.hpp"

class QLabel;
class QTableWidget;

namespace quilvane {

// "Colours used": the palette, then a small table of the chart's switched-on colours, one row each
// with its swatch, number, name (when the colours have names) and count, and a row for the total.
class ColoursUsedDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColoursUsedDialog(const ChartDocument& document, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* lblPalette() const { return palette_; }
    [[nodiscard]] QTableWidget* Table() const { return table_; }

private:
    QLabel* palette_ = nullptr;
    QTableWidget* table_ = nullptr;
};

} // namespace quilvane
