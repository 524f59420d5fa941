#include "main_window/main_window.hpp"

#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

#include "base/file_drops.hpp"
#include "base/qt_colour.hpp"
#include "base/start_folders.hpp"
#include "base/user_message.hpp"
#include "colour/random_source.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "dialogs/dialog_errors.hpp"
#include "dialogs/qt_dialog_platform.hpp"

namespace quilvane {

namespace {
// How long a load runs before its progress dialog shows: long enough that most pictures never need it.
constexpr int kProgressDelayMs = 400;

// Places are given in twips; 15 twips make one pixel.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A push button whose caption wraps onto more lines when it is wider than the button.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        painter.drawItemText(rect().adjusted(3, 2, -3, -2), flags, palette(), isEnabled(), text(),
                             QPalette::ButtonText);
    }
};

// The places are measured for a face narrower than ours: a caption that would not fit its place is
// drawn a pixel smaller at a time, down to this, rather than cut at the edges.
constexpr int kSmallestFace = 7;

bool CaptionFits(const QWidget& control) {
    const QRect room = control.contentsRect();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            const QRect needed =
                metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), label->text());
            return needed.width() <= room.width() && needed.height() <= room.height();
        }
        return metrics.horizontalAdvance(label->text()) <= room.width() && metrics.height() <= room.height();
    }
    const QSize hint = control.sizeHint();
    return hint.width() <= room.width() && hint.height() <= room.height();
}

void FitCaption(QWidget* control) {
    QFont face = control->font();
    while (!CaptionFits(*control) && face.pixelSize() > kSmallestFace) {
        face.setPixelSize(face.pixelSize() - 1);
        control->setFont(face);
    }
}

template <typename W> W* Place(W* widget, const char* name, QRect where) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(where);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect where, Qt::Alignment align) {
    auto* label = Place(new QLabel(text, parent), name, where);
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* box = Place(new QLineEdit(text, parent), name, where);
    box->setAcceptDrops(false); // a file dropped on a box is meant for the window, not its name as text
    return box;
}

// 0 unchecked, 1 checked, 2 greyed.
int CheckValue(Qt::CheckState state) {
    switch (state) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

SourceImage BuiltInPicture() {
    const QImage picture(QStringLiteral(":/quilvane/builtin.jpg"));
    return picture.isNull() ? SourceImage() : ToSourceImage(picture); // black when it is missing
}
} // namespace

frmMain::frmMain(Module1& module, QWidget* parent)
    : QWidget(parent), module_(module),
      loader_([](const QString& path, WorkProgress* progress) { return LoadPicture(path, progress); }) {
    Random().Reseed();
    FillBuiltInPalettes(module_.Palettes);
    BuildControls();
    ShowSourceImage(BuiltInPicture());
}

frmMain::~frmMain() = default;

