/*
 * Lets the user crop, turn, flip and adjust a picture, and reports the outcome as a Framing. The
 * dialog owns the framing; the view only draws the picture and crop it is given and turns mouse
 * drags into new rectangles. A button, tick box, slider or drag edits the framing and ends in
 * Changed, which works out the crop, refreshes view and words, and emits framingChanged. Crop
 * rectangles are in full-size pixels of the picture as shown, after turn and flips, so Turn and
 * Flip must carry the rectangle along. While updating_ is set, Flip and Changed do nothing.
 */
#include "main_window/framing_dialog.hpp"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTransform>
#include <QVBoxLayout>

#include "base/mnemonics.hpp"

namespace quilvane {

namespace {

// How near an edge of the crop a press takes hold of that edge, in screen pixels.
constexpr double kGrip = 6.0;

// Quarter turns swap width and height; 0 and 180 leave them. The turn must already be brought into
// 0..270, as Turn does: 450 would not be swapped.
QSize TurnedSize(QSize size, int turn) {
    return turn == 90 || turn == 270 ? size.transposed() : size;
}

} // namespace

CropView::CropView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cropView"));
    setMinimumSize(360, 300);
    // Without tracking, move events come only while a button is held.
    setMouseTracking(false);
}

// The image may be smaller than fullSize, because all coordinates are reckoned from fullSize and
// the image is stretched into place. The crop is not touched, so a SetCrop has to follow when the
// size changes; update only schedules painting, so the two calls are painted together.
void CropView::SetPicture(const QImage& shown, QSize fullSize) {
    shown_ = shown;
    full_ = fullSize;
    update();
}

// Does not emit cropDragged, so the dialog can answer a drag by setting the crop without starting
// a loop. The crop must lie inside the picture: the limits for moving it rely on that.
void CropView::SetCrop(const CropRect& crop) {
    crop_ = crop;
    update();
}

QRectF CropView::PictureArea() const {
    if (full_.isEmpty()) {
        return {};
    }
    // The smaller ratio makes the picture fit both ways, and the rest becomes equal margins. In a
    // 360 x 300 view a 720 x 400 picture gets min(0.5, 0.75) = 0.5, so it is drawn 360 x 200 at
    // (0, 50).
    const double scale = std::min(static_cast<double>(width()) / full_.width(),
                                  static_cast<double>(height()) / full_.height());
    const QSizeF drawn(full_.width() * scale, full_.height() * scale);
    return QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

QPointF CropView::ToView(double x, double y) const {
    // With that 720 x 400 picture, pixel (72, 40) lands at (36, 70). This and ToPicture divide by
    // the picture's or the area's size, so a picture must have been set.
    const QRectF area = PictureArea();
    return {area.left() + x * area.width() / full_.width(), area.top() + y * area.height() / full_.height()};
}

QPointF CropView::ToPicture(QPointF view) const {
    const QRectF area = PictureArea();
    return {(view.x() - area.left()) * full_.width() / area.width(),
            (view.y() - area.top()) * full_.height() / area.height()};
}

QRectF CropView::CropArea() const {
    return QRectF(ToView(crop_.x, crop_.y), ToView(crop_.x + crop_.width, crop_.y + crop_.height));
}

void CropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const QRectF area = PictureArea();
    if (area.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, shown_);
    // What the crop leaves out is dimmed; the crop itself has a light and a dark line and grips.
    const QRectF crop = CropArea();
    // The path's default odd-even fill counts the crop, lying inside the picture, as a hole, so
    // only the surroundings are darkened.
    QPainterPath outside;
    outside.addRect(area);
    outside.addRect(crop);
    painter.fillPath(outside, QColor(0, 0, 0, 140));
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    // Half a pixel inwards, so the one-pixel line lies within the crop and not across its border.
    painter.drawRect(crop.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(Qt::black, 1));
    for (const QPointF corner : {crop.topLeft(), crop.topRight(), crop.bottomLeft(), crop.bottomRight()}) {
        painter.fillRect(QRectF(corner - QPointF(3, 3), QSizeF(6, 6)), Qt::white);
        painter.drawRect(QRectF(corner - QPointF(3, 3), QSizeF(6, 6)));
    }
}

