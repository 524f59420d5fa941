/*
 * Reads a file into memory in chunks through one descriptor, checking type and size on that
 * descriptor before the first read and the size again after each chunk.
 */
#include "files/small_file.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilvane {

SmallFileRead ReadSmallFile(const std::filesystem::path& file, std::size_t largest) {
    SmallFileRead read;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.outcome = SmallFileRead::Outcome::CannotRead;
        read.err = errno;
        return read;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        read.outcome = SmallFileRead::Outcome::CannotRead;
        read.err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        read.outcome = SmallFileRead::Outcome::NotRegular;
    } else if (static_cast<unsigned long long>(st.st_size) > largest) {
        read.outcome = SmallFileRead::Outcome::TooLarge;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                read.outcome = SmallFileRead::Outcome::CannotRead;
                // Saved before the close below, which may change errno.
                read.err = errno;
                break;
            }
            if (got == 0) {
                break;
            }
            read.bytes.append(buffer, static_cast<std::size_t>(got));
            if (read.bytes.size() > largest) { // grown since it was looked at
                read.outcome = SmallFileRead::Outcome::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    // A failure after some chunks must not hand out part of a file; bytes is filled only with
    // outcome Read.
    if (read.outcome != SmallFileRead::Outcome::Read) {
        read.bytes.clear();
    }
    return read;
}

} // namespace quilvane
