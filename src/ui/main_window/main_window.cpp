/*
 * Builds the fixed-size main window, and turns one 32 x 32 source picture into a result per
 * palette. A picture comes in through the dialog, a drop or LoadPictureFile, is decoded by a
 * background load, and lands in previews_[0], which is read back as the source of the next
 * conversion. RunConversion stores the outcome in conversion_ with the source and method used, and
 * StartOwnColours then repeats that conversion in colours picked from an open colour set. Clicking
 * a result copies it into the shared Module1 state and calls the render callback. loading_ and
 * choosing_ hold the newest background work, and a newer request abandons the older one.
 */
#include "main_window/main_window.hpp"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

#include "base/file_drops.hpp"
#include "base/file_output.hpp"
#include "base/menu_key.hpp"
#include "base/qt_colour.hpp"
#include "base/recent_colour_sets.hpp"
#include "base/start_folders.hpp"
#include "base/user_message.hpp"
#include "colour/random_source.hpp"
#include "conversion/colour_choice.hpp"
#include "dialogs/cdlg_ex.hpp"
#include "dialogs/dialog_errors.hpp"
#include "dialogs/qt_dialog_platform.hpp"
#include "main_window/colour_set_menu.hpp"
#include "main_window/colour_set_panel.hpp"
#include "main_window/result_keys.hpp"

namespace quilvane {

namespace {
// How long a load runs before its progress dialog shows: long enough that most pictures never need it.
constexpr int kProgressDelayMs = 400;

// The window's size without the colour set's strip.
constexpr int kWindowWidth = 5445 / 15;
// 5445 / 15 and 5865 / 15 give a window of 363 by 391 pixels. The colour set's strip is placed
// from this height downwards, so opening a set has to add the strip's height to the window and
// closing it has to take it off again.
constexpr int kWindowHeight = 5865 / 15;

// The dialog starts in the folder of the newest entry in the recent list, else in the first GIMP
// palette folder, else in the home folder. Cancelling gives an empty string, which OpenColourSet
// takes as nothing to do.
QString AskForColourSet(QWidget* parent) {
    const QStringList recent = RecentColourSets();
    const QStringList gimp = GimpPaletteFolders();
    const QString start = !recent.isEmpty() ? QFileInfo(recent.front()).absolutePath()
                          : !gimp.isEmpty() ? gimp.front()
                                            : QDir::homePath();
    return QFileDialog::getOpenFileName(parent, QObject::tr("Open colour set"), start,
                                        QObject::tr("Colour sets (*.gpl *.txt);;All files (*)"));
}

// Places are given in twips; 15 twips make one pixel.
QRect Twips(int left, int top, int width, int height) {
    // Each value is divided on its own, and integer division drops a remainder: a 510 twip side
    // becomes 34 pixels and 1455 becomes 97. Values that are multiples of 15 convert exactly.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A push button whose caption wraps onto more lines when it is wider than the button.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The style draws the button with its caption emptied, so that frame, focus and pressed look
    // stay native. The caption is then painted on top with word wrap, inside a small margin.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        // TextShowMnemonic turns the & in a caption into an underlined shortcut letter; without it
        // the & itself would be painted.
        const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        painter.drawItemText(rect().adjusted(3, 2, -3, -2), flags, palette(), isEnabled(), text(),
                             QPalette::ButtonText);
    }
};

// The places are measured for a face narrower than ours: a caption that would not fit its place is
// drawn a pixel smaller at a time, down to this, rather than cut at the edges.
constexpr int kSmallestFace = 7;

// Labels are measured from their text, as wrapped lines or as a single line according to their
// word wrap setting. Other controls are judged by their size hint, which for a check box also
// counts the box and the gap beside the text.
bool CaptionFits(const QWidget& control) {
    const QRect room = control.contentsRect();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            // The text is laid out within the width of the room, so too much text shows up as
            // extra height, while too much width means a single word is longer than a line.
            const QRect needed =
                metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), label->text());
            return needed.width() <= room.width() && needed.height() <= room.height();
        }
        return metrics.horizontalAdvance(label->text()) <= room.width() && metrics.height() <= room.height();
    }
    const QSize hint = control.sizeHint();
    return hint.width() <= room.width() && hint.height() <= room.height();
}

