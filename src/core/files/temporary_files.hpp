#pragma once

#include <string>

namespace quilvane {

// The hidden files a whole-file write makes beside its target are kept on a list that a signal
// handler can walk without allocating or locking, so that a run ended by SIGINT, SIGTERM or SIGHUP
// leaves none of them behind.

// A new file made from `pattern` (ending in XXXXXX) the way mkostemp makes it, open for writing and
// closed on exec, and on the list until Forget() or the end of the object. Made while those signals
// are blocked in the calling thread, so there is no moment when the file exists and is not listed.
// Once the program is ending on one of them no file is made (ECANCELED).
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The descriptor, or -1 with Error() set.
    [[nodiscard]] int Descriptor() const { return fd_; }
    [[nodiscard]] int Error() const { return err_; }
    [[nodiscard]] const std::string& Path() const { return path_; }
    // Off the list, after the file was renamed into place or removed; the descriptor is the
    // caller's to close.
    void Forget();

private:
    std::string path_;
    int fd_ = -1;
    int err_ = 0;
    int slot_ = -1; // -1: not on the list (the list was full, or the path too long for it)
};

// Installs, for SIGINT, SIGTERM and SIGHUP, a handler that removes every listed file, then puts the
// system's own action back and raises the signal again, so the program ends as that signal ends it
// (status 128 + N in a shell). A signal the program was started with ignored (nohup) stays ignored.
// Call early in main, before any thread is started; later calls do nothing. A module with its own
// copy of the list calls it when loaded: its handler removes its files, then hands the signal on to
// the handler that was there before it.
void RemoveTemporaryFilesOnSignals();

// How many files are on the list now.
[[nodiscard]] int ListedTemporaryFiles();

} // namespace quilvane
