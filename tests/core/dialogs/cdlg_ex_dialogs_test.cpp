/*
 * Checks how CdlgEx turns its properties into platform calls and takes the user's answers back,
 * mostly for the dialogs other than open and save. A test sets properties, scripts the answer on
 * the shared RecordingDialogPlatform, shows a dialog, and then compares the call log, the recorded
 * structures and the properties. The script must be in place before the Show call, because the
 * dialog runs to its end inside that call. A colour or font callback left null acts as a user who
 * cancels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/cdlg_ex.hpp"
#include "dialogs/dialog_errors.hpp"
#include "param_name.hpp"
#include "recording_dialog_platform.hpp"

namespace quilvane {
namespace {

// Flags in a case's name, as they are written: "Flags7FFF".
std::string Hex(std::int32_t flags) {
    // Eight hex digits and the closing NUL are the most a 32-bit value needs, so sixteen
    // characters leave room to spare.
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(flags));
    return text;
}

using namespace std::string_literals;
using testing::RecordingDialogPlatform;
using Log = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so logs and properties never carry over. The
// platform is shared with the dialog: what a test scripts here is what the dialog meets.
class DialogsTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingDialogPlatform> platform = std::make_shared<RecordingDialogPlatform>();
    // Must stay declared after platform, since members are initialised in declaration order and
    // this one is built from that pointer.
    CdlgEx dialog{platform};
};

struct ActionCase {
    std::int32_t code;
    const char* firstCall; // empty: nothing happens
    // GoogleTest finds PrintTo through the argument's type and uses it to describe the parameter
    // when a case fails.
    friend void PrintTo(const ActionCase& c, std::ostream* os) { *os << "Action " << c.code; }
};
class ActionTest : public DialogsTest, public ::testing::WithParamInterface<ActionCase> {};

// Compares the first logged call alone, because one member may make several: the font dialog asks
// for a device context before it opens, so code 4 is recognised by GetDC(0).
TEST_P(ActionTest, CodeRunsItsMember) {
    dialog.Action(GetParam().code);
    const std::string expected = GetParam().firstCall;
    if (expected.empty()) {
        EXPECT_EQ(platform->log, Log{});
    } else {
        // ASSERT leaves the test here when the log is empty; front() on an empty vector would be
        // undefined behaviour.
        ASSERT_FALSE(platform->log.empty());
        EXPECT_EQ(platform->log.front(), expected);
    }
}
// Codes 0, 15 and -1 lie just outside the range 1 to 14, and 11 lies inside it but still runs
// nothing. The zeros and gaps in the expected calls are the unset properties of a new dialog.
// GoogleTest allows no minus sign in a case name, hence ParamName around the number.
INSTANTIATE_TEST_SUITE_P(
    Codes, ActionTest,
    ::testing::Values(ActionCase{1, "GetOpenFileName()"}, ActionCase{2, "GetSaveFileName()"},
                      ActionCase{3, "ChooseColor()"}, ActionCase{4, "GetDC(0)"}, ActionCase{5, "GetDC(0)"},
                      ActionCase{6, "WinHelp(0,,0,0)"}, ActionCase{7, "ShellAbout(0,\\0,,0)"},
                      ActionCase{8, "ItemListFromPath()"}, ActionCase{9, "FormatDrive(0,0,0,0)"},
                      ActionCase{10, "PickIcon(0,0)"}, ActionCase{11, ""},
                      ActionCase{12, "RestartDialog(0,,0)"}, ActionCase{13, "RunDialog(0,0,0,,,0)"},
                      ActionCase{14, "ShutDownDialog(0)"}, ActionCase{0, ""}, ActionCase{15, ""},
                      ActionCase{-1, ""}),
    [](const auto& info) { return "Code" + fixtures::ParamName(std::to_string(info.param.code)); });

// Code 3 is the colour dialog, and with no callback scripted it counts as cancelled. The exception
// has to leave Action unchanged instead of being swallowed there.
TEST_F(DialogsTest, CancelErrorPassesThroughAction) {
    dialog.CancelError(true);
    EXPECT_THROW(dialog.Action(3), DialogCancelled);
}

TEST_F(DialogsTest, ColorHandsOverItsRecordAndKeepsTheChoice) {
    dialog.hOwner(9);
    dialog.flags(0x1F);
    dialog.RGBResult(RGB(1, 2, 3));
    dialog.ShowColor(); // cancelled, CancelError false
    EXPECT_EQ(dialog.RGBResult(), RGB(1, 2, 3));
    // r refers into the recorder's list, which grows with each colour dialog shown, so it is read
    // in full before the next ShowColor.
    const ChooseColorRecord& r = platform->colorRecords.at(0);
    EXPECT_EQ(r.lStructSize, 36);
    EXPECT_EQ(r.hwndOwner, 9);
    EXPECT_EQ(r.hInstance, platform->instance);
    EXPECT_EQ(r.rgbResult, RGB(1, 2, 3).value());
    // Of the flags 0x1F only the low four bits go through: 0x1F & 0xF = 0xF.
    EXPECT_EQ(r.Flags, 0xF);
    std::array<std::uint8_t, 64> white;
    white.fill(0xFF);
    EXPECT_EQ(r.lpCustColors, white);

    // Plays a user who confirms: the callback edits the record in place and returns 1. It also
    // blackens the custom colours, so that the check on the third record can show they are not
    // kept.
    platform->colorDialog = [](ChooseColorRecord& record) {
        record.rgbResult = RGB(10, 20, 30).value();
        record.lpCustColors.fill(0);
        return 1;
    };
    dialog.ShowColor();
    EXPECT_EQ(dialog.RGBResult(), RGB(10, 20, 30));
    dialog.ShowColor(); // the choice is the next initial colour; custom colours start afresh
    // Index 2 is the third dialog, after the cancelled one and the first confirmed one. The white
    // custom colours prove that the recorder stores the record as handed over, before the callback
    // fills them with zeros.
    EXPECT_EQ(platform->colorRecords.at(2).rgbResult, RGB(10, 20, 30).value());
    EXPECT_EQ(platform->colorRecords.at(2).lpCustColors, white);

    // Back to a cancelling user, now with CancelError on: the exception must leave the earlier
    // choice in place.
    platform->colorDialog = nullptr;
    dialog.CancelError(true);
    EXPECT_THROW(dialog.ShowColor(), DialogCancelled);
    EXPECT_EQ(dialog.RGBResult(), RGB(10, 20, 30));
}

struct HeightCase {
    std::int32_t fontSize;
    std::int32_t dotsPerInch;
    std::int32_t height;
    friend void PrintTo(const HeightCase& c, std::ostream* os) {
        *os << c.fontSize << " pt at " << c.dotsPerInch << " dpi";
    }
};
class FontHeightTest : public DialogsTest, public ::testing::WithParamInterface<HeightCase> {};

// The height is points times dots per inch over 72, rounded: 10 x 96 / 72 = 13.33 gives 13, and 9
// x 120 / 72 is exactly 15. The record also carries the size in tenths of a point, so 12 becomes
// 120. The resolution must be set before ShowFont, which reads it while building the record.
TEST_P(FontHeightTest, HeightFromPointsAndDotsPerInch) {
    dialog.FontSize(GetParam().fontSize);
    platform->dotsPerInch = GetParam().dotsPerInch;
    dialog.ShowFont();
    const ChooseFontRecord& r = platform->fontRecords.at(0);
    EXPECT_EQ(r.lpLogFont.lfHeight, GetParam().height);
    EXPECT_EQ(r.iPointSize, GetParam().fontSize * 10);
}
// 36 / 72 x 5 = 2.5 and x 7 = 3.5: exact halves go to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Sizes, FontHeightTest,
                         ::testing::Values(HeightCase{12, 96, 16}, HeightCase{10, 96, 13},
                                           HeightCase{36, 5, 2}, HeightCase{36, 7, 4}, HeightCase{0, 96, 0},
                                           HeightCase{9, 120, 15}),
                         [](const auto& info) {
                             return std::to_string(info.param.fontSize) + "PointsAt" +
                                    std::to_string(info.param.dotsPerInch) + "Dpi";
                         });

TEST_F(DialogsTest, FontRecordCarriesTheProperties) {
    dialog.hOwner(5);
    dialog.flags(0xFFFF);
    dialog.FontName(u"Arial");
    dialog.Italic(true);
    dialog.StrikeThru(true);
    dialog.RGBResult(RGB(0, 0, 200));
    dialog.ShowFont();
    // The order matters: the device context comes first because the resolution is read from it,
    // and the resolution is needed for the height before the dialog opens. After a cancel nothing
    // follows ChooseFont, so no font is made.
    EXPECT_EQ(platform->log, (Log{"GetDC(5)", "GetDeviceCaps(119,90)", "ChooseFont()"}));
    const ChooseFontRecord& r = platform->fontRecords.at(0);
    EXPECT_EQ(r.lStructSize, 60);
    EXPECT_EQ(r.hwndOwner, 5);
    EXPECT_EQ(r.hDC, platform->deviceContext);
    // Even with all sixteen low bits set in flags, the record holds just 0x141.
    EXPECT_EQ(r.Flags, 0x141);
    EXPECT_EQ(r.rgbColors, RGB(0, 0, 200).value());
    EXPECT_EQ(r.nFontType, 0x2000);
    EXPECT_EQ(r.hInstance, 0);
    // The face name field is always 32 characters wide: 5 for the name and 27 NULs.
    EXPECT_EQ(r.lpLogFont.lfFaceName, "Arial"s + std::string(27, '\0'));
    EXPECT_EQ(r.lpLogFont.lfWeight, 0);
    EXPECT_EQ(r.lpLogFont.lfItalic, 1);
    EXPECT_EQ(r.lpLogFont.lfUnderline, 0);
    EXPECT_EQ(r.lpLogFont.lfStrikeOut, 1);
    // Bold is handed over as a weight, 700 when set and 0 when not, unlike italic, underline and
    // strikeout, which travel as 0 or 1.
    dialog.Bold(true);
    dialog.ShowFont();
    EXPECT_EQ(platform->fontRecords.at(1).lpLogFont.lfWeight, 700);
}

// Of the 40 letters 31 are kept, since the last of the 32 places must hold the NUL. The overlong
// name is cut quietly, whereas an overlong file name is refused.
TEST_F(DialogsTest, OverlongFontNameIsCutToTheFaceNameField) {
    dialog.FontName(std::u16string(40, u'W'));
    dialog.ShowFont();
    EXPECT_EQ(platform->fontRecords.at(0).lpLogFont.lfFaceName, std::string(31, 'W') + '\0');
}

// On confirmation the properties are taken from the edited record, except the font name. That
// comes from the platform, which is asked for the face of a font made from the record, so DejaVu
// Sans wins over the Verdana written into it.
TEST_F(DialogsTest, FontChoiceIsReadBackWithTheMadeFontsFaceName) {
    dialog.FontName(u"Courier");
    platform->textFace = "DejaVu Sans";
    platform->fontDialog = [](ChooseFontRecord& record) {
        record.lpLogFont.lfUnderline = 3;
        // Replaces eight characters with eight, name and NUL, so the field keeps its width of 32.
        record.lpLogFont.lfFaceName.replace(0, 8, "Verdana\0"s);
        record.iPointSize = 105;
        record.rgbColors = 0x00FF00;
        record.nFontType = 0x2100;
        return 1;
    };
    dialog.ShowFont();
    EXPECT_TRUE(dialog.Underline());
    EXPECT_FALSE(dialog.Italic());
    // 105 tenths are 10.5 points, and the property holds whole points, here 10.
    EXPECT_EQ(dialog.FontSize(), 10);
    EXPECT_EQ(dialog.RGBResult(), Color(0x00FF00));
    // Bold follows nFontType, where the callback added 0x100 to the 0x2000 handed over; the weight
    // in the record is still 0.
    EXPECT_TRUE(dialog.Bold());
    EXPECT_EQ(dialog.FontName(), u"DejaVu Sans");
    EXPECT_EQ(platform->fontCreatedFrom->lfFaceName.substr(0, 8), "Verdana\0"s);
    // The new font has to be selected into the device context before the face is asked for,
    // because GetTextFace reports on the font currently selected.
    EXPECT_EQ(platform->log.back(), "GetTextFace(119,79,80)");
    EXPECT_EQ(platform->log.at(platform->log.size() - 2), "SelectObject(119,85)");
}

// The count the platform returns sets the length of the name, not the text in the buffer: 4
// characters of Helvetica give Helv.
TEST_F(DialogsTest, FaceNameCountDecidesTheName) {
    platform->textFace = "Helvetica";
    platform->textFaceCount = 4;
    platform->fontDialog = [](ChooseFontRecord&) { return 1; };
    dialog.ShowFont();
    EXPECT_EQ(dialog.FontName(), u"Helv");
}

// A font handle of 0 ends the face lookup, so neither SelectObject nor GetTextFace follows and the
// old name stays. The size is still taken over: 240 tenths make 24.
TEST_F(DialogsTest, FontNameStaysWhenNoFontCanBeMade) {
    dialog.FontName(u"Courier");
    platform->createdFont = 0;
    platform->fontDialog = [](ChooseFontRecord& record) {
        record.iPointSize = 240;
        return 1;
    };
    dialog.ShowFont();
    EXPECT_EQ(dialog.FontSize(), 24);
    EXPECT_EQ(dialog.FontName(), u"Courier");
    EXPECT_EQ(platform->log.back(), "CreateFontIndirect()");
}

TEST_F(DialogsTest, CancelledFontChangesNothing) {
    dialog.FontSize(12);
    dialog.FontName(u"Arial");
    dialog.ShowFont();
    EXPECT_EQ(dialog.FontSize(), 12);
    EXPECT_EQ(dialog.FontName(), u"Arial");
    dialog.CancelError(true);
    EXPECT_THROW(dialog.ShowFont(), DialogCancelled);
    EXPECT_EQ(dialog.FontSize(), 12);
}

// 300000000 points are 3000000000 tenths, above the signed 32-bit limit of 2147483647. The refusal
// comes before the first platform call, so no device context is left to release.
TEST_F(DialogsTest, FontSizeTooLargeForTheRecordIsRefused) {
    dialog.FontSize(300000000);
    EXPECT_THROW(dialog.ShowFont(), InvalidDialogArgument);
    EXPECT_EQ(platform->log, Log{});
}

struct FolderCase {
    std::int32_t flags;
    std::int32_t options;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << "flags " << std::hex << c.flags; }
};
// The cases fit a mask of 0x7001, with 1 put in when nothing is left. 0x7FFF gives 0x7001 and
// 0xFFF gives 1; 0x8000 loses its one bit and becomes 1, just as 0 does.
class FolderOptionsTest : public DialogsTest, public ::testing::WithParamInterface<FolderCase> {};
TEST_P(FolderOptionsTest, OptionsHandedOver) {
    dialog.flags(GetParam().flags);
    dialog.ShowFolder();
    EXPECT_EQ(platform->browseRecords.at(0).ulFlags, GetParam().options);
}
INSTANTIATE_TEST_SUITE_P(Flags, FolderOptionsTest,
                         ::testing::Values(FolderCase{0, 1}, FolderCase{0x1000, 0x1000},
                                           FolderCase{0x1001, 0x1001}, FolderCase{0xFFF, 1},
                                           FolderCase{0x8000, 1}, FolderCase{0x7FFF, 0x7001}),
                         [](const auto& info) { return "Flags" + Hex(info.param.flags); });

TEST_F(DialogsTest, FolderChoiceBecomesInitDir) {
    dialog.hOwner(4);
    dialog.InitDir(u"/home/user");
    dialog.DialogPrompt(u"Where?");
    dialog.CancelError(true);
    platform->chosenItemList = 0x20;
    platform->chosenPath = "/home/user/pictures";
    // The return value is empty even after a choice; the chosen path is delivered through InitDir.
    EXPECT_EQ(dialog.ShowFolder(), u"");
    EXPECT_EQ(dialog.InitDir(), u"/home/user/pictures");
    // The old InitDir becomes item list 16, the root of the browse dialog, and the choice is item
    // list 32. Both belong to the caller and are freed, the chosen one after its path has been
    // read.
    EXPECT_EQ(platform->log, (Log{"ItemListFromPath(/home/user)", "BrowseForFolder()",
                                  "PathFromItemList(32,260)", "FreeItemList(32)", "FreeItemList(16)"}));
    const BrowseInfo& info = platform->browseRecords.at(0);
    EXPECT_EQ(info.hOwner, 4);
    EXPECT_EQ(info.pidlRoot, 0x10);
    EXPECT_EQ(info.lpszTitle, "Where?");
    EXPECT_EQ(info.pszDisplayName, "");
}

// Covers two ways to end without a path: nothing chosen, and a chosen item whose path can't be
// read. CancelError is on throughout, yet this dialog raises nothing, unlike colour and font.
TEST_F(DialogsTest, CancelledFolderChangesNothingAndRaisesNothing) {
    dialog.InitDir(u"/home/user");
    dialog.CancelError(true);
    EXPECT_NO_THROW(dialog.ShowFolder());
    EXPECT_EQ(dialog.InitDir(), u"/home/user");
    platform->chosenItemList = 0x20;
    platform->pathSucceeds = false;
    dialog.ShowFolder();
    EXPECT_EQ(dialog.InitDir(), u"/home/user");
}

// Run takes bits 4 to 7 of flags, shifted down: 0x30 gives 3 and 0x1F5 gives 15. Restart takes the
// low three bits, so 0xF gives 7. Shut-down passes just the owner, and the file search passes
// zeros even though an owner is set.
TEST_F(DialogsTest, ShellDialogsTakeTheirBitsOfFlags) {
    dialog.hOwner(3);
    dialog.hIcon(8);
    dialog.DialogTitle(u"Run it");
    dialog.DialogPrompt(u"Type");
    dialog.flags(0x30);
    dialog.ShowRun();
    dialog.flags(0x1F5);
    dialog.ShowRun();
    dialog.flags(0xF);
    dialog.ShowRestart();
    dialog.ShowShutDown();
    dialog.ShowFindFiles();
    EXPECT_EQ(platform->log, (Log{"RunDialog(3,8,0,Run it,Type,3)", "RunDialog(3,8,0,Run it,Type,15)",
                                  "RestartDialog(3,Type,7)", "ShutDownDialog(3)", "FindFiles(0,0)"}));
}

struct ObjectCase {
    std::int32_t flags;
    const char* call;
    friend void PrintTo(const ObjectCase& c, std::ostream* os) { *os << "flags " << std::hex << c.flags; }
};
class ObjectPropTest : public DialogsTest, public ::testing::WithParamInterface<ObjectCase> {};
// The kind sits above the low byte of flags, so 0x2FF still means kind 2. Kinds 1 and 2 open a
// property sheet for the given name; 3 to 9 start a control panel command line, which uses neither
// the owner nor the two arguments. Kinds 0, 0xA and 0xF give a sheet of kind 2 with an empty name.
TEST_P(ObjectPropTest, KindChoosesSheetOrCommandLine) {
    dialog.hOwner(6);
    dialog.flags(GetParam().flags);
    dialog.ShowObjectProp(u"C:\\", u"General");
    EXPECT_EQ(platform->log, Log{GetParam().call});
}
INSTANTIATE_TEST_SUITE_P(
    Kinds, ObjectPropTest,
    ::testing::Values(
        ObjectCase{0x100, "ObjectProperties(6,1,C:\\,General)"},
        ObjectCase{0x2FF, "ObjectProperties(6,2,C:\\,General)"},
        ObjectCase{0x300, "StartCommandLine(rundll32.exe shell32.dll,Control_RunDLL main.cpl,,0,1)"},
        ObjectCase{0x400, "StartCommandLine(rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,0,1)"},
        ObjectCase{0x500, "StartCommandLine(rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,0,1)"},
        ObjectCase{0x600, "StartCommandLine(rundll32.exe shell32.dll,Control_RunDLL timedate.cpl,,0,1)"},
        ObjectCase{0x700, "StartCommandLine(rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl,,0,1)"},
        ObjectCase{0x800, "StartCommandLine(rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0,1)"},
        ObjectCase{0x900, "StartCommandLine(rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl,,0,1)"},
        ObjectCase{0, "ObjectProperties(6,2,,General)"}, ObjectCase{0xA00, "ObjectProperties(6,2,,General)"},
        ObjectCase{0xF00, "ObjectProperties(6,2,,General)"}),
    [](const auto& info) { return "Flags" + Hex(info.param.flags); });

struct IconCase {
    std::int32_t iconSize;
    std::int32_t picked;
    std::int32_t extracted;
    Handle icon;
    friend void PrintTo(const IconCase& c, std::ostream* os) {
        *os << "size " << c.iconSize << ", picked " << c.picked << ", extracted " << c.extracted;
    }
};
class IconTest : public DialogsTest, public ::testing::WithParamInterface<IconCase> {};
// Extraction yields two handles, 0x31 for size 32 and 0x32 for size 16. Both are destroyed
// whichever size was asked for, so hIcon must hold a different handle, here 0x100 higher. When
// nothing is picked or extracted, the earlier handle 7 stays.
TEST_P(IconTest, ChosenIconOfTheSizeAsked) {
    dialog.hIcon(7);
    dialog.FileName(u"/usr/share/icons/a.ico");
    dialog.IconSize(GetParam().iconSize);
    platform->pickResult = GetParam().picked;
    platform->pickedFile = "/usr/share/icons/b.ico";
    platform->pickedIndex = 2;
    platform->extracted = GetParam().extracted;
    dialog.ShowIcon();
    EXPECT_EQ(dialog.hIcon(), GetParam().icon);
    EXPECT_EQ(dialog.FileName(), u"/usr/share/icons/a.ico");
    // The path is 22 characters long and padded with NULs to the 260 of the buffer. The picked
    // file is not written back to FileName.
    EXPECT_EQ(platform->pickBufferSeen, "/usr/share/icons/a.ico"s + std::string(260 - 22, '\0'));
    if (GetParam().picked != 0 && GetParam().extracted > 0) {
        EXPECT_EQ(platform->log.at(1), "ExtractIconEx(/usr/share/icons/b.ico,2,1)");
        EXPECT_EQ(platform->log.at(3), "DestroyIcon(50)");
        EXPECT_EQ(platform->log.at(4), "DestroyIcon(49)");
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, IconTest,
                         ::testing::Values(IconCase{16, 1, 1, 0x32 + 0x100}, IconCase{32, 1, 1, 0x31 + 0x100},
                                           IconCase{32, 0, 1, 7}, IconCase{16, 1, 0, 7}),
                         [](const auto& info) {
                             return "Size" + std::to_string(info.param.iconSize) +
                                    (info.param.picked != 0 ? "Picked" : "NotPicked") +
                                    (info.param.extracted > 0 ? "Extracted" : "NotExtracted");
                         });

// A name ending in a backslash shows nothing and raises nothing, while 261 characters raise an
// error; neither reaches the platform. Exactly 260 are accepted and fill the buffer with no NUL
// left.
TEST_F(DialogsTest, IconWithFolderNameOrOverlongNameShowsNothing) {
    dialog.FileName(u"C:\\icons\\");
    dialog.ShowIcon();
    dialog.FileName(std::u16string(261, u'a'));
    EXPECT_THROW(dialog.ShowIcon(), InvalidDialogArgument);
    EXPECT_EQ(dialog.FileName().size(), 261u);
    EXPECT_EQ(platform->log, Log{});
    dialog.FileName(std::u16string(260, u'a'));
    dialog.ShowIcon();
    EXPECT_EQ(platform->pickBufferSeen, std::string(260, 'a'));
}

// Showing the about box changes the property itself: an empty AppName becomes a single NUL, which
// the log writes as \0. A name that is set goes through as it is.
TEST_F(DialogsTest, AboutWithEmptyAppNameHoldsOneNul) {
    dialog.hOwner(2);
    dialog.hIcon(5);
    dialog.DialogPrompt(u"Made here");
    dialog.ShowAbout();
    EXPECT_EQ(dialog.AppName(), std::u16string(1, u'\0'));
    dialog.AppName(u"Quilvane");
    dialog.ShowAbout();
    EXPECT_EQ(platform->log, (Log{"ShellAbout(2,\\0,Made here,5)", "ShellAbout(2,Quilvane,Made here,5)"}));
}

TEST_F(DialogsTest, HelpAndFormatHandOverTheirArguments) {
    dialog.hOwner(2);
    dialog.HelpFile(u"quilvane.hlp");
    dialog.HelpCommand(3);
    dialog.HelpKey(44);
    dialog.ShowHelp();
    platform->formatResult = -1;
    // The platform's result comes back unchanged, negative values included, and does not raise an
    // error.
    EXPECT_EQ(dialog.ShowFormat(1, 2, 3), -1);
    EXPECT_EQ(platform->log, (Log{"WinHelp(2,quilvane.hlp,3,44)", "FormatDrive(2,1,2,3)"}));
}

} // namespace
} // namespace quilvane