// The font is set on the control at each step because CaptionFits measures with the control's own
// font. Starting at 10 pixels it tries 9, 8 and 7 and then stops, even if the caption still does
// not fit. A font sized in points reports a pixel size of -1, so it would be left unchanged.
void FitCaption(QWidget* control) {
    QFont face = control->font();
    while (!CaptionFits(*control) && face.pixelSize() > kSmallestFace) {
        face.setPixelSize(face.pixelSize() - 1);
        control->setFont(face);
    }
}

// Returns the widget in its own type, so a control can be made, named, placed and stored in one
// expression. The object name matters beyond tests: DescribeControls finds the labels by it.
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
    // Settings passes these numbers on in place of Qt's own values, where partially checked is 1
    // and checked is 2.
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

// The order of the steps matters. BuildControls makes the boxes that the later steps use, and
// BuildColourSetActions has to add its menu entries before BuildKeyboard puts "Open picture" in
// front of them. The picture comes last because ShowSourceImage writes into previews_[0].
frmMain::frmMain(Module1& module, QWidget* parent)
    : QWidget(parent), module_(module), makeDialog_(MakeQtDialog), loader_(LoadPicture),
      chooseSet_(AskForColourSet) {
    Random().Reseed();
    FillBuiltInPalettes(module_.Palettes);
    BuildControls();
    BuildFramingControls();
    BuildColourSetActions();
    BuildKeyboard();
    DescribeControls();
    unframed_ = reduced_ = BuiltInPicture();
    // The built-in picture counts as a full square source with nothing cropped away, and
    // picturePath_ stays empty for it. FinishLoad replaces these values with those the load
    // reports.
    shownSize_ = QSize(kGridSide, kGridSide);
    crop_ = CropRect{0, 0, kGridSide, kGridSide};
    ShowSourceImage(reduced_);
}

// Defined here and not in the header because dialog_ is a unique_ptr to CdlgEx, which the header
// only declares. Destroying it needs the complete type.
frmMain::~frmMain() = default;

