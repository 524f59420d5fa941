/*
 * Checks that writing a file through WriteWholeFile or FileSet leaves either the whole new content
 * or what was there before, with no temporary file beside it. New content is written next to the
 * target and renamed over it, and then the folder is synced; FailingFileCalls makes one chosen
 * step fail so that the result of each can be seen. The tests compare the content, the exact
 * folder listing and the fault's kind and message. Sets delay the renames until Land, so several
 * files change together or, when one cannot be written, not at all.
 */
#include "files/whole_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "failing_file_calls.hpp"
#include "small_tmpfs.hpp"
#include "time_limit.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;
using fixtures::FailingFileCalls;
using Call = FailingFileCalls::Call;
using Kind = WriteFault::Kind;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory iteration has no fixed order. Names with a leading dot are listed
    // too, so a temporary file left behind shows in every comparison.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Permissions(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    // Masks off the file type and keeps the permission bits along with set-user, set-group and
    // sticky.
    return st.st_mode & 07777;
}

// Larger than one write of the sink's own, so a disk that fills part way shows.
std::string Content() {
    // The lines are 13 to 16 bytes long and come to 62890 bytes in all, far past the budget of
    // 5000 in the DiskFullPartWay case.
    std::string text;
    for (int i = 0; i < 4000; ++i)
        text += "chart line " + std::to_string(i) + "\n";
    return text;
}

class WholeFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quilvane-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only a path: nothing exists there until a test writes it.
        file_ = root_ / "out.png";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path file_;
};

TEST_F(WholeFileTest, NewFileGetsTheContentAndTheUsualPermissions) {
    // A new file gets 0666 less the mask, and 0666 without 027 is 0640. The mask belongs to the
    // whole process, so it is put back before the first check that could leave the test.
    const mode_t previous = ::umask(027);
    const std::optional<WriteFault> fault = WriteWholeFile(file_, LinkRule::Follow, Content());
    ::umask(previous);
    // The streamed message is built only when the check fails, so the fault is read only when
    // there is one.
    ASSERT_FALSE(fault) << WriteFaultMessage(file_.string(), *fault);
    EXPECT_EQ(ReadText(file_), Content());
    EXPECT_EQ(Permissions(file_), 0640u);
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"out.png"});
}

TEST_F(WholeFileTest, ReplacedFileKeepsItsPermissions) {
    WriteText(file_, "an older and longer chart than the new one");
    // An unusual mode, which a new file would hardly get from the mask, so finding it afterwards
    // shows that it was taken over from the replaced file.
    ASSERT_EQ(::chmod(file_.c_str(), 0604), 0);
    ASSERT_FALSE(WriteWholeFile(file_, LinkRule::Follow, "new"));
    EXPECT_EQ(ReadText(file_), "new");
    EXPECT_EQ(Permissions(file_), 0604u);
}

TEST_F(WholeFileTest, LinksToARegularFileStayAndTheFileTheyLeadToIsReplaced) {
    fs::create_directory(root_ / "charts");
    const fs::path real = root_ / "charts" / "real.png";
    WriteText(real, "old");
    fs::create_symlink("charts/real.png", root_ / "middle.png"); // relative, to its own folder
    // Makes a chain of two links, the first absolute and the second relative; both must still be
    // links after the write.
    fs::create_symlink(root_ / "middle.png", file_);
    ASSERT_FALSE(WriteWholeFile(file_, LinkRule::Follow, Content()));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_TRUE(fs::is_symlink(root_ / "middle.png"));
    EXPECT_EQ(ReadText(real), Content());
    // The temporary file for a linked target would lie in the folder the chain leads to, so that
    // folder is checked as well.
    EXPECT_EQ(Entries(root_ / "charts"), std::vector<std::string>{"real.png"});

    // The same path with the other rule: the write is refused because a link stands there, and the
    // file behind it keeps its content.
    const std::optional<WriteFault> refused = WriteWholeFile(file_, LinkRule::Refuse, "x");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, Kind::Link);
    EXPECT_EQ(ReadText(real), Content());

    // A link to a file not made yet: the file is made where the link leads.
    fs::create_symlink("charts/later.png", root_ / "later.png");
    ASSERT_FALSE(WriteWholeFile(root_ / "later.png", LinkRule::Follow, "later"));
    EXPECT_TRUE(fs::is_symlink(root_ / "later.png"));
    EXPECT_EQ(ReadText(root_ / "charts" / "later.png"), "later");
}

