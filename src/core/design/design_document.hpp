#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "colour/colour_set.hpp"
#include "colour/grids.hpp"
#include "design/design_file.hpp"

namespace quilvane {

// The design document (.qlvd) holds a design in colours of one's own, which the 530-byte record
// cannot: a JSON object starting with kDesignDocumentStart, then "version", "colour_set" (the set's
// name), "distance" ("rgb" or "perceptual"), "colours" (1..15 objects of "number", "rgb" [r, g, b],
// "name" and "on") and "cells" (32 rows of 32 colour numbers). Fields it does not know are ignored,
// so a later version may add some; a higher "version" is refused.
inline constexpr int kDesignDocumentVersion = 1;
inline constexpr std::string_view kDesignDocumentStart = R"({"format":"quilvane-design")";
inline constexpr std::string_view kDesignDocumentExtension = ".qlvd";
// A document of 15 colours with long names is a few kilobytes; anything past this is not one.
inline constexpr std::size_t kLargestDesignDocument = std::size_t{1} << 20;

struct DesignDocument {
    ColourGrid design;                         // every cell 1..colours.colours.size()
    OwnPalette colours;                        // 1..15 colours with their names, the set's name, the distance
    std::array<bool, kColoursPerPalette> on{}; // on[k - 1]: colour k is switched on
    friend bool operator==(const DesignDocument&, const DesignDocument&) = default;
};

struct DesignDocumentRead {
    std::optional<DesignDocument> document;
    std::string error; // names the file and what is wrong; set exactly when document is not
};

// Whether the file's name ends in .qlvd, in any case.
[[nodiscard]] bool HasDesignDocumentName(const std::filesystem::path& file);

// Precondition: 1..15 colours, every cell 1..their count. Names are written as they are when valid
// UTF-8; bytes that are not become U+FFFD.
[[nodiscard]] std::string EncodeDesignDocument(const DesignDocument& document);
// Checks everything before giving a document back. `fileName` is only used in the messages.
[[nodiscard]] DesignDocumentRead DecodeDesignDocument(std::string_view text, std::string_view fileName);

// Reads only a regular file, and refuses one far larger than any document unread.
[[nodiscard]] DesignDocumentRead LoadDesignDocument(const std::filesystem::path& file,
                                                    LinkRule links = LinkRule::Follow);
// Writes the document whole through the whole-file writer, following links. A file there that is
// neither a design document nor a design record is replaced only when mayReplace() agrees; when it
// does not (or is empty), nothing is written and the result holds no error.
[[nodiscard]] DesignSaveResult SaveDesignDocument(const std::filesystem::path& file,
                                                  const DesignDocument& document,
                                                  const std::function<bool()>& mayReplace);

} // namespace quilvane