void frmMain::BuildControls() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quilvane"));
    setFixedSize(kWindowWidth, kWindowHeight);
    // The places are measured for a narrow 8-point face; a 10-pixel face keeps every caption inside.
    QFont face = font();
    // Set before the children are made, so that they inherit it. It has to be a pixel size,
    // because FitCaption steps down from pixelSize().
    face.setPixelSize(10);
    setFont(face);
    setStyleSheet(QStringLiteral("QCheckBox { spacing: 3px; }"));
    setAcceptDrops(true);

    MakeLabel(this, "Label8", tr("Tuesday, October 22, 2002.  1:09 AM EST."), Twips(120, 120, 5175, 255),
              Qt::AlignHCenter);

    previews_[0] = Place(new PictureBox(kGridSide, this), "picTureD(0)", Twips(360, 600, 510, 510));
    previews_[0]->setToolTip(tr("Original"));
    connect(previews_[0], &PictureBox::clicked, this, &frmMain::OpenPicture);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            // Numbers the boxes row by row from 1, leaving 0 to the original. Row 2, column 3
            // gives 4 * 1 + 3 = 7, placed at 3720 by 1440 twips, which is pixel 248, 96.
            const int index = 4 * (r - 1) + c;
            auto* box = new PictureBox(kGridSide, this);
            box->setObjectName(QStringLiteral("picTureD(%1)").arg(index));
            box->setGeometry(Twips(2040 + 840 * (c - 1), 600 + 840 * (r - 1), 510, 510));
            box->setToolTip(QString::number(index));
            // The index is captured by value, since the loop variable is gone by the time a click
            // arrives.
            connect(box, &PictureBox::clicked, this, [this, index] { ChooseDesign(index); });
            previews_[index] = box;
        }
    }

    cmdClosest_ =
        Place(new WrappingButton(tr("&Closest Color"), this), "cmdClosest", Twips(240, 1560, 1455, 495));
    connect(cmdClosest_, &QPushButton::clicked, this, &frmMain::ConvertClosest);
    cmdClosestTwo_ = Place(new WrappingButton(tr("&Semi-Random (Speckly)"), this), "cmdClosestTwo",
                           Twips(360, 2160, 1215, 495));
    connect(cmdClosestTwo_, &QPushButton::clicked, this, &frmMain::ConvertSpeckly);

    lblBest_ = MakeLabel(this, "lblBest", QString(), Twips(240, 2760, 1455, 1095), Qt::AlignHCenter);
    lblBest_->setWordWrap(true);

    MakeLabel(this, "Label1", tr("Cell Side:"), Twips(0, 4440, 1215, 255), Qt::AlignRight);
    txtCellSide_ = MakeTextBox(this, "txtCellSide", QStringLiteral("12"), Twips(1320, 4440, 495, 285));
    MakeLabel(this, "Label2", tr("Cell Font Size:"), Twips(1920, 4440, 1215, 255), Qt::AlignRight);
    txtCellFontSize_ = MakeTextBox(this, "txtCellFontSize", QStringLiteral("7"), Twips(3240, 4440, 495, 285));
    MakeLabel(this, "Label3", tr("Between Cells:"), Twips(0, 4680, 1215, 255), Qt::AlignRight);
    txtCellBetween_ = MakeTextBox(this, "txtCellBetween", QStringLiteral("2"), Twips(1320, 4680, 495, 285));

    chkNumbers_ = Place(new QCheckBox(tr("Numbers"), this), "chkNumbers", Twips(2400, 4800, 1095, 255));
    chkNumbers_->setLayoutDirection(Qt::RightToLeft); // the box on the right of its text
    chkNumbers_->setChecked(true);
    chkPrinterFriendly_ = Place(new QCheckBox(tr("Printer Friendly"), this), "chkPrinterFriendly",
                                Twips(3960, 4800, 1335, 255));

    // The background of the Design View comes from these hidden boxes.
    MakeLabel(this, "Label4", tr("Template BG Color:"), Twips(1200, 5040, 1575, 255), Qt::AlignHCenter)
        ->hide();
    // Although hidden, these boxes are still read by Settings, so the background is passed on as
    // "30", "30", "30" until their text is changed.
    txtR_ = MakeTextBox(this, "txtR", QStringLiteral("30"), Twips(1320, 5280, 375, 285));
    txtG_ = MakeTextBox(this, "txtG", QStringLiteral("30"), Twips(1800, 5280, 375, 285));
    txtB_ = MakeTextBox(this, "txtB", QStringLiteral("30"), Twips(2280, 5280, 375, 285));
    for (QLineEdit* box : {txtR_, txtG_, txtB_}) {
        box->hide();
    }
    MakeLabel(this, "Label5", tr("R"), Twips(1320, 5640, 375, 255), Qt::AlignHCenter)->hide();
    MakeLabel(this, "Label6", tr("G"), Twips(1800, 5640, 375, 255), Qt::AlignHCenter)->hide();
    MakeLabel(this, "Label7", tr("B"), Twips(2280, 5640, 375, 255), Qt::AlignHCenter)->hide();

    // This has to run after the labels and check boxes above are made, since findChildren returns
    // only children that exist already. Buttons are passed over because WrappingButton wraps its
    // caption instead of shrinking it.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(control) != nullptr || qobject_cast<QCheckBox*>(control) != nullptr) {
            FitCaption(control);
        }
    }

    // 255 / 15 - 2 is 15, two pixels less than the 17-pixel place. The previews keep the same
    // difference, with a 32-pixel grid in a 34-pixel place.
    picBegin_ = Place(new PictureBox(255 / 15 - 2, this), "picBegin", Twips(1080, 600, 255, 255));
    picBegin_->hide();
    imgBegin_ = Place(new QLabel(this), "imgBegin", Twips(1320, 600, 255, 255));
    imgBegin_->setFrameShape(QFrame::Box);
    imgBegin_->hide();
}