// How the chosen low-level call fails, and what the user is told.
struct InjectedFault {
    const char* name;
    Call call;
    int err;
    // Used with the Write call: 0 makes the first write fail, 5000 lets part of the content
    // through before the failure.
    std::size_t writeBudget;
    Kind kind;
    // Holds its own full stop, as the message is compared whole.
    const char* reason;
};
// The test library finds this function by the argument's type and prints the case's name instead
// of its raw bytes.
void PrintTo(const InjectedFault& f, std::ostream* os) {
    *os << f.name;
}

// The bool says whether an earlier file stands at the path, so every fault is tried both over a
// file and on an empty place.
class FailingWrite : public WholeFileTest,
                     public testing::WithParamInterface<std::tuple<InjectedFault, bool>> {};

TEST_P(FailingWrite, LeavesWhatWasThereAndNoTemporaryFile) {
    const auto& [f, earlier] = GetParam();
    const std::string before = "the chart that was here before";
    if (earlier)
        WriteText(file_, before);
    FailingFileCalls calls(f.call, f.err, f.writeBudget);
    const std::optional<WriteFault> fault = WriteWholeFile(file_, LinkRule::Follow, Content(), calls);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, f.kind);
    EXPECT_EQ(WriteFaultMessage(file_.string(), *fault),
              "Could not write " + file_.string() + ": " + f.reason);
    // Over an earlier file that file must be unchanged; on an empty place the folder must be empty
    // again, with neither a partial file nor a temporary one.
    if (earlier) {
        EXPECT_EQ(ReadText(file_), before);
        EXPECT_EQ(Entries(root_), std::vector<std::string>{"out.png"});
    } else {
        EXPECT_EQ(Entries(root_), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingWrite,
    testing::Combine(
        testing::Values(
            InjectedFault{"DiskFullAtOnce", Call::Write, ENOSPC, 0, Kind::Write, "No space left on device."},
            InjectedFault{"DiskFullPartWay", Call::Write, ENOSPC, 5000, Kind::Write,
                          "No space left on device."},
            InjectedFault{"QuotaAtClose", Call::Close, EDQUOT, 0, Kind::Write, "Disk quota exceeded."},
            InjectedFault{"DeviceFailsToSync", Call::Sync, EIO, 0, Kind::Write, "Input/output error."},
            InjectedFault{"RenameRefused", Call::Rename, EACCES, 0, Kind::Rename, "Permission denied."}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<InjectedFault, bool>>& info) {
        // Gives names such as RenameRefused and RenameRefusedOverAFile, which keeps the two halves
        // of the combination apart.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "OverAFile" : "");
    });

// The new name lasts a crash only once its folder is synced: every write syncs the folder once, after
// the rename. A device that fails that sync is reported; a file system without folder syncs is not.
struct FolderSyncCase {
    const char* name;
    int err; // 0: the folder sync succeeds
    // Empty when the write must count as a success, which includes a failed folder sync that is
    // passed over.
    std::optional<std::string> reason;
};
void PrintTo(const FolderSyncCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderSync : public WholeFileTest, public testing::WithParamInterface<FolderSyncCase> {};

TEST_P(FolderSync, FollowsTheRenameAndIsReportedWhenTheDeviceFails) {
    WriteText(file_, "the chart that was here before");
    // With an error of 0 no call is made to fail, and the object only counts the folder syncs.
    FailingFileCalls calls(GetParam().err == 0 ? Call::None : Call::SyncFolder, GetParam().err);
    const std::optional<WriteFault> fault = WriteWholeFile(file_, LinkRule::Follow, Content(), calls);
    // Counted as one even when the sync fails, so a failed sync is not tried again.
    EXPECT_EQ(calls.FolderSyncs(), 1);
    if (GetParam().reason) {
        ASSERT_TRUE(fault);
        // A kind of its own, because the new content is already in place, unlike after a failed
        // write or rename.
        EXPECT_EQ(fault->kind, Kind::Durable);
        EXPECT_EQ(WriteFaultMessage(file_.string(), *fault),
                  "Could not write " + file_.string() + ": " + *GetParam().reason);
    } else {
        EXPECT_FALSE(fault) << WriteFaultMessage(file_.string(), *fault);
    }
    // The rename has happened either way: the new content is in place, and nothing else is there.
    EXPECT_EQ(ReadText(file_), Content());
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"out.png"});
}

// EIO and ENOSPC are reported because the device failed to store the new name. EINVAL is how a
// file system says it cannot sync a folder, so it counts as no fault.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderSync,
    testing::Values(FolderSyncCase{"Synced", 0, std::nullopt},
                    FolderSyncCase{"DeviceFails", EIO,
                                   "Input/output error (the file is in place, but may not survive a crash)."},
                    FolderSyncCase{
                        "NoSpaceForTheFolder", ENOSPC,
                        "No space left on device (the file is in place, but may not survive a crash)."},
                    FolderSyncCase{"FileSystemWithoutFolderSync", EINVAL, std::nullopt}),
    [](const testing::TestParamInfo<FolderSyncCase>& info) { return std::string(info.param.name); });

