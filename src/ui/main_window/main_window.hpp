#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "base/background_work.hpp"
#include "base/picture_box.hpp"
#include "colour/colour_set.hpp"
#include "conversion/conversion.hpp"
#include "decode/picture_loading.hpp"
#include "state/main_window_settings.hpp"
#include "state/module1.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quilvane {

class CdlgEx;
class ColourSetPanel;

// A design converted with colours chosen from the user's colour set.
struct OwnColoursResult {
    OwnPalette colours; // the chosen ones, colour number k at k - 1, named
    ColourGrid design;
    double error = 0;
};

// The main window: the "Original" box, the 16 results, both conversions, the ranking message and the
// settings the Design View reads. Controls carry the object names tests look them up by.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // Loading the window reseeds the random source and fills the palette table before it is shown.
    explicit frmMain(Module1& module, QWidget* parent = nullptr);
    ~frmMain() override;

    // picTureD(0) is the "Original" box holding SourceImage; 1..16 are the palettes' results.
    [[nodiscard]] PictureBox* picTureD(int index) const { return previews_[index]; }

    [[nodiscard]] SourceImage CurrentSourceImage() const;
    // Writes a 32 x 32 picture into the "Original" box and repaints it.
    void ShowSourceImage(const SourceImage& image);

    // The name (without folder and extension) of the picture the last conversion was made from;
    // empty for the built-in picture.
    [[nodiscard]] const QString& ConvertedPictureName() const { return convertedName_; }

    // How the picture in the "Original" box is framed (none for a picture just loaded), and that in
    // words, as the label under the box shows it.
    [[nodiscard]] const Framing& CurrentFraming() const { return framing_; }
    [[nodiscard]] QString FramingWords() const;
    // Frames the picture anew: a new turn, flip or crop loads it again (PictureLoadFinished tells
    // when it is shown), new adjustments alone are shown at once. Kept until another picture is
    // loaded or the framing is reset.
    void SetFraming(const Framing& framing);

    // Results and PaletteError of the last conversion; empty until the first one.
    [[nodiscard]] const std::optional<Conversion>& LastConversion() const { return conversion_; }

    // The settings as they stand in the controls.
    [[nodiscard]] MainWindowSettings Settings() const;

    // Called after a result is chosen as the current design, to lay out and show the Design View.
    void SetRenderTemplate(std::function<void()> render) { renderTemplate_ = std::move(render); }
    // Asked before a click on a result replaces the current design; false leaves it as it is.
    void SetMayReplaceDesign(std::function<bool()> may) { mayReplaceDesign_ = std::move(may); }
    // Called with a design file dropped on the window or named on the command line.
    void SetOpenDesign(std::function<void(const QString& path)> open) { openDesign_ = std::move(open); }

    // The open-file dialog object, made at the first click on the "Original" box and then kept.
    [[nodiscard]] CdlgEx* Dialog() const { return dialog_.get(); }
    // What makes that object: the desktop's dialogs unless replaced (tests record the calls).
    using DialogMaker = std::function<std::unique_ptr<CdlgEx>(QWidget* owner)>;
    void SetDialogMaker(DialogMaker make) { makeDialog_ = std::move(make); }

    // Sets every palette entry to a random packed colour, reseeding before and after.
    void RandomPalettes();

    // Whether a load from LoadPictureFile still runs.
    [[nodiscard]] bool IsLoadingPicture() const { return loading_ != nullptr; }

    // What LoadPictureFile runs on its worker thread, LoadPicture unless replaced (tests slow it).
    using PictureLoader =
        std::function<PictureLoad(const QString& path, WorkProgress* progress, const Framing& framing)>;
    void SetPictureLoader(PictureLoader loader) { loader_ = std::move(loader); }

    // The colour set open in the window, whose chosen colours every conversion also converts with;
    // empty until one is opened.
    [[nodiscard]] const std::optional<ColourSet>& ColourSetInUse() const { return colourSet_; }
    // The last conversion in the set's colours; empty before one, and while its colours are chosen.
    [[nodiscard]] const std::optional<OwnColoursResult>& LastOwnColours() const { return own_; }
    // Whether the colours of a set are still being chosen (off the window's thread).
    [[nodiscard]] bool IsChoosingColours() const { return choosing_ != nullptr; }
    // The strip below the first controls that shows the set; hidden while no set is open.
    [[nodiscard]] ColourSetPanel* ColourSetStrip() const { return setPanel_; }
    // What "Open colour set…" asks the user with: a file name, empty when cancelled. Tests replace it.
    using ColourSetChooser = std::function<QString(QWidget* parent)>;
    void SetColourSetChooser(ColourSetChooser chooser) { chooseSet_ = std::move(chooser); }

