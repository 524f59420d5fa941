#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include "chart/chart_document.hpp"
#include "chart/shopping.hpp"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quilvane {

class CdlgEx;

// "Colours used": the palette, then a small table of the chart's switched-on colours, one row each
// with its swatch, number, name (when the colours have names), count and the packs to buy, and a row
// for the total. The beads per pack and the spare margin are set below the table and kept across
// runs; the list goes to the clipboard as text or into a CSV file.
class ColoursUsedDialog : public QDialog {
    Q_OBJECT
public:
    // Makes the dialog wrapper whose ShowSave asks where the list is saved.
    using FileDialogMaker = std::function<std::unique_ptr<CdlgEx>(QWidget* parent)>;

    // Without `fileDialog` the desktop's own save dialog asks.
    explicit ColoursUsedDialog(const ChartDocument& document, QWidget* parent = nullptr,
                               FileDialogMaker fileDialog = {});

    [[nodiscard]] QLabel* lblPalette() const { return palette_; }
    [[nodiscard]] QTableWidget* Table() const { return table_; }
    [[nodiscard]] QSpinBox* spnBeadsPerPack() const { return perPack_; }
    [[nodiscard]] QDoubleSpinBox* spnSpare() const { return spare_; }
    [[nodiscard]] QPushButton* cmdCopyList() const { return copy_; }
    [[nodiscard]] QPushButton* cmdSaveList() const { return save_; }
    // What the last copy or save did; hidden until then.
    [[nodiscard]] QLabel* lblListNote() const { return note_; }

    // The pack rule as the two boxes set it.
    [[nodiscard]] PackRule Rule() const;
    // The list as tab-separated text: a title line, the column names, a line per colour, the total.
    [[nodiscard]] QString ListText() const;
    // The list as CSV (UTF-8, CR LF): the column names, a record per colour, the total.
    [[nodiscard]] QByteArray ListCsv() const;

    // Puts ListText() on the clipboard.
    void CopyList();
    // Asks where to save the list, then SaveListTo().
    void SaveList();
    // Writes ListCsv() to `path` whole, or tells the user why not and leaves the file there as it was.
    bool SaveListTo(const QString& path);

private:
    void RuleChanged();
    void ShowPacks();
    [[nodiscard]] QStringList ListHeaders() const;
    [[nodiscard]] std::vector<QStringList> ListRows() const;
    void Note(const QString& text);

    ChartDocument document_;
    FileDialogMaker fileDialog_;
    PackRule shown_;
    int packsColumn_ = 0;
    QLabel* palette_ = nullptr;
    QTableWidget* table_ = nullptr;
    QSpinBox* perPack_ = nullptr;
    QDoubleSpinBox* spare_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace quilvane