TEST_F(WholeFileTest, AFolderThatCannotBeReadIsNoFault) {
    // Permission bits do not stop root, so the folder could be opened and the case would not
    // arise.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    fs::create_directory(root_ / "drop");
    // Mode 0300 allows making and renaming files in the folder but not opening it for reading,
    // which the sync would need.
    ASSERT_EQ(::chmod((root_ / "drop").c_str(), 0300), 0); // write and search only
    // Were the sync tried, this error would be reported; the count of 0 below shows that it is
    // never reached.
    FailingFileCalls calls(Call::SyncFolder, EIO);
    const std::optional<WriteFault> fault =
        WriteWholeFile(root_ / "drop" / "out.png", LinkRule::Follow, "x", calls);
    ::chmod((root_ / "drop").c_str(), 0700);
    // The folder has its full mode again by now, so a failed check cannot leave one that the
    // clean-up is unable to list.
    EXPECT_FALSE(fault) << WriteFaultMessage("out.png", *fault);
    EXPECT_EQ(calls.FolderSyncs(), 0);
    EXPECT_EQ(ReadText(root_ / "drop" / "out.png"), "x");
}

TEST_F(WholeFileTest, ContentThatCannotBeHadStopsTheWrite) {
    WriteText(file_, "kept");
    // A content function returns 0 or an error number. The part already put is dropped when it
    // returns an error, and the fault is of kind Read, not Write.
    const auto content = [](const OutputTarget& target, OutputSink& sink) {
        EXPECT_TRUE(target.exists);
        sink.Put("half of it");
        return EIO;
    };
    const std::optional<WriteFault> fault = WriteWholeFile(file_, LinkRule::Follow, content);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, Kind::Read);
    EXPECT_EQ(ReadText(file_), "kept");
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"out.png"});
}

// A set lands whole: until every file of it is written, none replaces what is at its path.
TEST_F(WholeFileTest, ASetLandsOnlyWhenEveryFileIsWritten) {
    const std::vector<fs::path> files{root_ / "a-1.png", root_ / "a-2.png", root_ / "a-3.png"};
    for (const fs::path& file : files)
        WriteText(file, "earlier " + file.filename().string());
    // Makes a content function that writes a fixed text. It holds its own copy, so the string
    // passed in need not live on.
    const auto text = [](std::string content) {
        return [content](const OutputTarget&, OutputSink& sink) {
            sink.Put(content);
            return 0;
        };
    };
    {
        // The inner block ends the life of this set without Land, which is what removes the new
        // files already written for it.
        FileSet set;
        ASSERT_FALSE(set.Add(files[0], LinkRule::Follow, text("new 1")));
        ASSERT_FALSE(set.Add(files[1], LinkRule::Follow, text("new 2")));
        // The third cannot be had: the set is dropped, the first two with it.
        const std::optional<WriteFault> fault =
            set.Add(files[2], LinkRule::Follow, [](const OutputTarget&, OutputSink&) { return EIO; });
        ASSERT_TRUE(fault);
        EXPECT_EQ(ReadText(files[0]), "earlier a-1.png");
        EXPECT_EQ(ReadText(files[1]), "earlier a-2.png");
    }
    // Checked after the block, when the set is gone: three names mean that its temporary files
    // went with it.
    EXPECT_EQ(Entries(root_), (std::vector<std::string>{"a-1.png", "a-2.png", "a-3.png"}));
    for (const fs::path& file : files)
        EXPECT_EQ(ReadText(file), "earlier " + file.filename().string());

    FileSet set;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ASSERT_FALSE(set.Add(files[i], LinkRule::Follow, text("new " + std::to_string(i + 1))));
        // Each replacement is complete by now but lies under another name, so the path still shows
        // the earlier content.
        EXPECT_EQ(ReadText(files[i]), "earlier " + files[i].filename().string()) << "before the set lands";
    }
    EXPECT_EQ(Entries(root_).size(), 6U); // three new files beside the three earlier ones
    // Land returns a fault only on failure, so an empty result means that every rename went
    // through.
    EXPECT_FALSE(set.Land());
    EXPECT_EQ(Entries(root_), (std::vector<std::string>{"a-1.png", "a-2.png", "a-3.png"}));
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadText(files[i]), "new " + std::to_string(i + 1));
}