signals:
    // A load from LoadPictureFile is over: its picture shown, its message given, or cancelled.
    void PictureLoadFinished();
    // The conversion in a colour set's colours is over: LastOwnColours holds it, or nothing when it
    // was cancelled.
    void OwnColoursFinished();

public slots:
    void ConvertClosest();
    void ConvertSpeckly();
    // Error diffusion with every palette, reached from the context menu and Ctrl+D.
    void ConvertDiffusion();
    // The framing dialog over the picture in the "Original" box.
    void FramePicture();
    // Click on picTureD(0): choose a picture and reduce it into the "Original" box.
    void OpenPicture();
    // Decodes and reduces the picture at `path` into the "Original" box, or tells the user why not and
    // changes nothing. Every way a picture comes in (the dialog, a drop, the command line) ends here.
    // The work runs off the window's thread; when it takes longer than a moment a progress dialog
    // offers Cancel, and a cancelled load changes nothing. Only the newest of several requests is
    // shown; PictureLoadFinished tells when it is over.
    void LoadPictureFile(const QString& path);
    // Files dropped or named on the command line: the first is opened, a picture here, a design
    // through SetOpenDesign; the user is told, over `messagesOver` (this window by default), when
    // there were more.
    void OpenFiles(const QStringList& files, QWidget* messagesOver = nullptr);
    // Click on picTureD(k), k = 1..16: make palette k's result the current design.
    void ChooseDesign(int palette);
    // "Open colour set…" (Ctrl+Shift+O): asks for a colour set file and opens it.
    void OpenColourSet();
    // Reads the colour set at `path` and makes it the window's set, remembered among the recent ones;
    // after a conversion, converts in its colours at once. A file that is no colour set is told to the
    // user (file and line) and changes nothing. True when the set was opened.
    bool OpenColourSetFile(const QString& path);
    // Puts the set away: the window is as it was without one.
    void CloseColourSet();
    // Click on the set's result: make it the current design, in the chosen colours with their names.
    void ChooseOwnDesign();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    // Ctrl+O, and the Tab chain: the settings first, then the results, then the colour set's strip.
    void BuildKeyboard();
    // What assistive technology reads for each control: names, and for the results what they hold.
    void DescribeControls();
    void DescribeResults();
    void BuildFramingControls();
    void StartLoad(const QString& path, const Framing& framing);
    // The reduction as framed, with its adjustments, in the "Original" box and the words beside it.
    void ShowFramed();
    template <typename Convert> void RunConversion(QPushButton* button, Convert convert);
    void DrawPreview(int palette, const ColourGrid& result);
    void FinishLoad(const QString& path, const PictureLoad& load, bool cancelled, const Framing& framing);
    void BuildColourSetActions();
    // Chooses the set's colours for the picture of the last conversion off the window's thread, then
    // converts with them by the last conversion's method.
    void StartOwnColours();

    Module1& module_;
    std::array<PictureBox*, kPaletteCount + 1> previews_{};
    QPushButton* cmdClosest_ = nullptr;
    QPushButton* cmdClosestTwo_ = nullptr;
    QLabel* lblBest_ = nullptr;
    QLineEdit* txtCellSide_ = nullptr;
    QLineEdit* txtCellFontSize_ = nullptr;
    QLineEdit* txtCellBetween_ = nullptr;
    QLineEdit* txtR_ = nullptr;
    QLineEdit* txtG_ = nullptr;
    QLineEdit* txtB_ = nullptr;
    QCheckBox* chkNumbers_ = nullptr;
    QCheckBox* chkPrinterFriendly_ = nullptr;
    PictureBox* picBegin_ = nullptr;
    QLabel* imgBegin_ = nullptr;
    std::optional<Conversion> conversion_;
    QString pictureName_;
    QString convertedName_;
    std::unique_ptr<CdlgEx> dialog_;
    DialogMaker makeDialog_;
    std::function<void()> renderTemplate_;
    std::function<bool()> mayReplaceDesign_;
    std::function<void(const QString&)> openDesign_;
    PictureLoader loader_;
    // The picture shown: its file (empty for the built-in one), its framing, its reduction before
    // the adjustments, and the size and crop the last load reported.
    QString picturePath_;
    Framing framing_;
    SourceImage unframed_;
    SourceImage reduced_;
    QSize shownSize_;
    CropRect crop_{};
    QLabel* lblFraming_ = nullptr;
    // The newest load while it runs.
    QPointer<BackgroundWork> loading_;
    std::optional<ColourSet> colourSet_;
    std::optional<OwnColoursResult> own_;
    SourceImage convertedSource_; // the picture the last conversion was made from
    bool convertedSpeckly_ = false;
    bool convertedDiffusion_ = false;
    ColourSetPanel* setPanel_ = nullptr;
    ColourSetChooser chooseSet_;
    QPointer<BackgroundWork> choosing_;
};

} // namespace quilvane
