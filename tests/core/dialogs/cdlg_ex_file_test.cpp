/*
 * Follows the open and save dialogs from the properties of CdlgEx into the record given to the
 * platform and back again, then checks the starting values, IconSize and the table that reaches
 * members by name. Going out, texts become UTF-8, the filter's bars become NULs, and the file name
 * is padded to a fixed buffer. Coming back, a confirmed buffer is read up to its first NUL, while
 * a cancelled one is ignored. Tests set properties and the platform's callback first, since
 * ShowOpen and ShowSave finish within the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/cdlg_ex.hpp"
#include "dialogs/cdlg_ex_members.hpp"
#include "dialogs/dialog_errors.hpp"
#include "param_name.hpp"
#include "recording_dialog_platform.hpp"

namespace quilvane {
namespace {

// Flags in a case's name, as they are written: "Flags7FFF".
std::string Hex(std::int32_t flags) {
    char text[16];
    // The cast gives %X the unsigned type it expects, so -1 is written as FFFFFFFF, without a
    // minus sign that a test name could not hold.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(flags));
    return text;
}

using namespace std::string_literals;
using testing::RecordingDialogPlatform;

class FileDialogTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingDialogPlatform> platform = std::make_shared<RecordingDialogPlatform>();
    // Declared after platform because it is built from that pointer, and members are initialised
    // in declaration order.
    CdlgEx dialog{platform};

    // The user confirms a file: full path and title written into the buffers with their NULs.
    void ScriptChoice(const std::string& path, const std::string& title) {
        // Captures copies, because the callback runs later, in ShowOpen or ShowSave, when the
        // arguments may be gone.
        platform->fileDialog = [path, title](OpenFileName& record) {
            // Replaces as many characters as it writes, text and NUL, so the buffer keeps its
            // length of 255 for texts of up to 254 characters. The rest of the old content stays
            // behind the NUL, as in a real buffer.
            record.lpstrFile.replace(0, path.size() + 1, path + '\0');
            record.lpstrFileTitle.replace(0, title.size() + 1, title + '\0');
            return 1;
        };
    }
};

// Numbers, switches and texts start at zero, false or empty; the exception is IconSize, which
// starts at 32. The ten texts are compared in one go with ten empty strings.
TEST_F(FileDialogTest, NewInstanceStartsEmptyWithIconSize32) {
    EXPECT_FALSE(dialog.CancelError());
    EXPECT_EQ(dialog.hOwner(), 0);
    EXPECT_EQ(dialog.flags(), 0);
    EXPECT_EQ(dialog.hIcon(), 0);
    EXPECT_EQ(dialog.FontSize(), 0);
    EXPECT_FALSE(dialog.Bold() || dialog.Italic() || dialog.StrikeThru() || dialog.Underline());
    EXPECT_EQ(dialog.IconSize(), 32);
    EXPECT_EQ(dialog.RGBResult(), kBlack);
    const std::vector<std::u16string> texts{
        dialog.DialogTitle(), dialog.DialogPrompt(), dialog.AppName(), dialog.FontName(), dialog.DefaultExt(),
        dialog.FileName(),    dialog.FileTitle(),    dialog.Filter(),  dialog.InitDir(),  dialog.HelpFile()};
    EXPECT_EQ(texts, std::vector<std::u16string>(10));
}

TEST_F(FileDialogTest, MainWindowFilterReachesThePlatformAsNulSeparatedPairs) {
    const std::u16string filter = u"*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All files|*.*";
    dialog.Filter(filter);
    dialog.ShowOpen();
    ASSERT_EQ(platform->fileRecords.size(), 1u);
    // Each bar becomes a NUL, and two NULs close the list. The s suffix is needed: an ordinary
    // literal would be cut at its first NUL when turned into a string.
    EXPECT_EQ(platform->fileRecords[0].lpstrFilter,
              "*.jpg\0*.jpg\0*.bmp\0*.bmp\0*.gif\0*.gif\0*.ico\0*.ico\0All files\0*.*\0\0"s);
    // The conversion works on a copy, so the property still reads back with its bars.
    EXPECT_EQ(dialog.Filter(), filter);
}

TEST_F(FileDialogTest, EmptyFilterIsAListWithNoPairs) {
    dialog.ShowSave();
    EXPECT_EQ(platform->log, std::vector<std::string>{"GetSaveFileName()"});
    // Without a filter the two closing NULs are still handed over, so the platform finds the end
    // of the list.
    EXPECT_EQ(platform->fileRecords.at(0).lpstrFilter, "\0\0"s);
}

TEST_F(FileDialogTest, RecordCarriesTheProperties) {
    dialog.hOwner(0x1234);
    dialog.DefaultExt(u"jpg");
    dialog.DialogTitle(u"Pick one");
    dialog.FilterIndex(3);
    dialog.InitDir(u"/home/user/pictures");
    dialog.ShowOpen();
    const OpenFileName& r = platform->fileRecords.at(0);
    EXPECT_EQ(r.lStructSize, 76);
    EXPECT_EQ(r.hwndOwner, 0x1234);
    EXPECT_EQ(r.hInstance, platform->instance);
    EXPECT_EQ(r.lpstrDefExt, "jpg");
    EXPECT_EQ(r.lpstrTitle, "Pick one");
    EXPECT_EQ(r.nFilterIndex, 3);
    EXPECT_EQ(r.lpstrInitialDir, "/home/user/pictures");
    // The two limits match the real lengths of the buffers, so the platform can't be told of more
    // room than there is.
    EXPECT_EQ(r.nMaxFile, 255);
    EXPECT_EQ(r.nMaxFileTitle, 255);
    EXPECT_EQ(r.lpstrFileTitle, std::string(255, '\0'));
    EXPECT_EQ(dialog.DefaultExt(), u"jpg");
}

TEST_F(FileDialogTest, EmptyInitDirHandsOverTheProgramFolderAndStaysEmpty) {
    dialog.ShowOpen();
    // The second call shows that the program folder went into the record alone: had it been stored
    // in InitDir, the last check would fail.
    dialog.ShowOpen();
    EXPECT_EQ(platform->fileRecords.at(0).lpstrInitialDir, "/opt/quilvane");
    EXPECT_EQ(platform->fileRecords.at(1).lpstrInitialDir, "/opt/quilvane");
    EXPECT_EQ(dialog.InitDir(), u"");
}

struct FlagsCase {
    std::int32_t flags;
    std::int32_t handedOver;
    friend void PrintTo(const FlagsCase& c, std::ostream* os) { *os << "flags " << std::hex << c.flags; }
};
class FileFlagsTest : public FileDialogTest, public ::testing::WithParamInterface<FlagsCase> {};

// The record gets flags & ~0xE0: 0xE4 becomes 4, 0x204 has none of these bits and passes
// unchanged, and -1 loses just the three. The property keeps the value as set, so reading it back
// does not show the mask.
TEST_P(FileFlagsTest, HookAndTemplateBitsAreCleared) {
    dialog.flags(GetParam().flags);
    dialog.ShowOpen();
    EXPECT_EQ(platform->fileRecords.at(0).Flags, GetParam().handedOver);
    EXPECT_EQ(dialog.flags(), GetParam().flags);
}
INSTANTIATE_TEST_SUITE_P(Masks, FileFlagsTest,
                         ::testing::Values(FlagsCase{0xE0, 0}, FlagsCase{0xE4, 0x4}, FlagsCase{0x204, 0x204},
                                           FlagsCase{-1, ~0xE0}),
                         [](const auto& info) { return "Flags" + Hex(info.param.flags); });

struct BufferCase {
    std::size_t nameLength;
    bool fits;
    friend void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.nameLength << " characters"; }
};
class FileBufferTest : public FileDialogTest, public ::testing::WithParamInterface<BufferCase> {};

// The limit is 255 characters, the size of the buffer itself. At 254 one NUL still fits, at 255
// none does and the name is accepted all the same, and 256 is refused.
TEST_P(FileBufferTest, FileNameIsPaddedToTheBufferOrRefused) {
    const std::string name(GetParam().nameLength, 'a');
    // Widening character by character is correct here because the name is plain ASCII.
    dialog.FileName(std::u16string(name.begin(), name.end()));
    if (!GetParam().fits) {
        EXPECT_THROW(dialog.ShowOpen(), InvalidDialogArgument);
        // The name is checked before the platform is called, so a refused name leaves no record;
        // that is why the test returns here and doesn't read one.
        EXPECT_TRUE(platform->log.empty());
        EXPECT_EQ(dialog.FileName().size(), GetParam().nameLength);
        return;
    }
    dialog.ShowOpen();
    std::string expected = name;
    expected.resize(255, '\0');
    EXPECT_EQ(platform->fileRecords.at(0).lpstrFile, expected);
}
INSTANTIATE_TEST_SUITE_P(Lengths, FileBufferTest,
                         ::testing::Values(BufferCase{0, true}, BufferCase{254, true}, BufferCase{255, true},
                                           BufferCase{256, false}, BufferCase{400, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.nameLength) + "Characters";
                         });

TEST_F(FileDialogTest, ConfirmedChoiceReadsBackUpToTheFirstNul) {
    // The text after the NUL stands for leftovers in the buffer and must not show up in FileName.
    ScriptChoice("/home/user/a.jpg\0junk"s, "a.jpg");
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), u"/home/user/a.jpg");
    EXPECT_EQ(dialog.FileTitle(), u"a.jpg");
    dialog.ShowOpen(); // the confirmed path pre-fills the next dialog
    // 17 is the 16 characters of the path and the NUL that ends it.
    EXPECT_EQ(platform->fileRecords.at(1).lpstrFile.substr(0, 17), "/home/user/a.jpg\0"s);
}

// The two buffers are judged separately. The one full of x has no end mark, so FileName stays old,
// while the title in the same confirmed record is taken over.
TEST_F(FileDialogTest, ReturnedBufferWithoutNulLeavesItsPropertyAlone) {
    dialog.FileName(u"old");
    dialog.FileTitle(u"old title");
    platform->fileDialog = [](OpenFileName& record) {
        record.lpstrFile = std::string(255, 'x');
        record.lpstrFileTitle.replace(0, 6, "x.jpg\0"s);
        return 1;
    };
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), u"old");
    EXPECT_EQ(dialog.FileTitle(), u"x.jpg");
}

TEST_F(FileDialogTest, TextsCrossAsUtf8BothWays) {
    dialog.FileName(u"/tmp/Gr\u00FC\u00DFe \U0001F600.jpg");
    ScriptChoice("/tmp/\xC3\xA9t\xC3\xA9.bmp", "\xC3\xA9t\xC3\xA9.bmp");
    dialog.ShowOpen();
    // The 22 bytes are 7 for /tmp/Gr, 2 for each of the two special letters, 2 for e and the
    // blank, 4 for the emoji, 4 for .jpg and 1 for the NUL. The literal is split before the e
    // because it is a hex digit and would otherwise be read as part of the escape \x9F.
    EXPECT_EQ(platform->fileRecords.at(0).lpstrFile.substr(0, 22), "/tmp/Gr\xC3\xBC\xC3\x9F"
                                                                   "e \xF0\x9F\x98\x80.jpg\0"s);
    EXPECT_EQ(dialog.FileName(), u"/tmp/\u00E9t\u00E9.bmp");
    EXPECT_EQ(dialog.FileTitle(), u"\u00E9t\u00E9.bmp");
}

struct CancelCase {
    bool cancelError;
    bool earlierChoice;
    friend void PrintTo(const CancelCase& c, std::ostream* os) {
        *os << "CancelError " << c.cancelError << (c.earlierChoice ? ", after a choice" : ", first dialog");
    }
};
class FileCancelTest : public FileDialogTest, public ::testing::WithParamInterface<CancelCase> {};

// Runs a cancel both on a new dialog and after a confirmed choice, so that keeping the old values
// differs from clearing them.
TEST_P(FileCancelTest, CancelChangesNothingAndRaisesOnlyWhenAsked) {
    if (GetParam().earlierChoice) {
        ScriptChoice("/home/user/a.jpg", "a.jpg");
        dialog.ShowOpen();
        // Removing the callback turns the confirming user back into one who cancels.
        platform->fileDialog = nullptr;
    }
    const std::u16string name = dialog.FileName();
    const std::u16string title = dialog.FileTitle();
    dialog.CancelError(GetParam().cancelError);
    if (GetParam().cancelError) {
        // Written out instead of EXPECT_THROW so that the code in the exception can be checked
        // too; ADD_FAILURE reports the case where nothing is thrown.
        try {
            dialog.ShowOpen();
            ADD_FAILURE() << "no cancel error";
        } catch (const DialogCancelled& e) {
            EXPECT_EQ(e.code(), 0);
        }
    } else {
        EXPECT_NO_THROW(dialog.ShowOpen());
    }
    EXPECT_EQ(dialog.FileName(), name);
    EXPECT_EQ(dialog.FileTitle(), title);
    // Makes sure the earlier choice really was stored; otherwise the two comparisons above could
    // hold with empty texts.
    EXPECT_EQ(dialog.FileName().empty(), !GetParam().earlierChoice);
}
INSTANTIATE_TEST_SUITE_P(Cases, FileCancelTest,
                         ::testing::Values(CancelCase{false, false}, CancelCase{false, true},
                                           CancelCase{true, false}, CancelCase{true, true}),
                         [](const auto& info) {
                             return std::string(info.param.cancelError ? "CancelError" : "NoCancelError") +
                                    (info.param.earlierChoice ? "AfterAChoice" : "FirstDialog");
                         });

// The callback writes a name and then returns -1. A nonzero result is therefore not enough to
// confirm, and the written name must not reach FileName.
TEST_F(FileDialogTest, FailedDialogWithNegativeResultCountsAsCancel) {
    platform->fileDialog = [](OpenFileName& record) {
        record.lpstrFile.replace(0, 2, "x\0"s);
        return -1;
    };
    dialog.CancelError(true);
    EXPECT_THROW(dialog.ShowSave(), DialogCancelled);
    EXPECT_EQ(dialog.FileName(), u"");
}

struct IconSizeCase {
    std::int32_t set;
    std::int32_t reads;
    friend void PrintTo(const IconSizeCase& c, std::ostream* os) { *os << "set " << c.set; }
};
class IconSizeTest : public FileDialogTest, public ::testing::WithParamInterface<IconSizeCase> {};
// Each case starts from a new dialog at 32. 16 and 32 read back as set; 20, 0 and -16 read back as
// 32.
TEST_P(IconSizeTest, OnlySixteenAndThirtyTwo) {
    dialog.IconSize(GetParam().set);
    EXPECT_EQ(dialog.IconSize(), GetParam().reads);
}
INSTANTIATE_TEST_SUITE_P(Values, IconSizeTest,
                         ::testing::Values(IconSizeCase{20, 32}, IconSizeCase{16, 16}, IconSizeCase{32, 32},
                                           IconSizeCase{0, 32}, IconSizeCase{-16, 32}),
                         [](const auto& info) {
                             return "Set" + fixtures::ParamName(std::to_string(info.param.set));
                         });

// Compares the whole table, 64 entries, with order included. Most properties list get before put;
// CancelError and hIcon have them the other way round, and Action has put alone. A new member must
// be added here at its exact place.
TEST_F(FileDialogTest, MembersAreListedInInterfaceOrder) {
    std::vector<std::string> listed;
    for (const MemberEntry& m : CdlgExMembers()) {
        const char* kind = m.kind == MemberKind::PropertyGet   ? "get "
                           : m.kind == MemberKind::PropertyPut ? "put "
                                                               : "";
        listed.push_back(kind + std::string(m.name));
    }
    std::vector<std::string> expected{"put Action", "put CancelError", "get CancelError"};
    for (const char* p : {"hOwner", "flags", "DialogTitle", "DialogPrompt", "AppName"}) {
        expected.insert(expected.end(), {"get "s + p, "put "s + p});
    }
    expected.insert(expected.end(), {"put hIcon", "get hIcon"});
    for (const char* p : {"Bold", "FontName", "FontSize", "Italic", "StrikeThru", "Underline", "DefaultExt",
                          "FileName", "FileTitle", "Filter", "FilterIndex", "InitDir", "IconSize",
                          "HelpCommand", "HelpFile", "HelpKey", "RGBResult"}) {
        expected.insert(expected.end(), {"get "s + p, "put "s + p});
    }
    for (const char* m : {"ShowShutDown", "ShowRestart", "ShowRun", "ShowFormat", "ShowIcon", "ShowFolder",
                          "ShowObjectProp", "ShowAbout", "ShowOpen", "ShowSave", "ShowHelp", "ShowColor",
                          "ShowFont", "ShowPrinter", "ShowFindFiles"}) {
        expected.emplace_back(m);
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(FileDialogTest, MembersAreReachableByName) {
    const std::vector<MemberValue> filter{u"All files|*.*"s};
    // The lower-case name finds Filter, so the lookup ignores case.
    InvokeMember(dialog, "filter", MemberKind::PropertyPut, filter);
    EXPECT_EQ(dialog.Filter(), u"All files|*.*");
    const std::vector<MemberValue> colour{std::int32_t{0x123456}};
    InvokeMember(dialog, "RGBResult", MemberKind::PropertyPut, colour);
    EXPECT_EQ(std::get<std::int32_t>(InvokeMember(dialog, "RGBResult", MemberKind::PropertyGet)), 0x123456);
    // No callback is set, so this dialog is cancelled, but the record still shows that the filter
    // set by name arrived.
    InvokeMember(dialog, "ShowOpen", MemberKind::Method);
    EXPECT_EQ(platform->fileRecords.at(0).lpstrFilter, "All files\0*.*\0\0"s);
    const std::vector<MemberValue> format{std::int32_t{1}, std::int32_t{2}, std::int32_t{3}};
    platform->formatResult = 7;
    EXPECT_EQ(std::get<std::int32_t>(InvokeMember(dialog, "ShowFormat", MemberKind::Method, format)), 7);

    // Three refusals: a read of Action, which can only be put, an unknown name, and a number for a
    // text property. The last check shows that the refused put left FileName empty.
    EXPECT_THROW(InvokeMember(dialog, "Action", MemberKind::PropertyGet), InvalidDialogArgument);
    EXPECT_THROW(InvokeMember(dialog, "Nothing", MemberKind::Method), InvalidDialogArgument);
    EXPECT_THROW(InvokeMember(dialog, "FileName", MemberKind::PropertyPut, colour), InvalidDialogArgument);
    EXPECT_EQ(dialog.FileName(), u"");
}

} // namespace
} // namespace quilvane