// Sets written apart (one per thread) and joined in order land as one, in the order joined; the
// sets taken from are empty, and a joined set dropped unlanded drops every file it took.
TEST_F(WholeFileTest, SetsJoinedLandAsOneInTheirOrder) {
    const std::vector<fs::path> files{root_ / "b-1.png", root_ / "b-2.png", root_ / "b-3.png"};
    for (const fs::path& file : files)
        WriteText(file, "earlier");
    const auto text = [](std::string content) {
        return [content](const OutputTarget&, OutputSink& sink) {
            sink.Put(content);
            return 0;
        };
    };
    // Written in the order 3, 1, 2, joined in the order 1, 2, 3.
    const auto writeApart = [&](std::vector<FileSet>& apart) {
        for (std::size_t i : {2U, 0U, 1U})
            ASSERT_FALSE(apart[i].Add(files[i], LinkRule::Follow, text("new " + std::to_string(i + 1))));
    };
    {
        std::vector<FileSet> apart(3);
        writeApart(apart);
        FileSet joined;
        // Take moves the files over in index order, so the joined set holds b-1, b-2, b-3 although
        // b-3 was written first.
        for (FileSet& one : apart)
            joined.Take(one);
        apart.clear(); // emptied by the join: dropping them removes nothing
        // Three earlier files and three new ones: clearing the emptied sets must not have removed
        // what the joined set now owns.
        EXPECT_EQ(Entries(root_).size(), 6U);
    } // the joined set dropped unlanded
    EXPECT_EQ(Entries(root_), (std::vector<std::string>{"b-1.png", "b-2.png", "b-3.png"}));
    for (const fs::path& file : files)
        EXPECT_EQ(ReadText(file), "earlier");

    std::vector<FileSet> apart(3);
    writeApart(apart);
    FileSet joined;
    for (FileSet& one : apart)
        joined.Take(one);
    joined.Take(joined); // a set joined to itself stays as it is
    EXPECT_FALSE(joined.Land());
    EXPECT_EQ(Entries(root_), (std::vector<std::string>{"b-1.png", "b-2.png", "b-3.png"}));
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadText(files[i]), "new " + std::to_string(i + 1));
}

TEST_F(WholeFileTest, ASetThatCannotLandSaysWhichFileAndLeavesNoNewFile) {
    WriteText(file_, "kept");
    // Renames are the only calls made to fail, so Add succeeds and the fault first shows in Land.
    FailingFileCalls calls(Call::Rename, EXDEV);
    FileSet set(calls);
    ASSERT_FALSE(set.Add(file_, LinkRule::Follow, [](const OutputTarget&, OutputSink& sink) {
        sink.Put("new");
        return 0;
    }));
    const std::optional<FileSet::LandFault> failed = set.Land();
    ASSERT_TRUE(failed);
    // The index counts files in the order they were added, from 0, so a caller can tell which path
    // to name.
    EXPECT_EQ(failed->file, 0U);
    EXPECT_EQ(failed->fault.kind, Kind::Rename);
    EXPECT_EQ(ReadText(file_), "kept");
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"out.png"});
}

// What is made at the path before the write, and what the write must say about it.
enum class Node { Pipe, LinkToPipe, Socket, Folder, LinkToFolder, Device, LinkLoop, UnderAFile };
// The reason has no full stop here; the test adds it when it builds the expected message.
struct NodeCase {
    const char* name;
    Node node;
    Kind kind;
    const char* reason;
};
void PrintTo(const NodeCase& c, std::ostream* os) {
    *os << c.name;
}

class NotARegularFile : public WholeFileTest, public testing::WithParamInterface<NodeCase> {
protected:
    // False when this system or user cannot make the node.
    bool Make(const fs::path& at) {
        switch (GetParam().node) {
        case Node::Pipe:
            return ::mkfifo(at.c_str(), 0600) == 0;
        case Node::LinkToPipe:
            // The link is made before the pipe it names, which is allowed: a link may lead to
            // nothing.
            fs::create_symlink(root_ / "pipe", at);
            return ::mkfifo((root_ / "pipe").c_str(), 0600) == 0;
        case Node::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = at.string();
            // sun_path is a short fixed array that also needs room for a closing NUL, so a path of
            // its full size is turned down too and the test is skipped.
            if (fd < 0 || path.size() >= sizeof(address.sun_path))
                return false;
            std::copy(path.begin(), path.end(), address.sun_path);
            // Binding is what makes the socket's node in the folder, and the node stays there
            // after the descriptor is closed.
            const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
            ::close(fd);
            return bound;
        }
        case Node::Folder:
            return fs::create_directory(at);
        case Node::LinkToFolder:
            fs::create_directory(root_ / "box");
            fs::create_symlink(root_ / "box", at);
            return true;
        case Node::Device: // the null device's numbers, made in the test's own folder
            // Making a device node needs special rights, so for an ordinary user this returns
            // false and the case is skipped.
            return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        case Node::LinkLoop:
            // The two links lead to each other, so following them never ends and the system gives
            // up with an error.
            fs::create_symlink(root_ / "loop-b", at);
            fs::create_symlink(at, root_ / "loop-b");
            return true;
        case Node::UnderAFile:
            // Here the path asked for is plain/out.png, and plain is a regular file, so the lookup
            // fails before it reaches the last name.
            WriteText(root_ / "plain", "x");
            return true;
        }
        return false;
    }
};

