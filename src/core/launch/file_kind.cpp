/*
 * Decides whether a file is opened as a design or as a picture, and words the note shown when
 * several files are given. The name is tried first, and the file is opened and its first bytes
 * compared with the two design markers only when the name does not settle it.
 */
#include "launch/file_kind.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include <fcntl.h>
#include <unistd.h>

#include "design/design_document.hpp"
#include "design/design_file.hpp"
#include "text/translated.hpp"

namespace quilvane {

namespace {
// The extension keeps its dot. tolower needs an unsigned value, since a negative char would be
// undefined.
bool HasDesignName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".qlv" || HasDesignDocumentName(file);
}

bool StartsWithDesignTag(const std::filesystem::path& file) {
    // Non-blocking, so a named pipe or a device in the file's place cannot hold the window up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    std::array<char, std::max(kDesignTag.size(), kDesignDocumentStart.size())> start{};
    std::size_t done = 0;
    // A read may return fewer bytes than asked, so it is repeated until the buffer is full; end of
    // file or an error keeps what came so far.
    while (done < start.size()) {
        const ssize_t n = ::read(fd, start.data() + done, start.size() - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const auto startsWith = [&](std::string_view tag) {
        // The length test keeps the buffer's zero fill from being compared when the file is
        // shorter than the tag.
        return done >= tag.size() && std::equal(tag.begin(), tag.end(), start.begin());
    };
    return startsWith(kDesignTag) || startsWith(kDesignDocumentStart);
}
} // namespace

FileKind KindOfFile(const std::filesystem::path& file) {
    return HasDesignName(file) || StartsWithDesignTag(file) ? FileKind::Design : FileKind::Picture;
}

std::optional<std::string> OnlyFirstFileNote(const std::vector<std::string>& files) {
    if (files.size() < 2) {
        return std::nullopt;
    }
    return WithArgs(
        Translated("quilvane::FileKind", "%1 files were given; only the first, \"%2\", is opened."),
        {std::to_string(files.size()), files.front()});
}

} // namespace quilvane
