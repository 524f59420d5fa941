#pragma once

#include <chrono>

#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

namespace quilvane {

// One line of text along the bottom of a window that tells what was just done, then fades away by
// itself: nothing to close, and the mouse passes through it to what lies below.
class StatusNote : public QLabel {
    Q_OBJECT
public:
    explicit StatusNote(QWidget* parent);

    // Shows `text` along the bottom of `area` (in the parent's coordinates) for `shown`, then fades
    // it out over `fading`. A new note replaces one still showing and starts its time afresh.
    void Show(const QString& text, const QRect& area);
    void SetTimes(std::chrono::milliseconds shown, std::chrono::milliseconds fading);
    // Puts the note along the bottom of `area`, as when the parent has been resized.
    void PlaceIn(const QRect& area);
    // The whole text last shown; on screen, one line, shortened in the middle where it is too long.
    [[nodiscard]] const QString& Message() const { return message_; }

signals:
    // The note has faded out and is hidden.
    void faded();

private:
    QTimer* hold_;
    QGraphicsOpacityEffect* opacity_;
    QPropertyAnimation* fade_;
    QString message_;
};

} // namespace quilvane
