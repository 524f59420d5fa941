/*
 * Checks the main window from the outside: where its controls stand, what they say, and what
 * clicks on them do to the window and to the module behind it. Every test starts with a new
 * Module1 and a new frmMain built on it; the window leaves palettes, the chosen design and its
 * palette number in the module, where the tests read them. Conversions are checked by running the
 * same conversion function directly on the window's picture and comparing grids, preview pixels
 * and the ranking caption. Where chance plays a part, a scripted random source is put in place
 * before the action, so that the expected result can be worked out from the same draws. An event
 * filter on a result box catches how a button looks in the middle of a conversion.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "colour/random_source.hpp"
#include "main_window/main_window.hpp"
#include "scripted_random.hpp"

using namespace quilvane;

namespace {
// How a button looks: what its face is painted with and the room its caption asks for.
struct ButtonFace {
    QColor colour;
    QFont font;
    // Follows the font and the style, so it would give away a caption that wraps differently even
    // when the colour is right.
    QSize sizeHint;
};

// Returns copies, so a face taken before a conversion does not change along with the button.
ButtonFace FaceOf(const QPushButton* button) {
    return {button->palette().color(QPalette::Button), button->font(), button->sizeHint()};
}

// Records the conversion button's face each time a result preview paints.
class PaintSpy : public QObject {
public:
    // Watches nothing until it is installed as an event filter on a result box. Qt drops the
    // filter by itself when the spy is destroyed at the end of a test.
    PaintSpy(QPushButton* button) : button_(button) {}
    // In order of painting; stays empty if the watched box was not painted, which the tests check
    // before they take the first entry.
    QList<ButtonFace> facesWhilePainting;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            facesWhilePainting << FaceOf(button_);
        }
        // False passes the event on, so the box still paints itself as usual.
        return false;
    }

private:
    // Not owned; it belongs to the window.
    QPushButton* button_;
};
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        module_ = std::make_unique<Module1>();
        window_ = std::make_unique<frmMain>(*module_);
        window_->show();
        // Boxes that are not on screen get no paint events, and the paint spies depend on them.
        QVERIFY2(QTest::qWaitForWindowExposed(window_.get(), 5000), "the window was not shown within 5 s");
    }
    // The window goes first because it was built on the module.
    void cleanup() {
        window_.reset();
        module_.reset();
    }

    // Qt Test pairs these by name: the function ending in _data adds rows, and its partner runs
    // once for each row.
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void resultBoxesFormAFourByFourGrid();
    void loadFillsThePaletteTable();
    void builtInPictureIsColourful();
    void closestButtonFillsPreviewsAndCaption();
    void specklyButtonDrawsItsResultAndRanks();
    void captionLooksTheSameBeforeDuringAndAfter_data();
    void captionLooksTheSameBeforeDuringAndAfter();
    void everyCaptionFitsItsPlace();
    void resultClickBeforeAnyConversionIsIgnored();
    void resultClickMakesTheCurrentDesign();
    void settingsReadFromTheControls();
    void randomPalettesReseedsAroundItsDraws();

private:
    // Stops the whole run when the control is missing or is of another type than T, so callers can
    // use the result without a null check.
    template <typename T> T* find(const QString& name) {
        auto* w = window_->findChild<T*>(name);
        if (!w) {
            qFatal("no control %s", qPrintable(name));
        }
        return w;
    }
    // Compares every cell of all result boxes and reports the first that differs. A failure
    // returns from this helper alone, so the calling test goes on to its next check.
    void checkPreviewsMatch(const Conversion& expected) {
        for (int p = 1; p <= kPaletteCount; ++p) {
            for (int r = 1; r <= kGridSide; ++r) {
                for (int c = 1; c <= kGridSide; ++c) {
                    // The result holds a colour number within palette p, which the palette table
                    // turns into the colour to be seen.
                    const Color want = module_->Palettes(expected.results(r, c, p), p);
                    // Grid cells count from 1 as row, column; pixels count from 0 as x, y. Row 1,
                    // column 3 is therefore read at (2, 0).
                    if (window_->picTureD(p)->GetPixel(c - 1, r - 1) != want) {
                        QFAIL(qPrintable(QStringLiteral("palette %1 row %2 column %3").arg(p).arg(r).arg(c)));
                    }
                }
            }
        }
    }
    std::unique_ptr<Module1> module_;
    std::unique_ptr<frmMain> window_;
};

void MainWindowTest::controlsStandWhereTheyBelong_data() {
    // The rows below must supply values in this order and of these types, and QFETCH asks for them
    // by these names.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    // Places in pixels: the twips of the layout divided by 15.
    QTest::newRow("date") << "Label8" << QRect(8, 8, 345, 17) << true
                          << "Tuesday, October 22, 2002.  1:09 AM EST.";
    // The ampersand is part of the text and marks the Alt key letter. The width of 97 pixels comes
    // from 1455 twips.
    QTest::newRow("closest") << "cmdClosest" << QRect(16, 104, 97, 33) << true << "&Closest Color";
    QTest::newRow("speckly") << "cmdClosestTwo" << QRect(24, 144, 81, 33) << true << "&Semi-Random (Speckly)";
    // Empty until a conversion writes its ranking here.
    QTest::newRow("best") << "lblBest" << QRect(16, 184, 97, 73) << true << "";
    QTest::newRow("side label") << "Label1" << QRect(0, 296, 81, 17) << true << "Cell Side:";
    QTest::newRow("side") << "txtCellSide" << QRect(88, 296, 33, 19) << true << "12";
    QTest::newRow("font label") << "Label2" << QRect(128, 296, 81, 17) << true << "Cell Font Size:";
    QTest::newRow("font") << "txtCellFontSize" << QRect(216, 296, 33, 19) << true << "7";
    QTest::newRow("between label") << "Label3" << QRect(0, 312, 81, 17) << true << "Between Cells:";
    QTest::newRow("between") << "txtCellBetween" << QRect(88, 312, 33, 19) << true << "2";
    QTest::newRow("numbers") << "chkNumbers" << QRect(160, 320, 73, 17) << true << "Numbers";
    QTest::newRow("printer") << "chkPrinterFriendly" << QRect(264, 320, 89, 17) << true << "Printer Friendly";
    // The controls from here on are hidden, yet they must keep their places and starting texts.
    QTest::newRow("bg label") << "Label4" << QRect(80, 336, 105, 17) << false << "Template BG Color:";
    QTest::newRow("red") << "txtR" << QRect(88, 352, 25, 19) << false << "30";
    QTest::newRow("green") << "txtG" << QRect(120, 352, 25, 19) << false << "30";
    QTest::newRow("blue") << "txtB" << QRect(152, 352, 25, 19) << false << "30";
    QTest::newRow("R") << "Label5" << QRect(88, 376, 25, 17) << false << "R";
    QTest::newRow("G") << "Label6" << QRect(120, 376, 25, 17) << false << "G";
    QTest::newRow("B") << "Label7" << QRect(152, 376, 25, 17) << false << "B";
    QTest::newRow("work surface") << "picBegin" << QRect(72, 40, 17, 17) << false << "";
    QTest::newRow("image frame") << "imgBegin" << QRect(88, 40, 17, 17) << false << "";
}

void MainWindowTest::controlsStandWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    // Looked up as a plain QWidget, so one test serves every kind of control in the table.
    QWidget* w = find<QWidget>(name);
    QCOMPARE(w->geometry(), place);
    QCOMPARE(w->isVisible(), visible);
    // Stays empty for a control that is none of the kinds below, which matches the empty text
    // expected of picBegin and imgBegin.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // QAbstractButton covers push buttons and check boxes alike.
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        shown = button->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        shown = edit->text();
    }
    QCOMPARE(shown, text);
}

void MainWindowTest::resultBoxesFormAFourByFourGrid() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Quilvane"));
    QCOMPARE(window_->size(), QSize(363, 391));
    auto* original = find<PictureBox>("picTureD(0)");
    QCOMPARE(original->geometry(), QRect(24, 40, 34, 34));
    QCOMPARE(original->toolTip(), QStringLiteral("Original"));
    // Three corners fix the grid: boxes 1 and 4 are 168 pixels apart, a step of 56, and box 16
    // lies three steps lower, at 40 + 3 * 56 = 208.
    QCOMPARE(find<PictureBox>("picTureD(1)")->geometry(), QRect(136, 40, 34, 34));
    QCOMPARE(find<PictureBox>("picTureD(4)")->geometry(), QRect(304, 40, 34, 34));
    QCOMPARE(find<PictureBox>("picTureD(16)")->geometry(), QRect(304, 208, 34, 34));
    for (int i = 1; i <= 16; ++i) {
        QCOMPARE(window_->picTureD(i)->toolTip(), QString::number(i));
        // The numbered accessor and the object name must lead to the same box, since the tests use
        // both.
        QCOMPARE(window_->picTureD(i)->objectName(), QStringLiteral("picTureD(%1)").arg(i));
    }
    // The shortcut comes from the ampersand in the caption: "&C" gives Alt+C.
    QCOMPARE(find<QPushButton>("cmdClosest")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    QCOMPARE(find<QPushButton>("cmdClosestTwo")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    QVERIFY(find<QCheckBox>("chkNumbers")->isChecked());
    QVERIFY(!find<QCheckBox>("chkPrinterFriendly")->isChecked());
}

void MainWindowTest::loadFillsThePaletteTable() {
    // A reference table filled separately, to compare with the one the window left in the module.
    PaletteTable builtIn;
    FillBuiltInPalettes(builtIn);
    QVERIFY(module_->Palettes == builtIn);
    // Nothing has been converted or chosen yet, so all three optionals start empty.
    QVERIFY(!window_->LastConversion().has_value());
    QVERIFY(!module_->Design.has_value());
    QVERIFY(!module_->CurrentPalette.has_value());
}

void MainWindowTest::builtInPictureIsColourful() {
    const SourceImage image = window_->CurrentSourceImage();
    // A set, so a colour that covers many pixels counts once.
    QSet<int> colours;
    for (Color c : image.Pixels()) {
        colours.insert(c.value());
    }
    QVERIFY2(colours.size() > 50, "the built-in picture should be a real picture, not one colour");
}

void MainWindowTest::closestButtonFillsPreviewsAndCaption() {
    auto* button = find<QPushButton>("cmdClosest");
    PaintSpy spy(button);
    // Installed before the click, because the painting of interest happens while the click is
    // still being handled.
    window_->picTureD(1)->installEventFilter(&spy);
    QTest::mouseClick(button, Qt::LeftButton);

    // The closest match draws no random numbers, so a second run on the same picture and palettes
    // must give the same grids and errors.
    const Conversion expected = ConvertClosest(window_->CurrentSourceImage(), module_->Palettes);
    QVERIFY(window_->LastConversion().has_value());
    QVERIFY(window_->LastConversion()->results == expected.results);
    QVERIFY(window_->LastConversion()->PaletteError == expected.PaletteError);
    checkPreviewsMatch(expected);
    QCOMPARE(find<QLabel>("lblBest")->text(),
             QString::fromStdString(RankingCaption(RankPalettes(expected.PaletteError))));
    // Blue while the previews were drawn.
    QVERIFY(!spy.facesWhilePainting.isEmpty());
    // The first paint is the one made during the conversion; later ones may come after the button
    // has its own colour back.
    QCOMPARE(spy.facesWhilePainting.first().colour, QColor(0, 0, 255));
}

void MainWindowTest::captionLooksTheSameBeforeDuringAndAfter_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("closest") << "cmdClosest";
    QTest::newRow("speckly") << "cmdClosestTwo";
}

void MainWindowTest::captionLooksTheSameBeforeDuringAndAfter() {
    QFETCH(QString, name);
    auto* button = find<QPushButton>(name);
    const ButtonFace before = FaceOf(button);
    // A picture of the idle button, compared pixel by pixel with one taken after the conversion.
    const QImage shown = button->grab().toImage();
    PaintSpy spy(button);
    // The last box here, where the test of the closest button watches the first.
    window_->picTureD(16)->installEventFilter(&spy);
    button->click(); // no focus frame to tell the two pictures apart

    QVERIFY(!spy.facesWhilePainting.isEmpty());
    const ButtonFace during = spy.facesWhilePainting.first();
    QCOMPARE(during.colour, QColor(0, 0, 255));
    // Only the colour may differ while converting; another font or size hint would move the
    // caption.
    QCOMPARE(during.font, before.font);
    QCOMPARE(during.sizeHint, before.sizeHint);
    const ButtonFace after = FaceOf(button);
    QCOMPARE(after.colour, before.colour);
    QCOMPARE(after.font, before.font);
    QCOMPARE(after.sizeHint, before.sizeHint);
    // Qt sets this attribute when a widget is given a palette of its own. The button must end
    // without one, not merely with its old colour painted over the blue.
    QCOMPARE(button->testAttribute(Qt::WA_SetPalette), false);
    QCOMPARE(button->grab().toImage(), shown);
}

void MainWindowTest::specklyButtonDrawsItsResultAndRanks() {
    // The values are handed out in turn and start over when they run out.
    testing::ScriptedRandom scripted({0.1f, 0.6f, 0.95f, 0.3f});
    // Must be in place before the click, since the button takes its draws from the current source.
    // It is destroyed before the script it refers to.
    ScopedRandomSource scope(scripted);
    QTest::mouseClick(find<QPushButton>("cmdClosestTwo"), Qt::LeftButton);

    // A second script from the beginning: the first has already been used up to some point by the
    // click.
    testing::ScriptedRandom again({0.1f, 0.6f, 0.95f, 0.3f});
    const Conversion expected = ConvertSpeckly(window_->CurrentSourceImage(), module_->Palettes, again);
    QVERIFY(window_->LastConversion()->results == expected.results);
    checkPreviewsMatch(expected);
    QCOMPARE(find<QLabel>("lblBest")->text(),
             QString::fromStdString(RankingCaption(RankPalettes(expected.PaletteError))));
}

// Measured with each control's own font: a label's text, a check box's box and text, a button's
// caption as it wraps inside the button's frame.
void MainWindowTest::everyCaptionFitsItsPlace() {
    window_->ConvertClosest(); // the ranking message too
    for (QWidget* control : window_->findChildren<QWidget*>()) {
        // Hidden controls show no caption, so nothing can be cut off.
        if (!control->isVisible()) {
            continue;
        }
        const QString name = control->objectName();
        const QFontMetrics metrics = control->fontMetrics();
        QSize needed;
        QSize room = control->contentsRect().size();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // Wrapped text is laid out within the label's width and may grow too high; unwrapped
            // text needs its full length on one line.
            needed = label->wordWrap()
                         ? metrics.boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text()).size()
                         : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            // Leaves 3 pixels at the sides and 2 above and below for the frame: a button of 97 x
            // 33 has 91 x 29 for its caption.
            const QRect inside = button->rect().adjusted(3, 2, -3, -2);
            // Showing mnemonics keeps the ampersand from being measured as a letter. A single word
            // too long for the line still sticks out, which the width check catches.
            needed =
                metrics.boundingRect(inside, Qt::TextWordWrap | Qt::TextShowMnemonic, button->text()).size();
            room = inside.size();
        } else if (qobject_cast<QCheckBox*>(control) != nullptr) {
            // The size hint counts the box and the gap beside the text.
            needed = control->sizeHint();
        } else {
            continue;
        }
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                                .arg(name)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
    }
}

void MainWindowTest::resultClickBeforeAnyConversionIsIgnored() {
    int renders = 0;
    // Replaces the rendering with a counter, so the test sees whether a click asked for it.
    window_->SetRenderTemplate([&] { ++renders; });
    QTest::mouseClick(window_->picTureD(3), Qt::LeftButton);
    QCOMPARE(renders, 0);
    QVERIFY(!module_->Design.has_value());
}

void MainWindowTest::resultClickMakesTheCurrentDesign() {
    int renders = 0;
    window_->SetRenderTemplate([&] { ++renders; });
    QTest::mouseClick(find<QPushButton>("cmdClosest"), Qt::LeftButton);
    QTest::mouseClick(window_->picTureD(7), Qt::LeftButton);
    // The conversion alone must not render; the one call comes from the click on the result.
    QCOMPARE(renders, 1);
    QCOMPARE(module_->CurrentPalette.value(), 7);
    // The design is the grid of the clicked palette out of all those in the conversion.
    QVERIFY(*module_->Design == window_->LastConversion()->results.Palette(7));
    // The design is a copy: a new conversion leaves it alone.
    const ColourGrid chosen = *module_->Design;
    QTest::mouseClick(find<QPushButton>("cmdClosestTwo"), Qt::LeftButton);
    QVERIFY(*module_->Design == chosen);
}

void MainWindowTest::settingsReadFromTheControls() {
    // The settings carry the text as typed: "15px" comes back whole, with no number read from it.
    find<QLineEdit>("txtCellSide")->setText(QStringLiteral("15px"));
    // A hidden box is read like the visible ones.
    find<QLineEdit>("txtG")->setText(QStringLiteral("200"));
    find<QCheckBox>("chkNumbers")->setChecked(false);
    // Starts unchecked, so one click turns it on. Check boxes are reported as 0 or 1.
    QTest::mouseClick(find<QCheckBox>("chkPrinterFriendly"), Qt::LeftButton);
    const MainWindowSettings s = window_->Settings();
    QCOMPARE(QString::fromStdString(s.cellSide), QStringLiteral("15px"));
    QCOMPARE(QString::fromStdString(s.cellFontSize), QStringLiteral("7"));
    QCOMPARE(QString::fromStdString(s.cellBetween), QStringLiteral("2"));
    QCOMPARE(QString::fromStdString(s.red), QStringLiteral("30"));
    QCOMPARE(QString::fromStdString(s.green), QStringLiteral("200"));
    QCOMPARE(s.numbers, 0);
    QCOMPARE(s.printerFriendly, 1);
}

void MainWindowTest::randomPalettesReseedsAroundItsDraws() {
    // Two values used in turn: odd draws give 0.5 and even draws give 0.
    testing::ScriptedRandom scripted({0.5f, 0.0f});
    ScopedRandomSource scope(scripted);
    window_->RandomPalettes();
    QCOMPARE(scripted.reseeds, 2);
    // One draw for each of 15 colours in 16 palettes.
    QCOMPARE(scripted.draws(), size_t(240));
    // The first draw, 0.5, lands halfway through the 16777216 colours of 24 bits: 8388608. The
    // next check shows that the colour number advances before the palette number.
    QCOMPARE(module_->Palettes(1, 1), Color(8388608));
    QCOMPARE(module_->Palettes(2, 1), Color(0));
    QCOMPARE(module_->Palettes(15, 16), Color(0)); // 240th draw: the second value
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
