/*
 * Shows a persistent image inside a frame and turns mouse, keyboard and assistive-technology
 * presses into one clicked() signal. Pixel calls change only the image, and paintEvent copies it
 * to the screen. Whether anything is connected to clicked() decides if the box presents itself to
 * assistive technology as a button or a picture, so listeners need no separate flag.
 */
#include "base/picture_box.hpp"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "base/focus_ring.hpp"
#include "base/qt_colour.hpp"

namespace quilvane {

namespace {
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    // Worked out on each query, so the role follows connections made or dropped after the box was
    // built.
    [[nodiscard]] QAccessible::Role role() const override {
        return Pressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    [[nodiscard]] QStringList actionNames() const override {
        return Pressable() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && Pressable()) {
            emit Box()->clicked();
        }
    }

private:
    [[nodiscard]] PictureBox* Box() const { return static_cast<PictureBox*>(widget()); }
    [[nodiscard]] bool Pressable() const { return Box()->Pressable(); }
};

// Qt asks its installed factories by class name; returning null leaves other objects to the
// remaining ones.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("quilvane::PictureBox") && object != nullptr && object->isWidgetType()) {
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    }
    return nullptr;
}
} // namespace

PictureBox::PictureBox(int surfaceSide, QWidget* parent)
    : QWidget(parent), surface_(surfaceSide, surfaceSide, QImage::Format_RGB32) {
    // A static's initialiser runs once, so the factory is installed with the first box and not
    // again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)accessible;
    surface_.fill(Qt::white);
    setFixedSize(surfaceSide + 2, surfaceSide + 2);
    // Tells Qt not to clear the background first, which holds because paintEvent covers the whole
    // widget: a surface of 100 fills pixels 1 to 100 of 102, and the frame takes 0 and 101.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Color PictureBox::GetPixel(int x, int y) const {
    if (!surface_.valid(x, y)) {
        return kBlack;
    }
    return FromQRgb(surface_.pixel(x, y));
}

// Schedules no repaint, as SetSurface doesn't either; the change shows at the next paint event.
void PictureBox::SetPixel(int x, int y, Color c) {
    if (surface_.valid(x, y)) {
        surface_.setPixel(x, y, ToQRgb(c));
    }
}

void PictureBox::SetSurface(const QImage& picture) {
    QPainter painter(&surface_);
    // Replaces the old pixels instead of blending over them; where a smaller picture doesn't
    // reach, the old drawing stays.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.drawImage(QRect(1, 1, surface_.width(), surface_.height()), surface_);
}

bool PictureBox::Pressable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked));
}

void PictureBox::ReachByKeyboard(Qt::FocusPolicy policy) {
    setFocusPolicy(policy);
    // The ring lives in the parent, so without one none is made; a later call changes only the
    // policy.
    if (ring_ == nullptr && parentWidget() != nullptr) {
        ring_ = new FocusRing(this);
    }
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad arrives with KeypadModifier; combinations such as Ctrl+Enter go on
    // to the base class.
    const bool press = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (press &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Another button pressed during a left press clears the flag, which cancels the click.
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, so a slot that runs its own event loop doesn't find a press still
    // pending.
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

} // namespace quilvane