// Runs after the other actions have been added, because the new entry goes in front of the first
// one present. With no actions yet, the null argument makes insertAction append.
void frmMain::BuildKeyboard() {
    auto* open = new QAction(tr("&Open picture\u2026"), this);
    open->setObjectName(QStringLiteral("actOpenPicture"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &frmMain::OpenPicture);
    // First in the context menu, before the entries already there.
    insertAction(actions().isEmpty() ? nullptr : actions().front(), open);
    AddMenuKey(*this);

    std::array<PictureBox*, kPaletteCount> results{};
    // Slot 0, the original, is left out, so palette k sits at results[k - 1].
    std::copy(previews_.begin() + 1, previews_.end(), results.begin());
    new ResultGridKeys(results, this); // the window's child
    // The results come after the last of the settings; the colour set's strip, made after them all,
    // follows with its result.
    QWidget* before = txtB_;
    // Each call puts one box directly after the previous one, which gives the chain txtB, result
    // 1, result 2 and so on up to the last palette.
    for (PictureBox* box : results) {
        setTabOrder(before, box);
        before = box;
    }
}

void frmMain::DescribeControls() {
    setAccessibleDescription(tr("Converts a picture into a 32 x 32 design with each of 16 palettes"));
    previews_[0]->setAccessibleName(tr("Original"));
    previews_[0]->setAccessibleDescription(tr("The picture to convert; Ctrl+O opens another"));
    cmdClosest_->setAccessibleDescription(
        tr("Converts the picture with each palette to its closest colours"));
    cmdClosestTwo_->setAccessibleDescription(
        tr("Converts the picture with each palette, mixing its two closest colours at random"));
    lblBest_->setAccessibleDescription(tr("The two palettes closest to the picture"));
    // The labels beside the boxes name them; the hidden ones too, for a layout that shows them.
    const auto name = [this](const char* label, QLineEdit* box, const QString& description) {
        // The buddy link ties the label to its box for assistive technology and for shortcut
        // letters. The colon is removed from a copy of the text, so "Cell Side:" is announced as
        // "Cell Side" while the label on screen keeps it.
        if (auto* beside = findChild<QLabel*>(QLatin1String(label))) {
            beside->setBuddy(box);
            box->setAccessibleName(beside->text().remove(QLatin1Char(':')));
        }
        box->setAccessibleDescription(description);
    };
    name("Label1", txtCellSide_, tr("The side of a chart cell, in pixels"));
    name("Label2", txtCellFontSize_, tr("The size of the chart's numbers, in points"));
    name("Label3", txtCellBetween_, tr("The pixels between the chart's cells"));
    name("Label5", txtR_, tr("Red of the chart's background, 0 to 255"));
    name("Label6", txtG_, tr("Green of the chart's background, 0 to 255"));
    name("Label7", txtB_, tr("Blue of the chart's background, 0 to 255"));
    chkNumbers_->setAccessibleDescription(tr("Shows each cell's colour number in the chart"));
    chkPrinterFriendly_->setAccessibleDescription(tr("Black numbers on white cells, for printing"));
    for (int palette = 1; palette <= kPaletteCount; ++palette) {
        previews_[palette]->setAccessibleDescription(tr("Enter or Space opens it in Design View"));
    }
    DescribeResults();
}

// Called once while the window is built and again after each conversion, so the spoken names keep
// up with the previews. Without a conversion the empty ranking is not looked at.
void frmMain::DescribeResults() {
    const Ranking ranking = conversion_ ? RankPalettes(conversion_->PaletteError) : Ranking{};
    for (int palette = 1; palette <= kPaletteCount; ++palette) {
        QString name;
        if (!conversion_) {
            name = tr("Palette %1, not converted yet").arg(palette);
        } else {
            // PaletteError counts from 0 and palettes from 1, so palette 7 reads entry 6. The
            // error is given with one decimal, 12.34 as "12.3". The ranking holds palette numbers,
            // so it is compared with the palette and not with the index.
            const QString error =
                QString::number(conversion_->PaletteError[static_cast<std::size_t>(palette - 1)], 'f', 1);
            name = palette == ranking.first ? tr("Palette %1, error %2, best").arg(palette).arg(error)
                   : palette == ranking.second
                       ? tr("Palette %1, error %2, second best").arg(palette).arg(error)
                       : tr("Palette %1, error %2").arg(palette).arg(error);
        }
        previews_[palette]->setAccessibleName(name);
    }
}

// Reads the picture back from the box, so a conversion works on exactly the pixels that are shown
// there.
SourceImage frmMain::CurrentSourceImage() const {
    return ToSourceImage(previews_[0]->Surface());
}

// Clears the name of the earlier picture, so that a conversion cannot carry it over to a different
// one. A caller with a name to give has to set pictureName_ after this call, not before.
void frmMain::ShowSourceImage(const SourceImage& image) {
    previews_[0]->SetSurface(ToQImage(image));
    previews_[0]->repaint();
    pictureName_.clear(); // a picture from a file is named by OpenPicture
}

// The box contents are handed over as typed, without parsing or range checks, so an empty or
// non-numeric text reaches the reader of the settings as it is.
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

// The conversion runs on the window's thread and blocks the event loop. repaint() draws at once,
// whereas update() would leave the previews stale until the whole conversion had ended.
void frmMain::DrawPreview(int palette, const ColourGrid& result) {
    PictureBox* box = previews_[palette];
    box->SetSurface(ToQImage(DesignPixels(result, module_.Palettes, palette)));
    box->repaint();
}

// Takes `convert` as a callable that receives the source and a callback to run for each finished
// palette, and returns the whole Conversion. All three conversions go through here, so what is
// recorded about the last one stays consistent.
template <typename Convert> void frmMain::RunConversion(QPushButton* button, Convert convert) {
    // A blue button tells the user the work has started; each preview appears when its palette is done.
    // The colour goes through the palette, not a style sheet, so the caption keeps its font and size,
    // and the palette it had is put back exactly.
    // A conversion without a button of its own (error diffusion) shows only its previews.
    const QPalette face = button != nullptr ? button->palette() : QPalette();
    // Notes whether the button had a palette set on it. If it had none, it gets a default QPalette
    // back at the end, so it goes on following the window's and the system's colours instead of
    // being pinned to a copy of them.
    const bool ownPalette = button != nullptr && button->testAttribute(Qt::WA_SetPalette);
    if (button != nullptr) {
        QPalette busy = face;
        busy.setColor(QPalette::Button, QColor(0, 0, 255));
        button->setPalette(busy);
        button->repaint();
    }
    // A copy is taken because it is kept in convertedSource_: the colour set's conversion must use
    // this picture even if another one has been loaded since.
    const SourceImage source = CurrentSourceImage();
    // conversion_ is replaced when `convert` returns. While the previews are being drawn it still
    // holds the earlier conversion, or nothing.
    conversion_ = convert(source, [this](int p, const ColourGrid& grid) { DrawPreview(p, grid); });
    convertedName_ = pictureName_;
    convertedSource_ = source;
    // These two flags record the method for StartOwnColours. The speckly button sets only the
    // first, a null button only the second, and the closest button neither.
    convertedSpeckly_ = button == cmdClosestTwo_;
    convertedDiffusion_ = button == nullptr; // error diffusion has no button
    lblBest_->setText(QString::fromStdString(RankingCaption(RankPalettes(conversion_->PaletteError))));
    DescribeResults();
    if (button != nullptr) {
        button->setPalette(ownPalette ? face : QPalette());
    }
    // Comes last because it reads conversion_, convertedSource_ and both method flags, and
    // replaces any choosing still running for the previous conversion.
    StartOwnColours();
}

void frmMain::ConvertClosest() {
    RunConversion(cmdClosest_, [this](const SourceImage& source, const PaletteDone& done) {
        // The namespace has to be spelled out: inside the class the bare name finds this member
        // function, which takes no arguments, and hides the free one.
        return quilvane::ConvertClosest(source, module_.Palettes, done);
    });
}

void frmMain::ConvertSpeckly() {
    RunConversion(cmdClosestTwo_, [this](const SourceImage& source, const PaletteDone& done) {
        // Draws from the shared random source, which moves on with each draw, so converting the
        // same picture again can give a different mix.
        return quilvane::ConvertSpeckly(source, module_.Palettes, Random(), done);
    });
}

void frmMain::ConvertDiffusion() {
    RunConversion(nullptr, [this](const SourceImage& source, const PaletteDone& done) {
        return quilvane::ConvertDiffusion(source, module_.Palettes, done);
    });
}

void frmMain::OpenPicture() {
    // Made on first use and then kept, so a replacement dialog maker takes effect only if it is
    // set before the first call.
    if (!dialog_) {
        dialog_ = makeDialog_(this);
        // Later dialogs start where the file name they keep points.
        dialog_->InitDir(ToU16String(DialogStartFolder(FileKind::Picture)));
    }
    dialog_->CancelError(false);
    dialog_->Filter(ToU16String(tr("*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All files|*.*")));
    try {
        dialog_->ShowOpen();
    } catch (const InvalidDialogArgument&) {
        // The kept name no longer fits the dialog; start the next one afresh.
        dialog_->FileName(std::u16string());
        return;
    }
    // A cancelled dialog keeps the last confirmed name, so that picture is loaded again.
    const QString path = ToQString(dialog_->FileName());
    // The name is empty when no file has been confirmed yet, or after the reset above.
    if (path.isEmpty()) {
        return;
    }
    LoadPictureFile(path);
}

void frmMain::LoadPictureFile(const QString& path) {
    StartLoad(path, Framing{}); // a new picture starts unframed
}

// The loader, path and framing are copied into the work, so replacing the loader or asking for
// another picture does not disturb a load that is under way.
void frmMain::StartLoad(const QString& path, const Framing& framing) {
    if (loading_) {
        loading_->Abandon(); // superseded: it ends without showing anything
    }
    // Shared by the worker, which fills it, and the finishing step, which reads it, so it lives as
    // long as either of them needs it.
    auto load = std::make_shared<PictureLoad>();
    loading_ = new BackgroundWork(
        this, tr("Loading %1…").arg(QFileInfo(path).fileName()), kProgressDelayMs,
        [loader = loader_, path, load, framing](WorkProgress& progress) {
            *load = loader(path, &progress, framing);
        },
        [this, load, path, framing](bool cancelled) { FinishLoad(path, *load, cancelled, framing); });
}

// Ends a load in one of three ways: the picture is shown, the user is told the error, or nothing
// changes after a cancel. The window's picture state is touched only in the first case, so a
// failed load leaves the previous picture and its framing in place.
void frmMain::FinishLoad(const QString& path, const PictureLoad& load, bool cancelled,
                         const Framing& framing) {
    // The work object is calling this function itself, so it may only be deleted later, from the
    // event loop. Clearing loading_ first makes IsLoadingPicture false by the time the signal is
    // sent.
    loading_->deleteLater();
    loading_ = nullptr;
    if (!cancelled) {
        if (load.image) {
            // These fields have to be set before ShowFramed, which shows the reduction according
            // to them.
            picturePath_ = path;
            framing_ = framing;
            reduced_ = *load.image;
            shownSize_ = QSize(load.shownWidth, load.shownHeight);
            crop_ = load.crop;
            ShowFramed();
            // Set after ShowFramed because showing a source image clears the name. Only the last
            // extension is dropped, so "cat.small.jpg" becomes "cat.small".
            pictureName_ = QFileInfo(path).completeBaseName();
            RememberFolderOf(FileKind::Picture, path);
        } else if (!load.cancelled) {
            ShowUserMessage(this, tr("Picture not loaded"), load.error);
        }
    }
    // Sent for each outcome, so a listener has to check for itself whether the picture changed.
    emit PictureLoadFinished();
}

void frmMain::OpenFiles(const QStringList& files, QWidget* messagesOver) {
    // A design file is passed over quietly when no design handler has been set.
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
    // A drag without local files is left unaccepted, so Qt does not offer this window as a drop
    // target for it.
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

// The conversion is tested before the question is asked, so the user is not asked to give up a
// design when there is nothing to replace it with. Nothing in module_ changes if the answer is no.
void frmMain::ChooseDesign(int palette) {
    // Before any conversion there is no result to show, so the click is ignored.
    if (!conversion_ || (mayReplaceDesign_ && !mayReplaceDesign_())) {
        return;
    }
    // CurrentPalette and OwnColours exclude each other: a design uses either a numbered palette or
    // colours of its own. ChooseOwnDesign makes the opposite change. All three fields are set
    // before rendering, which reads the shared state.
    module_.OwnColours.reset();
    module_.CurrentPalette = palette;
    module_.Design = conversion_->results.Palette(palette);
    if (renderTemplate_) {
        renderTemplate_();
    }
}

void frmMain::BuildColourSetActions() {
    setPanel_ = new ColourSetPanel(this);
    // Lies directly below the visible area, from pixel 391 down, and comes into view when
    // OpenColourSetFile makes the window taller.
    setPanel_->setGeometry(0, kWindowHeight, kWindowWidth, ColourSetPanel::kHeight);
    setPanel_->hide();
    connect(setPanel_, &ColourSetPanel::resultClicked, this, &frmMain::ChooseOwnDesign);
    // A new colour limit or distance repeats only the conversion in the set's colours. The palette
    // results stay as they are.
    connect(setPanel_, &ColourSetPanel::maxColoursChanged, this, [this] { StartOwnColours(); });
    connect(setPanel_, &ColourSetPanel::distanceChanged, this, [this] { StartOwnColours(); });

    // Reached through the window's context menu and the shortcut.
    auto* open = new QAction(tr("Open colour &set\u2026"), this);
    open->setObjectName(QStringLiteral("actOpenColourSet"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(open, &QAction::triggered, this, &frmMain::OpenColourSet);
    addAction(open);
    const auto openFile = [this](const QString& path) { OpenColourSetFile(path); };
    QMenu* recent = MakeFileListMenu(tr("Recen&t colour sets"), "mnuRecentColourSets", RecentColourSets,
                                     tr("(none yet)"), openFile, this);
    recent->menuAction()->setObjectName(QStringLiteral("actRecentColourSets"));
    addAction(recent->menuAction());
    QMenu* gimp = MakeFileListMenu(tr("&GIMP palettes"), "mnuGimpPalettes", GimpPaletteFiles,
                                   tr("(none on this computer)"), openFile, this);
    gimp->menuAction()->setObjectName(QStringLiteral("actGimpPalettes"));
    addAction(gimp->menuAction());
    auto* close = new QAction(tr("C&lose colour set"), this);
    close->setObjectName(QStringLiteral("actCloseColourSet"));
    // Stays disabled until a set is open. OpenColourSetFile and CloseColourSet find this action by
    // its object name, so the name has to match in all three places.
    close->setEnabled(false);
    connect(close, &QAction::triggered, this, &frmMain::CloseColourSet);
    addAction(close);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
}

void frmMain::OpenColourSet() {
    const QString path = chooseSet_ ? chooseSet_(this) : QString();
    if (!path.isEmpty()) {
        OpenColourSetFile(path);
    }
}

// The file is read completely before anything changes, so on an error the set in use and its
// result are kept.
bool frmMain::OpenColourSetFile(const QString& path) {
    ColourSetRead read = ReadColourSetFile(ToFilePath(path).string());
    if (!read.set) {
        ShowUserMessage(this, tr("Colour set not opened"), QString::fromStdString(read.error));
        return false;
    }
    colourSet_ = std::move(*read.set);
    // The old result belongs to the previous set, so it is dropped before the new set is shown.
    own_.reset();
    RememberColourSet(path);
    setPanel_->ShowSet(*colourSet_);
    setPanel_->show();
    setFixedSize(kWindowWidth, kWindowHeight + ColourSetPanel::kHeight);
    if (auto* close = findChild<QAction*>(QStringLiteral("actCloseColourSet"))) {
        close->setEnabled(true);
    }
    // Does nothing visible before the first conversion; RunConversion then calls it again with the
    // set already open.
    StartOwnColours();
    return true;
}

// Drops the window's own set and result. A design already chosen from them keeps working, because
// ChooseOwnDesign copied its colours and cells into module_.
void frmMain::CloseColourSet() {
    if (choosing_) {
        choosing_->Abandon();
        choosing_ = nullptr;
    }
    colourSet_.reset();
    own_.reset();
    setPanel_->hide();
    setFixedSize(kWindowWidth, kWindowHeight);
    if (auto* close = findChild<QAction*>(QStringLiteral("actCloseColourSet"))) {
        close->setEnabled(false);
    }
}

// Any change of picture conversion, set, limit or distance ends up here, and each call starts
// afresh. The old result is dropped even when there is nothing to start, so own_ never outlives
// what it was made from.
void frmMain::StartOwnColours() {
    if (choosing_) {
        choosing_->Abandon(); // superseded: it ends without showing anything
        choosing_ = nullptr;
    }
    own_.reset();
    if (!colourSet_ || !conversion_) {
        return;
    }
    setPanel_->ShowChoosing();
    // The worker gets its own copies of the set, source and settings. The window can close the set
    // or change a control meanwhile without the two threads sharing data.
    auto set = std::make_shared<const ColourSet>(*colourSet_);
    auto choice = std::make_shared<ColourChoice>();
    const SourceImage source = convertedSource_;
    const int maxColours = setPanel_->MaxColours();
    const MatchDistance distance = setPanel_->Distance();
    const bool speckly = convertedSpeckly_;
    const bool diffusion = convertedDiffusion_;
    choosing_ = new BackgroundWork(
        this, tr("Choosing colours from %1\u2026").arg(QString::fromStdString(set->name)), kProgressDelayMs,
        [set, choice, source, maxColours, distance](WorkProgress&) {
            // Keeps the order of the set, so the indexes that ChooseColours returns can be used on
            // set->colours to recover the names.
            std::vector<Color> all;
            all.reserve(set->colours.size());
            for (const NamedColour& c : set->colours) {
                all.push_back(c.colour);
            }
            *choice = ChooseColours(source, all, maxColours, distance);
        },
        [this, set, choice, source, distance, speckly, diffusion](bool cancelled) {
            choosing_->deleteLater();
            choosing_ = nullptr;
            // Cancelled work may leave `choice` incomplete, so it is not read. The signal is still
            // sent, with own_ empty.
            if (cancelled || !conversion_) {
                setPanel_->ShowNoResult();
                emit OwnColoursFinished();
                return;
            }
            OwnColoursResult result;
            result.colours.setName = set->name;
            result.colours.distance = distance;
            std::vector<Color> colours;
            // The order of the chosen indexes sets the colour numbers: with 5 and 0 chosen, colour
            // 1 is set->colours[5] and colour 2 is set->colours[0]. Both lists are filled in step,
            // so the names match the numbers in the design.
            for (std::size_t i : choice->chosen) {
                result.colours.colours.push_back(set->colours[i]);
                colours.push_back(set->colours[i].colour);
            }
            // The random draws stay on the window's thread, where the random source lives.
            const SingleConversion converted = speckly
                                                   ? ConvertSpecklyWith(source, colours, Random(), distance)
                                               : diffusion ? ConvertDiffusionWith(source, colours)
                                                           : ConvertClosestWith(source, colours, distance);
            result.design = converted.result;
            result.error = converted.error;
            // conversion_ is still the one this work began from, since a newer conversion would
            // have abandoned it. The best palette's error goes to the strip beside the set's own;
            // ranking.first counts from 1, hence the - 1.
            const Ranking ranking = RankPalettes(conversion_->PaletteError);
            setPanel_->ShowResult(result.design, result.colours, result.error, ranking.first,
                                  conversion_->PaletteError[static_cast<std::size_t>(ranking.first - 1)]);
            // Moved only after the strip has been given its values, and before the signal, so that
            // a listener finds the result in LastOwnColours.
            own_ = std::move(result);
            emit OwnColoursFinished();
        });
}

void frmMain::ChooseOwnDesign() {
    // Until a result in the set's colours is there, the click is ignored.
    if (!own_ || (mayReplaceDesign_ && !mayReplaceDesign_())) {
        return;
    }
    // The counterpart of ChooseDesign: no numbered palette applies, and the colours travel with
    // the design. They are copied, so own_ stays available for another click.
    module_.CurrentPalette.reset();
    module_.OwnColours = own_->colours;
    module_.Design = own_->design;
    if (renderTemplate_) {
        renderTemplate_();
    }
}

// Changes the palette table alone and converts nothing itself. Set takes the colour number first
// and then the palette, both counted from 1.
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