TEST_P(NotARegularFile, IsRefusedAndLeftAsItWas) {
    const fs::path at = GetParam().node == Node::UnderAFile ? root_ / "plain" / "out.png" : file_;
    if (!Make(at))
        GTEST_SKIP() << "cannot make this node here";
    // Taken after Make, so the extra nodes it creates, such as pipe, box or loop-b, belong to the
    // expected listing.
    const std::vector<std::string> before = Entries(root_);
    // Looks at the node itself without following a link, so a link replaced by a regular file
    // would be noticed.
    const fs::file_status status = fs::symlink_status(at);

    const std::optional<WriteFault> fault = [&] {
        // Opening a pipe for writing can wait for ever for a reader, so the write runs under a
        // limit. The lambda ends that limit as soon as the write returns, before the checks.
        const fixtures::TimeLimit limit(std::chrono::seconds(5), "writing over " + at.string());
        return WriteWholeFile(at, LinkRule::Follow, Content());
    }();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, GetParam().kind);
    EXPECT_EQ(WriteFaultMessage(at.string(), *fault),
              "Could not write " + at.string() + ": " + GetParam().reason + ".");
    EXPECT_EQ(Entries(root_), before);
    EXPECT_EQ(fs::symlink_status(at).type(), status.type());
    // The check made without writing must give the same answer as the write, so a caller can ask
    // beforehand.
    EXPECT_EQ(CheckOutputTarget(at, LinkRule::Follow).fault->kind, GetParam().kind);
}

// Links are followed before the node is judged, so a link to a pipe or folder gives the same kind
// as the node itself. Paths that cannot be looked up give Inspect with the system's own error
// text.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NotARegularFile,
    testing::Values(NodeCase{"Pipe", Node::Pipe, Kind::NotRegular, "it is not a regular file"},
                    NodeCase{"LinkToPipe", Node::LinkToPipe, Kind::NotRegular, "it is not a regular file"},
                    NodeCase{"Socket", Node::Socket, Kind::NotRegular, "it is not a regular file"},
                    NodeCase{"Device", Node::Device, Kind::NotRegular, "it is not a regular file"},
                    NodeCase{"Folder", Node::Folder, Kind::Folder, "it is a folder"},
                    NodeCase{"LinkToFolder", Node::LinkToFolder, Kind::Folder, "it is a folder"},
                    NodeCase{"LinkLoop", Node::LinkLoop, Kind::Inspect, "Too many levels of symbolic links"},
                    NodeCase{"UnderAFile", Node::UnderAFile, Kind::Inspect, "Not a directory"}),
    [](const testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.name); });

TEST_F(WholeFileTest, FullDiskLeavesTheEarlierFileAndSaysSo) {
    const fixtures::SmallTmpfs disk(root_.string());
    if (!disk.Mounted())
        GTEST_SKIP() << "a small disk needs root and a tmpfs mount";
    // The earlier file has to be written before the disk is filled, as there is no room for it
    // afterwards.
    WriteText(file_, "the chart that was here before");
    ASSERT_TRUE(disk.Fill());

    const std::optional<WriteFault> fault = WriteWholeFile(file_, LinkRule::Follow, Content());
    ASSERT_TRUE(fault);
    EXPECT_EQ(WriteFaultMessage(file_.string(), *fault),
              "Could not write " + file_.string() + ": No space left on device.");
    EXPECT_EQ(ReadText(file_), "the chart that was here before");
    // The filler file is what takes up the disk; any other extra name would be a temporary file
    // left by the failed write.
    EXPECT_EQ(Entries(root_), (std::vector<std::string>{"filler", "out.png"}));
}

} // namespace
} // namespace quilvane
