/*
 * Checks that a temporary file is listed from its making until it is forgotten or its write ends,
 * and that an ending signal removes files still being written. The signal tests fork a child whose
 * writers do not finish in the test's time. Each writer sends one byte down a pipe once its
 * content has begun; the parent waits for those bytes, sends the signal, and then judges the wait
 * status and what is left in the folder. Signalling before the bytes arrive would prove nothing,
 * as no file might exist yet.
 */
#include "files/temporary_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "failing_file_calls.hpp"
#include "files/whole_file.hpp"
#include "spawned_program.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to compare with a written
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Tells whether a write is under way: the temporary names start with a dot, the finished names in
// these tests do not.
bool AnyHidden(const fs::path& folder) {
    const std::vector<std::string> names = Entries(folder);
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return name[0] == '.'; });
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A child process with the clean-up installed that writes files whose content never ends, and says
// so on a pipe once `writers` of them are under way; everything it does is bounded by the parent.
class WritingChild {
public:
    WritingChild(const fs::path& folder, int writers, bool ignoreHangUp) {
        int ends[2];
        // On failure pid_ and ready_ keep their -1, which Started() reports.
        if (::pipe(ends) != 0)
            return;
        // The fork comes before the writer threads are made, since a forked child gets only the
        // thread that called fork.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            // Must come before the clean-up is installed, as under nohup: the test is about a
            // hang-up already ignored at that moment.
            if (ignoreHangUp)
                std::signal(SIGHUP, SIG_IGN);
            RemoveTemporaryFilesOnSignals();
            std::vector<std::thread> threads;
            for (int i = 0; i < writers; ++i) {
                threads.emplace_back([&folder, i, ready = ends[1]] {
                    const auto endless = [ready](const OutputTarget&, OutputSink& sink) {
                        // Content goes in before the byte is sent, so the parent hears of a writer
                        // only when its write has begun.
                        sink.Put("the first rows of a chart");
                        const char byte = 'r';
                        [[maybe_unused]] const ssize_t said = ::write(ready, &byte, 1);
                        // 600 waits of 100 ms end a forgotten child's writers after about a
                        // minute.
                        for (int wait = 0; wait < 600; ++wait) // the parent ends it long before
                            std::this_thread::sleep_for(100ms);
                        return 0;
                    };
                    [[maybe_unused]] const auto fault = WriteWholeFile(
                        folder / ("sheet-" + std::to_string(i) + ".png"), LinkRule::Follow, endless);
                });
            }
            // The child does not leave this constructor: it waits here and then goes through
            // _exit, so the forked copy neither runs the remaining tests nor the exit handlers it
            // shares with the parent.
            for (std::thread& thread : threads)
                thread.join();
            ::_exit(0);
        }
        ::close(ends[1]);
        // The parent has closed its own writing end, so the death of the child shows as end of
        // file instead of a pipe that stays silent.
        ready_ = ends[0];
    }
    ~WritingChild() {
        // Only a child not yet waited for is killed; once its status is collected, the process
        // number may belong to another process.
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (ready_ >= 0)
            ::close(ready_);
    }
    WritingChild(const WritingChild&) = delete;
    WritingChild& operator=(const WritingChild&) = delete;

    [[nodiscard]] bool Started() const { return pid_ > 0 && ready_ >= 0; }
    [[nodiscard]] pid_t Pid() const { return pid_; }

    // True once `count` writers have said they are under way, within the limit.
    bool AwaitWriters(int count, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int seen = 0;
        while (seen < count && std::chrono::steady_clock::now() < end) {
            pollfd wait{ready_, POLLIN, 0};
            // Waits at most 100 ms a round, so the limit is overrun by little. A timeout or an
            // interrupted poll just goes round again.
            if (::poll(&wait, 1, 100) == 1) {
                char byte = 0;
                // No byte although the pipe is ready means end of file: the child is gone, and
                // waiting out the limit would gain nothing.
                if (::read(ready_, &byte, 1) != 1)
                    return false;
                ++seen;
            }
        }
        return seen == count;
    }

    // The child's wait status once it has ended, within the limit.
    std::optional<int> AwaitEnd(std::chrono::milliseconds limit) {
        // A child can be waited for only once, so its status is kept for later calls and for the
        // destructor. A wait that runs out leaves status_ empty, and the next call tries again.
        if (!status_)
            status_ = fixtures::AwaitChild(pid_, limit);
        return status_;
    }

private:
    pid_t pid_ = -1;
    int ready_ = -1;
    std::optional<int> status_;
};

class TemporaryFilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quilvane-temporary-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the pattern, so root_ can be set only
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(TemporaryFilesTest, AFileIsListedWhileItIsWrittenAndForgottenOnceItLands) {
    // The tests compare with this count rather than with zero, so entries already listed do not
    // matter.
    const int before = ListedTemporaryFiles();
    {
        TemporaryFile file((root_ / ".out.png.XXXXXX").string());
        ASSERT_GE(file.Descriptor(), 0) << std::strerror(file.Error());
        EXPECT_EQ(ListedTemporaryFiles(), before + 1);
        EXPECT_EQ(Entries(root_), std::vector<std::string>{file.Path().substr(root_.string().size() + 1)});
        // Only the listing is checked here; the test closes the descriptor and unlinks the file
        // itself.
        file.Forget();
        EXPECT_EQ(ListedTemporaryFiles(), before);
        ::close(file.Descriptor());
        ::unlink(file.Path().c_str());
    }
    ASSERT_FALSE(WriteWholeFile(root_ / "out.png", LinkRule::Follow, "chart"));
    // The second write fails at its last step, the rename, and must leave the list as the
    // successful one did.
    fixtures::FailingFileCalls refused(fixtures::FailingFileCalls::Call::Rename, EACCES);
    ASSERT_TRUE(WriteWholeFile(root_ / "out.png", LinkRule::Follow, "other chart", refused));
    EXPECT_EQ(ListedTemporaryFiles(), before);
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"out.png"});
}

struct EndingSignal {
    const char* name;
    int signal;
};
void PrintTo(const EndingSignal& s, std::ostream* os) {
    *os << s.name;
}

class EndedBySignal : public TemporaryFilesTest, public testing::WithParamInterface<EndingSignal> {};

// As when Ctrl-C, a kill or a closed terminal ends a run that is writing: the files being written go,
// the earlier file stays as it was, and the program ends as the signal ends it.
TEST_P(EndedBySignal, RemovesTheFilesBeingWrittenAndEndsByThatSignal) {
    const int writers = 4;
    for (int i = 0; i < writers; ++i)
        std::ofstream(root_ / ("sheet-" + std::to_string(i) + ".png")) << "the earlier sheet";
    WritingChild child(root_, writers, false);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.AwaitWriters(writers, 5s)) << "the writers did not start within 5 s";
    // Without this the later listing would pass even if no temporary file had ever been made.
    EXPECT_TRUE(AnyHidden(root_)) << "no file was being written";

    ASSERT_EQ(::kill(child.Pid(), GetParam().signal), 0);
    const std::optional<int> status = child.AwaitEnd(5s);
    ASSERT_TRUE(status) << "the child did not end within 5 s of the signal";
    // A handler that cleaned up and called exit would fail here: whoever waits for the program
    // must see that the signal ended it.
    ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
    EXPECT_EQ(WTERMSIG(*status), GetParam().signal);
    EXPECT_EQ(Entries(root_),
              (std::vector<std::string>{"sheet-0.png", "sheet-1.png", "sheet-2.png", "sheet-3.png"}));
    EXPECT_EQ(ReadText(root_ / "sheet-2.png"), "the earlier sheet");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Values(EndingSignal{"Interrupt", SIGINT},
                                         EndingSignal{"Terminate", SIGTERM}, EndingSignal{"HangUp", SIGHUP}),
                         [](const testing::TestParamInfo<EndingSignal>& info) {
                             // Becomes part of the test's name, so it may hold only letters and
                             // digits.
                             return std::string(info.param.name);
                         });

TEST_F(TemporaryFilesTest, AHangUpIgnoredFromTheStartStaysIgnored) {
    WritingChild child(root_, 1, true); // as under nohup
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.AwaitWriters(1, 5s)) << "the writer did not start within 5 s";
    ASSERT_EQ(::kill(child.Pid(), SIGHUP), 0);
    // An empty result means the child still runs. Nothing is stored for it, so AwaitEnd can be
    // asked again after SIGTERM.
    EXPECT_FALSE(child.AwaitEnd(300ms)) << "the hang-up ended the run";
    EXPECT_TRUE(AnyHidden(root_));

    ASSERT_EQ(::kill(child.Pid(), SIGTERM), 0);
    const std::optional<int> status = child.AwaitEnd(5s);
    ASSERT_TRUE(status) << "the child did not end within 5 s of the signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    // There was no earlier file at the path, so a clean end leaves the folder empty.
    EXPECT_EQ(Entries(root_), std::vector<std::string>{});
}

} // namespace
} // namespace quilvane