void frmMain::BuildControls() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quilvane"));
    setFixedSize(5445 / 15, 5865 / 15);
    // The places are measured for a narrow 8-point face; a 10-pixel face keeps every caption inside.
    QFont face = font();
    face.setPixelSize(10);
    setFont(face);
    setStyleSheet(QStringLiteral("QCheckBox { spacing: 3px; }"));
    setAcceptDrops(true);

    MakeLabel(this, "Label8", QStringLiteral("Tuesday, October 22, 2002.  1:09 AM EST."),
              Twips(120, 120, 5175, 255), Qt::AlignHCenter);

    previews_[0] = Place(new PictureBox(kGridSide, this), "picTureD(0)", Twips(360, 600, 510, 510));
    previews_[0]->setToolTip(QStringLiteral("Original"));
    connect(previews_[0], &PictureBox::clicked, this, &frmMain::OpenPicture);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            const int index = 4 * (r - 1) + c;
            auto* box = new PictureBox(kGridSide, this);
            box->setObjectName(QStringLiteral("picTureD(%1)").arg(index));
            box->setGeometry(Twips(2040 + 840 * (c - 1), 600 + 840 * (r - 1), 510, 510));
            box->setToolTip(QString::number(index));
            connect(box, &PictureBox::clicked, this, [this, index] { ChooseDesign(index); });
            previews_[index] = box;
        }
    }

    cmdClosest_ = Place(new WrappingButton(QStringLiteral("&Closest Color"), this), "cmdClosest",
                        Twips(240, 1560, 1455, 495));
    connect(cmdClosest_, &QPushButton::clicked, this, &frmMain::ConvertClosest);
    cmdClosestTwo_ = Place(new WrappingButton(QStringLiteral("&Semi-Random (Speckly)"), this),
                           "cmdClosestTwo", Twips(360, 2160, 1215, 495));
    connect(cmdClosestTwo_, &QPushButton::clicked, this, &frmMain::ConvertSpeckly);

    lblBest_ = MakeLabel(this, "lblBest", QString(), Twips(240, 2760, 1455, 1095), Qt::AlignHCenter);
    lblBest_->setWordWrap(true);

    MakeLabel(this, "Label1", QStringLiteral("Cell Side:"), Twips(0, 4440, 1215, 255), Qt::AlignRight);
    txtCellSide_ = MakeTextBox(this, "txtCellSide", QStringLiteral("12"), Twips(1320, 4440, 495, 285));
    MakeLabel(this, "Label2", QStringLiteral("Cell Font Size:"), Twips(1920, 4440, 1215, 255),
              Qt::AlignRight);
    txtCellFontSize_ = MakeTextBox(this, "txtCellFontSize", QStringLiteral("7"), Twips(3240, 4440, 495, 285));
    MakeLabel(this, "Label3", QStringLiteral("Between Cells:"), Twips(0, 4680, 1215, 255), Qt::AlignRight);
    txtCellBetween_ = MakeTextBox(this, "txtCellBetween", QStringLiteral("2"), Twips(1320, 4680, 495, 285));

    chkNumbers_ =
        Place(new QCheckBox(QStringLiteral("Numbers"), this), "chkNumbers", Twips(2400, 4800, 1095, 255));
    chkNumbers_->setLayoutDirection(Qt::RightToLeft); // the box on the right of its text
    chkNumbers_->setChecked(true);
    chkPrinterFriendly_ = Place(new QCheckBox(QStringLiteral("Printer Friendly"), this), "chkPrinterFriendly",
                                Twips(3960, 4800, 1335, 255));

    // The background of the Design View comes from these hidden boxes.
    MakeLabel(this, "Label4", QStringLiteral("Template BG Color:"), Twips(1200, 5040, 1575, 255),
              Qt::AlignHCenter)
        ->hide();
    txtR_ = MakeTextBox(this, "txtR", QStringLiteral("30"), Twips(1320, 5280, 375, 285));
    txtG_ = MakeTextBox(this, "txtG", QStringLiteral("30"), Twips(1800, 5280, 375, 285));
    txtB_ = MakeTextBox(this, "txtB", QStringLiteral("30"), Twips(2280, 5280, 375, 285));
    for (QLineEdit* box : {txtR_, txtG_, txtB_}) {
        box->hide();
    }
    MakeLabel(this, "Label5", QStringLiteral("R"), Twips(1320, 5640, 375, 255), Qt::AlignHCenter)->hide();
    MakeLabel(this, "Label6", QStringLiteral("G"), Twips(1800, 5640, 375, 255), Qt::AlignHCenter)->hide();
    MakeLabel(this, "Label7", QStringLiteral("B"), Twips(2280, 5640, 375, 255), Qt::AlignHCenter)->hide();

    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(control) != nullptr || qobject_cast<QCheckBox*>(control) != nullptr) {
            FitCaption(control);
        }
    }

    picBegin_ = Place(new PictureBox(255 / 15 - 2, this), "picBegin", Twips(1080, 600, 255, 255));
    picBegin_->hide();
    imgBegin_ = Place(new QLabel(this), "imgBegin", Twips(1320, 600, 255, 255));
    imgBegin_->setFrameShape(QFrame::Box);
    imgBegin_->hide();
}

SourceImage frmMain::CurrentSourceImage() const {
    return ToSourceImage(previews_[0]->Surface());
}

void frmMain::ShowSourceImage(const SourceImage& image) {
    previews_[0]->SetSurface(ToQImage(image));
    previews_[0]->repaint();
    pictureName_.clear(); // a picture from a file is named by OpenPicture
}

MainWindowSettings frmMain::Settings() const {
    MainWindowSettings s;
    s.cellSide = txtCellSide_->text().toStdString();
    s.cellFontSize = txtCellFontSize_->text().toStdString();
    s.cellBetween = txtCellBetween_->text().toStdString();
    s.red = txtR_->text().toStdString();
    s.green = txtG_->text().toStdString();
    s.blue = txtB_->text().toStdString();
    s.numbers = CheckValue(chkNumbers_->checkState());
    s.printerFriendly = CheckValue(chkPrinterFriendly_->checkState());
    return s;
}

void frmMain::DrawPreview(int palette, const ColourGrid& result) {
    PictureBox* box = previews_[palette];
    box->SetSurface(ToQImage(DesignPixels(result, module_.Palettes, palette)));
    box->repaint();
}

