#include "design_view/template_window.hpp"

#include <algorithm>

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "base/file_drops.hpp"
#include "base/picture_box.hpp"
#include "base/qt_colour.hpp"
#include "chart/chart_painter.hpp"
#include "colour/random_source.hpp"

namespace quilvane {

namespace {
// A window larger than any screen gains nothing and costs its backing store; sizes past this are
// held here, as the window system holds windows to what it can show.
constexpr int kLargestWindowSide = 4096;

int WindowPixels(float twips) {
    return std::clamp(WholePixels(twips / 15.0f), 1, kLargestWindowSide);
}

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
} // namespace

frmTemplate::frmTemplate(QWidget* parent)
    : QWidget(parent), layout_(std::make_unique<TemplateLayout>(DesignTimeLayout())) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmTemplate"));
    setWindowTitle(QStringLiteral("Design View"));
    setAutoFillBackground(true);
    ShowBackground();
    BuildControls();
    setAcceptDrops(true);
}

frmTemplate::~frmTemplate() = default;

void frmTemplate::BuildControls() {
    // Made in stacking order from the back: the catch-all label, the cells and bars, the legend, the
    // bars' mouse targets.
    lblToolTipText_ = new ColourLabel(QStringLiteral("lblToolTipText"), this);
    lblToolTipText_->SetTransparent(true);
    lblToolTipText_->Place(layout_->toolTipArea);
    connect(lblToolTipText_, &ColourLabel::doubleClicked, this, &frmTemplate::RandomBackground);

    cells_ = new CellGrid(lblToolTipText_, this);
    connect(cells_, &CellGrid::gapDoubleClicked, this, &frmTemplate::RandomBackground);

    for (int k = 0; k < kLegendLabels; ++k) {
        auto* label = new ColourLabel(Indexed("lblColors", k), this);
        label->SetLook(layout_->legend[static_cast<std::size_t>(k)]);
        connect(label, &ColourLabel::doubleClicked, this, &frmTemplate::RenderAgain);
        legend_[static_cast<std::size_t>(k)] = label;
        if (k > 0) {
            auto* check = new QCheckBox(this);
            check->setObjectName(Indexed("chkColors", k));
            check->setChecked(true);
            check->setFixedSize(static_cast<int>(kCheckBoxWidth), static_cast<int>(kCheckBoxHeight));
            checks_[static_cast<std::size_t>(k - 1)] = check;
        }
    }

    preview_ = new PictureBox(kGridSide, this);
    preview_->setObjectName(QStringLiteral("picTureDT"));

    // The names are the other way round from the shapes: lblVertLine lies across the grid.
    lblVertLine_ = new ChartBar(QStringLiteral("lblVertLine"), *layout_, this);
    lblHorizLine_ = new ChartBar(QStringLiteral("lblHorizLine"), *layout_, this);
    for (ChartBar* bar : {lblVertLine_, lblHorizLine_}) {
        connect(bar, &ChartBar::doubleClicked, this, &frmTemplate::RandomBarColor);
    }

    cmdLoad_ = new QPushButton(QStringLiteral("&Load"), this);
    cmdLoad_->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad_->hide();
    cmdSave_ = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    cmdSave_->hide();
}

std::array<bool, kColoursPerPalette> frmTemplate::ColourStates() const {
    std::array<bool, kColoursPerPalette> states{};
    for (std::size_t k = 0; k < checks_.size(); ++k) {
        states[k] = checks_[k]->isChecked();
    }
    return states;
}

void frmTemplate::Present(const TemplateLayout& layout) {
    hide();
    *layout_ = layout;
    shownStates_ = ColourStates();
    ShowBackground();
    lblToolTipText_->Place(layout_->toolTipArea);
    cells_->ShowChart(*layout_);
    for (std::size_t k = 0; k < legend_.size(); ++k) {
        legend_[k]->SetLook(layout_->legend[k]);
    }
    for (std::size_t k = 0; k < checks_.size(); ++k) {
        checks_[k]->move(ToWholePixels(layout_->checkBoxes[k]).topLeft());
    }
    preview_->move(ToWholePixels(layout_->preview).topLeft());
    preview_->SetSurface(ToQImage(layout_->previewPixels));
    preview_->update();
    lblVertLine_->Place(layout_->horizontalBar);
    lblHorizLine_->Place(layout_->verticalBar);
    resize(WindowPixels(layout_->windowWidthTwips), WindowPixels(layout_->windowHeightTwips));
    show();
    lblToolTipText_->lower();
}

void frmTemplate::ShowBackground() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(layout_->windowBackground));
    setPalette(colours);
}

void frmTemplate::RandomBackground() {
    const Color c = RandomColor(Random());
    layout_->windowBackground = c;
    ShowBackground();
    lblToolTipText_->setToolTip(QString::fromStdString(ChannelText(c)));
}

void frmTemplate::RandomBarColor() {
    const Color c = RandomColor(Random());
    layout_->barColor = c;
    cells_->update();
    lblVertLine_->setToolTip(QString::fromStdString(ChannelText(c)));
    lblHorizLine_->setToolTip(lblVertLine_->toolTip());
}

void frmTemplate::RenderAgain() {
    if (renderTemplate_) {
        renderTemplate_();
    }
}

void frmTemplate::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only reached where lblToolTipText does not lie: still the window's background.
    event->accept();
    RandomBackground();
}

void frmTemplate::dragEnterEvent(QDragEnterEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (!files.isEmpty() && KindOfLocalFile(files.front()) == FileKind::Design) {
        event->acceptProposedAction();
    }
}

void frmTemplate::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty() || !openFiles_) {
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so the program the files came from is not held up by a message.
    QTimer::singleShot(0, this, [this, files] { openFiles_(files); });
}

} // namespace quilvane