void CropView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || full_.isEmpty()) {
        return;
    }
    const QPointF at = event->position();
    const QRectF crop = CropArea();
    // An edge can be gripped only along its own length, plus the grip at both ends; without this
    // test a press far above the crop but in line with its left side would take hold of that side.
    const bool nearRows = at.y() >= crop.top() - kGrip && at.y() <= crop.bottom() + kGrip;
    const bool nearColumns = at.x() >= crop.left() - kGrip && at.x() <= crop.right() + kGrip;
    dragging_ = 0;
    // Sides and rows are tested apart, so a press at a corner sets two bits: top left gives kLeft
    // | kTop = 3. In a crop so narrow that both sides are within reach, the left one wins, and
    // likewise the top one.
    if (nearRows && std::abs(at.x() - crop.left()) <= kGrip) {
        dragging_ |= kLeft;
    } else if (nearRows && std::abs(at.x() - crop.right()) <= kGrip) {
        dragging_ |= kRight;
    }
    if (nearColumns && std::abs(at.y() - crop.top()) <= kGrip) {
        dragging_ |= kTop;
    } else if (nearColumns && std::abs(at.y() - crop.bottom()) <= kGrip) {
        dragging_ |= kBottom;
    }
    // Inside a crop that keeps the whole picture there is nothing to move: a drag draws a new one.
    const bool whole = crop_ == CropRect{0, 0, full_.width(), full_.height()};
    if (dragging_ == 0) {
        dragging_ = crop.contains(at) && !whole ? kMove : kNew;
    }
    pressedAt_ = ToPicture(at);
    // The drag is always measured from this start, not from the last move, so rounding does not
    // add up and a crop pushed against a border follows the mouse back correctly.
    pressedCrop_ = crop_;
}

void CropView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ == 0) {
        return;
    }
    const QPointF now = ToPicture(event->position());
    const int w = full_.width();
    const int h = full_.height();
    // The upper limit is w and not w - 1, because these are edges between pixels: a right edge at
    // w takes in the last column.
    auto clampX = [w](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, w); };
    auto clampY = [h](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, h); };
    int left = pressedCrop_.x;
    int top = pressedCrop_.y;
    int right = pressedCrop_.x + pressedCrop_.width;
    int bottom = pressedCrop_.y + pressedCrop_.height;
    if (dragging_ == kNew) {
        left = clampX(std::min(pressedAt_.x(), now.x()));
        right = clampX(std::max(pressedAt_.x(), now.x()));
        top = clampY(std::min(pressedAt_.y(), now.y()));
        bottom = clampY(std::max(pressedAt_.y(), now.y()));
    } else if (dragging_ == kMove) {
        // The shift is limited, not the edges, so the size stays the same. A crop from 10 to 60 in
        // a picture 100 wide can move by -10 to 40.
        const int dx = std::clamp(static_cast<int>(std::lround(now.x() - pressedAt_.x())), -left, w - right);
        const int dy = std::clamp(static_cast<int>(std::lround(now.y() - pressedAt_.y())), -top, h - bottom);
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    } else {
        if ((dragging_ & kLeft) != 0) {
            // The dragged edge stops one pixel short of the opposite one, so resizing can neither
            // empty the crop nor turn it inside out.
            left = std::min(clampX(now.x()), right - 1);
        }
        if ((dragging_ & kRight) != 0) {
            right = std::max(clampX(now.x()), left + 1);
        }
        if ((dragging_ & kTop) != 0) {
            top = std::min(clampY(now.y()), bottom - 1);
        }
        if ((dragging_ & kBottom) != 0) {
            bottom = std::max(clampY(now.y()), top + 1);
        }
    }
    if (right <= left || bottom <= top) {
        return; // a new rectangle not yet a pixel wide and high
    }
    const CropRect crop{left, top, right - left, bottom - top};
    // Moves smaller than a picture pixel often give the same crop; skipping them spares the dialog
    // from rebuilding its picture.
    if (crop != crop_) {
        crop_ = crop;
        update();
        emit cropDragged(crop_);
    }
}

void CropView::mouseReleaseEvent(QMouseEvent*) {
    // The release of any button ends the drag; with 0 here, further moves are ignored until the
    // next left press.
    dragging_ = 0;
}