template <typename Convert> void frmMain::RunConversion(QPushButton* button, Convert convert) {
    // A blue button tells the user the work has started; each preview appears when its palette is done.
    // The colour goes through the palette, not a style sheet, so the caption keeps its font and size,
    // and the palette it had is put back exactly.
    const QPalette face = button->palette();
    const bool ownPalette = button->testAttribute(Qt::WA_SetPalette);
    QPalette busy = face;
    busy.setColor(QPalette::Button, QColor(0, 0, 255));
    button->setPalette(busy);
    button->repaint();
    const SourceImage source = CurrentSourceImage();
    conversion_ = convert(source, [this](int p, const ColourGrid& grid) { DrawPreview(p, grid); });
    convertedName_ = pictureName_;
    lblBest_->setText(QString::fromStdString(RankingCaption(RankPalettes(conversion_->PaletteError))));
    button->setPalette(ownPalette ? face : QPalette());
}

void frmMain::ConvertClosest() {
    RunConversion(cmdClosest_, [this](const SourceImage& source, const PaletteDone& done) {
        return quilvane::ConvertClosest(source, module_.Palettes, done);
    });
}

void frmMain::ConvertSpeckly() {
    RunConversion(cmdClosestTwo_, [this](const SourceImage& source, const PaletteDone& done) {
        return quilvane::ConvertSpeckly(source, module_.Palettes, Random(), done);
    });
}

void frmMain::OpenPicture() {
    if (!dialog_) {
        dialog_ = MakeQtDialog(this);
        // Later dialogs start where the file name they keep points.
        dialog_->InitDir(ToU16String(DialogStartFolder(FileKind::Picture)));
    }
    dialog_->CancelError(false);
    dialog_->Filter(u"*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All files|*.*");
    try {
        dialog_->ShowOpen();
    } catch (const InvalidDialogArgument&) {
        // The kept name no longer fits the dialog; start the next one afresh.
        dialog_->FileName(std::u16string());
        return;
    }
    // A cancelled dialog keeps the last confirmed name, so that picture is loaded again.
    const QString path = ToQString(dialog_->FileName());
    if (path.isEmpty()) {
        return;
    }
    LoadPictureFile(path);
}

void frmMain::LoadPictureFile(const QString& path) {
    if (loading_) {
        loading_->Abandon(); // superseded: it ends without showing anything
    }
    auto load = std::make_shared<PictureLoad>();
    loading_ = new BackgroundWork(
        this, QStringLiteral("Loading %1…").arg(QFileInfo(path).fileName()), kProgressDelayMs,
        [loader = loader_, path, load](WorkProgress& progress) { *load = loader(path, &progress); },
        [this, load, path](bool cancelled) { FinishLoad(path, *load, cancelled); });
}

void frmMain::FinishLoad(const QString& path, const PictureLoad& load, bool cancelled) {
    loading_->deleteLater();
    loading_ = nullptr;
    if (!cancelled) {
        if (load.image) {
            ShowSourceImage(*load.image);
            pictureName_ = QFileInfo(path).completeBaseName();
            RememberFolderOf(FileKind::Picture, path);
        } else if (!load.cancelled) {
            ShowUserMessage(this, QStringLiteral("Picture not loaded"), load.error);
        }
    }
    emit PictureLoadFinished();
}

void frmMain::OpenFiles(const QStringList& files, QWidget* messagesOver) {
    OpenFirstFile(messagesOver != nullptr ? messagesOver : this, files,
                  [this](const QString& file, FileKind kind) {
                      if (kind == FileKind::Picture) {
                          LoadPictureFile(file);
                      } else if (openDesign_) {
                          openDesign_(file);
                      }
                  });
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void frmMain::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so the program the files came from is not held up by a message.
    QTimer::singleShot(0, this, [this, files] { OpenFiles(files); });
}

void frmMain::ChooseDesign(int palette) {
    // Before any conversion there is no result to show, so the click is ignored.
    if (!conversion_ || (mayReplaceDesign_ && !mayReplaceDesign_())) {
        return;
    }
    module_.CurrentPalette = palette;
    module_.Design = conversion_->results.Palette(palette);
    if (renderTemplate_) {
        renderTemplate_();
    }
}

void frmMain::RandomPalettes() {
    Random().Reseed();
    for (int p = 1; p <= kPaletteCount; ++p) {
        for (int j = 1; j <= kColoursPerPalette; ++j) {
            module_.Palettes.Set(j, p, RandomPackedColor(Random()));
        }
    }
    Random().Reseed();
}

} // namespace quilvane
