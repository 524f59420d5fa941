#include "chart/export_options_dialog.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace quilvane {

std::optional<double> ParsePitch(const QString& text) {
    QString number = text.trimmed();
    if (number.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) {
        number.chop(2);
    }
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || !IsAllowedPitch(value)) {
        return std::nullopt;
    }
    return value;
}

ExportOptionsDialog::ExportOptionsDialog(const ChartExportSettings& initial, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlgExportOptions"));
    setWindowTitle(QStringLiteral("Chart options"));

    pitch_ = new QComboBox(this);
    pitch_->setObjectName(QStringLiteral("cboPitch"));
    pitch_->setEditable(true);
    for (const double offered : kOfferedPitchesMm) {
        pitch_->addItem(QString::fromStdString(FormatMm(offered)) + QStringLiteral(" mm"));
    }
    pitch_->setEditText(QString::fromStdString(FormatMm(initial.pitchMm)) + QStringLiteral(" mm"));
    pitch_->setToolTip(QStringLiteral("Centre-to-centre distance of the cells on paper, as on a pegboard"));

    page_ = new QComboBox(this);
    page_->setObjectName(QStringLiteral("cboPage"));
    page_->addItem(QStringLiteral("A4"));
    page_->addItem(QStringLiteral("Letter"));
    page_->setCurrentIndex(initial.page.name == LetterPage().name ? 1 : 0);

    dpi_ = new QSpinBox(this);
    dpi_->setObjectName(QStringLiteral("spnDpi"));
    dpi_->setRange(kSmallestDpi, kLargestDpi);
    dpi_->setSuffix(QStringLiteral(" dpi"));
    dpi_->setValue(initial.dpi);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pitch_, &QComboBox::editTextChanged, this, &ExportOptionsDialog::Validate);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Cell pitch:"), pitch_);
    form->addRow(QStringLiteral("Page:"), page_);
    form->addRow(QStringLiteral("PNG resolution:"), dpi_);
    form->addRow(buttons_);
    Validate();
}

std::optional<ChartExportSettings> ExportOptionsDialog::Settings() const {
    const std::optional<double> pitch = ParsePitch(pitch_->currentText());
    if (!pitch) {
        return std::nullopt;
    }
    ChartExportSettings settings;
    settings.pitchMm = *pitch;
    settings.page = page_->currentIndex() == 1 ? LetterPage() : A4Page();
    settings.dpi = dpi_->value();
    return settings;
}

void ExportOptionsDialog::Validate() {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(Settings().has_value());
}

} // namespace quilvane
