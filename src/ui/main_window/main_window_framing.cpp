// The main window's framing and error diffusion: the label under the "Original" box, the context
// menu's entries, and the framing dialog.
#include <algorithm>

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>

#include "base/qt_colour.hpp"
#include "base/user_message.hpp"
#include "main_window/framing_dialog.hpp"
#include "main_window/main_window.hpp"
#include "picture/reduction.hpp"

namespace quilvane {

namespace {

// The longest side the framing dialog shows the picture at; a larger picture is read scaled down.
constexpr int kPreviewSide = 1024;

// The built-in picture (32 x 32, so its own reduction) as a picture to frame.
class ReducedPixels : public PixelSource {
public:
    explicit ReducedPixels(const SourceImage& image) : image_(image) {}
    [[nodiscard]] int Width() const override { return kGridSide; }
    [[nodiscard]] int Height() const override { return kGridSide; }
    [[nodiscard]] Color PixelAt(int x, int y) const override { return image_.Pixel(x, y); }

private:
    const SourceImage& image_;
};

bool SameGeometry(const Framing& a, const Framing& b) {
    return a.turn == b.turn && a.flipHorizontal == b.flipHorizontal && a.flipVertical == b.flipVertical &&
           a.crop == b.crop && (a.crop != CropKind::Rectangle || a.rectangle == b.rectangle);
}

QSize Upright(QSize shown, int turn) {
    return turn == 90 || turn == 270 ? shown.transposed() : shown;
}

} // namespace

void frmMain::BuildFramingControls() {
    // Under the "Original" box, in the space above the first button; empty while nothing is framed.
    lblFraming_ = new QLabel(this);
    lblFraming_->setObjectName(QStringLiteral("lblFraming"));
    lblFraming_->setGeometry(0, 1125 / 15, 2010 / 15, 420 / 15);
    lblFraming_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFraming_->setWordWrap(true);
    QFont small = lblFraming_->font();
    small.setPixelSize(9);
    lblFraming_->setFont(small);

    auto add = [this](const char* name, const QString& text, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    add("actDiffusion", tr("&Error Diffusion"), QKeySequence(Qt::CTRL | Qt::Key_D),
        &frmMain::ConvertDiffusion);
    add("actFramePicture", tr("&Frame Picture\u2026"), QKeySequence(Qt::CTRL | Qt::Key_F),
        &frmMain::FramePicture);
    add("actSquareCentred", tr("S&quare, centred"), QKeySequence(), [this] {
        Framing f = framing_;
        f.crop = CropKind::Square;
        SetFraming(f);
    });
    add("actWholePicture", tr("&Whole picture"), QKeySequence(), [this] {
        Framing f = framing_;
        f.crop = CropKind::Whole;
        SetFraming(f);
    });
    add("actResetFraming", tr("&Reset framing"), QKeySequence(), [this] { SetFraming(Framing{}); });
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
}

QString frmMain::FramingWords() const {
    return QString::fromStdString(
        DescribeFraming(framing_, framing_.crop == CropKind::Whole ? std::nullopt : std::optional(crop_)));
}

void frmMain::ShowFramed() {
    const QString name = pictureName_;
    ShowSourceImage(AdjustPicture(reduced_, framing_.adjustments));
    pictureName_ = name;
    // Two lines fit above the first button: what does not fit is cut short, and the tooltip has it all.
    const QString words = FramingWords();
    QStringList parts = words.split(QStringLiteral(", "));
    QString shown = words;
    const QFontMetrics metrics(lblFraming_->font());
    const QRect room(0, 0, lblFraming_->width(), 10000);
    while (parts.size() > 1 &&
           metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignHCenter, shown).height() >
               lblFraming_->height()) {
        parts.removeLast();
        shown = parts.join(QStringLiteral(", ")) + QStringLiteral(", \u2026");
    }
    lblFraming_->setText(shown);
    lblFraming_->setToolTip(words);
}

void frmMain::SetFraming(const Framing& framing) {
    if (SameGeometry(framing, framing_)) {
        framing_.adjustments = framing.adjustments;
        ShowFramed();
        emit PictureLoadFinished();
        return;
    }
    if (!picturePath_.isEmpty()) {
        StartLoad(picturePath_, framing);
        return;
    }
    // The built-in picture is its own reduction: framed here, at once.
    const ReducedPixels builtIn(unframed_);
    const std::optional<PictureView> view = FramedView(kGridSide, kGridSide, Orientation(), framing);
    if (view) {
        framing_ = framing;
        reduced_ = ReducePicture(FramedPicture(builtIn, *view));
        shownSize_ = QSize(view->shownWidth, view->shownHeight);
        crop_ = view->crop;
        ShowFramed();
    }
    emit PictureLoadFinished();
}

void frmMain::FramePicture() {
    const QSize full = Upright(shownSize_, framing_.turn);
    QImage upright;
    if (picturePath_.isEmpty()) {
        upright = ToQImage(unframed_);
    } else {
        QImageReader reader(picturePath_);
        reader.setAutoTransform(true);
        const QSize stored = reader.size();
        if (stored.isValid() && std::max(stored.width(), stored.height()) > kPreviewSide) {
            reader.setScaledSize(stored.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio));
        }
        upright = reader.read();
    }
    if (upright.isNull()) {
        ShowUserMessage(this, tr("Picture not framed"),
                        tr("The picture \"%1\" can no longer be read to show it for framing.")
                            .arg(QFileInfo(picturePath_).fileName()));
        return;
    }
    const Framing before = framing_;
    FramingDialog dialog(upright, full, framing_, this);
    // Beside the window, so the "Original" box stays in sight.
    dialog.move(frameGeometry().topRight() + QPoint(8, 0));
    // The adjustments show in the "Original" box as they are made.
    connect(&dialog, &FramingDialog::framingChanged, this, [this](const Framing& f) {
        const QString name = pictureName_;
        ShowSourceImage(AdjustPicture(reduced_, f.adjustments));
        pictureName_ = name;
    });
    if (dialog.exec() == QDialog::Accepted) {
        SetFraming(dialog.CurrentFraming());
    } else {
        framing_ = before;
        ShowFramed();
    }
}

} // namespace quilvane
