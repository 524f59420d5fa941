/*
 * A label that shows one line for a while, fades and hides itself. Show starts the single-shot
 * timer, its timeout starts the opacity animation, and the animation's end hides the label and
 * emits faded. Show can be called at any point of that cycle and begins it again.
 */
#include "design_view/status_note.hpp"

#include <algorithm>

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace quilvane {

namespace {
constexpr std::chrono::milliseconds kShown{4000};
constexpr std::chrono::milliseconds kFading{800};
} // namespace

StatusNote::StatusNote(QWidget* parent)
    : QLabel(parent), hold_(new QTimer(this)), opacity_(new QGraphicsOpacityEffect(this)),
      fade_(new QPropertyAnimation(opacity_, "opacity", this)) {
    setObjectName(QStringLiteral("lblStatus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setMargin(6);
    // Its own colours, readable on any chart background.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(40, 40, 40));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setGraphicsEffect(opacity_);
    hide();

    hold_->setSingleShot(true);
    hold_->setInterval(kShown);
    fade_->setDuration(static_cast<int>(kFading.count()));
    fade_->setStartValue(1.0);
    fade_->setEndValue(0.0);
    connect(hold_, &QTimer::timeout, fade_, [this] { fade_->start(); });
    connect(fade_, &QPropertyAnimation::finished, this, [this] {
        hide();
        emit faded();
    });
}

void StatusNote::Show(const QString& text, const QRect& area) {
    // Stopped first, as a running fade would go on overwriting the opacity set next. An animation
    // stopped midway does not emit finished, so the old fade cannot hide the new note.
    fade_->stop();
    opacity_->setOpacity(1.0);
    message_ = text;
    PlaceIn(area);
    show();
    raise();
    // Starting a running timer restarts it, so the time counts from the latest note.
    hold_->start();
}

void StatusNote::SetTimes(std::chrono::milliseconds shown, std::chrono::milliseconds fading) {
    hold_->setInterval(shown);
    fade_->setDuration(static_cast<int>(fading.count()));
}

// Shortens message_ afresh each time, so a wider area brings back text that a narrow one cut.
void StatusNote::PlaceIn(const QRect& area) {
    const QMargins frame = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    const int height = std::min(area.height(), fontMetrics().height() + frame.top() + frame.bottom());
    // QRect's bottom() is top + height - 1, hence the 1. In an area 100 high from 0, a note 28
    // high starts at 99 + 1 - 28 = 72 and fills rows 72 to 99.
    setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
    // A long path loses its middle rather than its file name.
    setText(fontMetrics().elidedText(message_, Qt::ElideMiddle, area.width() - frame.left() - frame.right()));
}

} // namespace quilvane