FramingDialog::FramingDialog(const QImage& upright, QSize fullSize, const Framing& framing, QWidget* parent)
    : QDialog(parent), upright_(upright), fullSize_(fullSize), framing_(framing) {
    setObjectName(QStringLiteral("dlgFraming"));
    setWindowTitle(tr("Frame Picture"));
    setAccessibleDescription(tr("Crops, turns, flips and adjusts the picture before it is averaged down"));
    view_ = new CropView(this);
    connect(view_, &CropView::cropDragged, this, [this](const CropRect& crop) {
        // A drag makes the crop a free rectangle, whichever kind it was before.
        framing_.crop = CropKind::Rectangle;
        framing_.rectangle = crop;
        Changed();
    });

    auto button = [this](const char* name, const QString& text, auto onClick) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Otherwise Enter in the dialog could press one of these buttons, as push buttons in a
        // QDialog are auto-default.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, onClick);
        return b;
    };
    auto* controls = new QVBoxLayout;
    controls->addWidget(
        button("btnSquare", tr("S&quare, centred"), [this] { SetCropKind(CropKind::Square); }));
    controls->addWidget(button("btnWhole", tr("&Whole picture"), [this] { SetCropKind(CropKind::Whole); }));
    auto* turns = new QHBoxLayout;
    turns->addWidget(button("btnTurnLeft", tr("Turn &Left"), [this] { Turn(-1); }));
    turns->addWidget(button("btnTurnRight", tr("Turn R&ight"), [this] { Turn(1); }));
    controls->addLayout(turns);
    flipHorizontal_ = new QCheckBox(tr("Flip &horizontally"), this);
    flipHorizontal_->setObjectName(QStringLiteral("chkFlipHorizontal"));
    flipVertical_ = new QCheckBox(tr("Flip &vertically"), this);
    flipVertical_->setObjectName(QStringLiteral("chkFlipVertical"));
    connect(flipHorizontal_, &QCheckBox::toggled, this, [this] { Flip(true); });
    connect(flipVertical_, &QCheckBox::toggled, this, [this] { Flip(false); });
    controls->addWidget(flipHorizontal_);
    controls->addWidget(flipVertical_);

    auto* sliders = new QGridLayout;
    // The pointer to member lets one helper serve all three adjustments. Values are set before the
    // connections are made, because Changed uses words_, which does not exist yet at this point.
    auto slider = [this, sliders](const char* name, const QString& text, int row, int Adjustments::*field) {
        auto* label = new QLabel(text, this);
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        s->setRange(-kAdjustmentLimit, kAdjustmentLimit);
        s->setValue(framing_.adjustments.*field);
        auto* box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name) + QStringLiteral("Value"));
        box->setRange(-kAdjustmentLimit, kAdjustmentLimit);
        box->setValue(s->value());
        label->setBuddy(box);
        s->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        box->setAccessibleName(s->accessibleName());
        // Slider and box drive each other. This ends by itself, since setting a value already held
        // emits nothing, and so only the slider needs to report to the framing.
        connect(s, &QSlider::valueChanged, box, &QSpinBox::setValue);
        connect(box, &QSpinBox::valueChanged, s, &QSlider::setValue);
        connect(s, &QSlider::valueChanged, this, [this, field](int value) {
            framing_.adjustments.*field = value;
            Changed();
        });
        sliders->addWidget(label, row, 0);
        sliders->addWidget(s, row, 1);
        sliders->addWidget(box, row, 2);
        return s;
    };
    brightness_ = slider("sldBrightness", tr("&Brightness"), 0, &Adjustments::brightness);
    contrast_ = slider("sldContrast", tr("C&ontrast"), 1, &Adjustments::contrast);
    saturation_ = slider("sldSaturation", tr("S&aturation"), 2, &Adjustments::saturation);
    controls->addLayout(sliders);
    controls->addWidget(button("btnResetFraming", tr("&Reset"), [this] {
        // Holds back Flip and Changed while the controls go back, so a reset sends one
        // framingChanged instead of one per control, and Flip does not mirror the fresh framing's
        // rectangle.
        updating_ = true;
        framing_ = Framing{};
        flipHorizontal_->setChecked(false);
        flipVertical_->setChecked(false);
        brightness_->setValue(0);
        contrast_->setValue(0);
        saturation_->setValue(0);
        updating_ = false;
        Changed();
    }));
    words_ = new QLabel(this);
    words_->setObjectName(QStringLiteral("lblFramingWords"));
    words_->setWordWrap(true);
    controls->addWidget(words_);
    controls->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    GiveMnemonics(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel does not restore framing_, and the changes have already been sent, so a caller that
    // wants the former framing back must have kept it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    controls->addWidget(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(controls);

    // The given rectangle already belongs to the flipped picture; ticking the boxes without this
    // guard would run Flip and mirror it a second time.
    updating_ = true;
    flipHorizontal_->setChecked(framing_.flipHorizontal);
    flipVertical_->setChecked(framing_.flipVertical);
    updating_ = false;
    // Fills the view and the words for the first time. The signal goes out before a caller can
    // connect to the new dialog, so the starting framing does not reach it that way.
    Changed();
}

