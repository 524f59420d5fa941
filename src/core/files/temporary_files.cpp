#include "files/temporary_files.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace quilvane {
namespace {

// More than the files a run writes at once (one per picture worked on side by side); a write past
// the limit still works, only without the clean-up.
constexpr std::size_t kSlots = 256;

// A slot goes Free -> Claimed (its path being made, by one thread, with the signals blocked) ->
// Listed (the file exists) -> Free again when forgotten, or -> Removing once a handler took it; a
// handler reads a path only from a slot it moved to Removing itself.
enum SlotState : int { kFree, kClaimed, kListed, kRemoving };

struct Slot {
    std::atomic<int> state{kFree};
    std::array<char, PATH_MAX> path{};
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handler may only use lock-free atomics");

std::array<Slot, kSlots> slots;
std::atomic<bool> ending{false};

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
// What each signal did before this copy of the list took it: a module that links its own copy of
// this file (the chart tool's Qt Gui part) takes the signals after the program did, and hands them on.
std::array<struct sigaction, kSignals.size()> before{};
std::atomic<bool> installed{false};

sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// Blocks the ending signals in this thread for its lifetime.
class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t set = EndingSignals();
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

int ClaimSlot() {
    for (std::size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (slots[i].state.compare_exchange_strong(expected, kClaimed)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Waits, a short while at most, for a thread that is making a file in this slot to list it.
void AwaitClaim(const Slot& slot) {
    const timespec pause{0, 1'000'000};
    for (int i = 0; i < 2000 && slot.state.load() == kClaimed; ++i) {
        nanosleep(&pause, nullptr);
    }
}

// Only async-signal-safe calls from here on.
void OnEndingSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    ending.store(true); // no thread makes a new file from now on
    for (Slot& slot : slots) {
        AwaitClaim(slot);
        int expected = kListed;
        if (slot.state.compare_exchange_strong(expected, kRemoving)) {
            unlink(slot.path.data());
        }
    }
    std::size_t index = 0;
    while (index + 1 < kSignals.size() && kSignals[index] != signal) {
        ++index;
    }
    const struct sigaction& previous = before[index];
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(signal, &standard, nullptr);
        // Held until the handler returns, then delivered with the system's action.
        raise(signal);
    }
    errno = savedErrno;
}

} // namespace

TemporaryFile::TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
    const SignalsHeld held;
    slot_ = path_.size() < PATH_MAX ? ClaimSlot() : -1;
    if (ending.load()) {
        if (slot_ >= 0) {
            slots[static_cast<std::size_t>(slot_)].state.store(kFree);
            slot_ = -1;
        }
        err_ = ECANCELED;
        return;
    }
    if (slot_ < 0) {
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        err_ = fd_ < 0 ? errno : 0;
        return;
    }
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    std::memcpy(slot.path.data(), path_.c_str(), path_.size() + 1);
    fd_ = mkostemp(slot.path.data(), O_CLOEXEC);
    if (fd_ < 0) {
        err_ = errno;
        slot.state.store(kFree);
        slot_ = -1;
        return;
    }
    path_.assign(slot.path.data());
    slot.state.store(kListed);
}

TemporaryFile::~TemporaryFile() {
    Forget();
}

void TemporaryFile::Forget() {
    if (slot_ < 0) {
        return;
    }
    // A handler that has taken the slot already is removing the file, and the program is ending.
    int expected = kListed;
    slots[static_cast<std::size_t>(slot_)].state.compare_exchange_strong(expected, kFree);
    slot_ = -1;
}

void RemoveTemporaryFilesOnSignals() {
    if (installed.exchange(true)) {
        return;
    }
    struct sigaction action {};
    action.sa_sigaction = OnEndingSignal;
    action.sa_mask = EndingSignals(); // one clean-up at a time in a thread
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (sigaction(kSignals[i], nullptr, &before[i]) != 0 ||
            ((before[i].sa_flags & SA_SIGINFO) == 0 && before[i].sa_handler == SIG_IGN)) {
            continue;
        }
        sigaction(kSignals[i], &action, nullptr);
    }
}

int ListedTemporaryFiles() {
    int listed = 0;
    for (const Slot& slot : slots) {
        listed += slot.state.load() == kListed ? 1 : 0;
    }
    return listed;
}

} // namespace quilvane