QSize FramingDialog::ShownSize() const {
    return TurnedSize(fullSize_, framing_.turn);
}

void FramingDialog::Turn(int quarters) {
    // Taken before the turn changes, since the formulas below need the old width and height.
    const QSize before = ShownSize();
    if (framing_.crop == CropKind::Rectangle) {
        const CropRect r = framing_.rectangle;
        // In a 400 x 300 picture, a 100 x 50 crop at (10, 20) goes clockwise to x = 300 - 70 =
        // 230, y = 10, and the other way to x = 20, y = 400 - 110 = 290; both become 50 x 100. The
        // other crop kinds are worked out anew in Changed.
        framing_.rectangle = quarters > 0
                                 ? CropRect{before.height() - (r.y + r.height), r.x, r.height, r.width}
                                 : CropRect{r.y, before.width() - (r.x + r.width), r.height, r.width};
    }
    // The turn comes before the flips: under one flip, turning the picture as seen one way turns
    // it the other way before it is mirrored.
    const int step = framing_.flipHorizontal != framing_.flipVertical ? -quarters : quarters;
    // The remainder of a negative number is negative in C++, so 360 is added and taken off again:
    // from 0 one step back gives -90, then 270.
    framing_.turn = ((framing_.turn + 90 * step) % 360 + 360) % 360;
    Changed();
}

void FramingDialog::Flip(bool horizontal) {
    if (updating_) {
        return;
    }
    const QSize shown = ShownSize();
    CropRect& r = framing_.rectangle;
    if (horizontal) {
        framing_.flipHorizontal = flipHorizontal_->isChecked();
        // Mirroring keeps the same part of the picture in the crop: in a width of 400, x = 10 with
        // width 100 becomes 290, and a second flip brings back 10.
        r.x = shown.width() - (r.x + r.width);
    } else {
        framing_.flipVertical = flipVertical_->isChecked();
        r.y = shown.height() - (r.y + r.height);
    }
    Changed();
}

void FramingDialog::SetCropKind(CropKind kind) {
    framing_.crop = kind;
    Changed();
}

void FramingDialog::Changed() {
    if (updating_) {
        return;
    }
    const QSize shown = ShownSize();
    // If the framing gives no crop for this size, it falls back to the whole picture, and the
    // change of kind is kept in framing_ and so also sent out. The crop is used below without
    // another check, so the whole picture must give one.
    std::optional<CropRect> crop = CropRectangle(framing_, shown.width(), shown.height());
    if (!crop) {
        framing_.crop = CropKind::Whole;
        crop = CropRectangle(framing_, shown.width(), shown.height());
    }
    // Starts from the untouched upright_ each time, so repeated turns do not wear the image down.
    // The turn must come before the mirroring, as Turn's choice of direction depends on that
    // order. The adjustments are not applied to this view.
    view_->SetPicture(upright_.transformed(QTransform().rotate(framing_.turn))
                          .mirrored(framing_.flipHorizontal, framing_.flipVertical),
                      shown);
    view_->SetCrop(*crop);
    const std::string words = DescribeFraming(framing_, crop);
    words_->setText(words.empty() ? tr("The whole picture, as loaded.") : QString::fromStdString(words));
    // Sent last, when the view and the words already agree with the framing.
    emit framingChanged(framing_);
}

} // namespace quilvane
