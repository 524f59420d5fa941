#include "design/design_document.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <nlohmann/json.hpp>

#include "files/small_file.hpp"
#include "files/whole_file.hpp"

namespace quilvane {

namespace {
using Json = nlohmann::ordered_json;

// The deepest nesting a document has is three (the document, "cells", a row); a little more leaves
// room for fields of later versions, and stops a hostile file from nesting a million arrays deep.
constexpr int kDeepestNesting = 8;

std::string Damaged(std::string_view file, const std::string& what) {
    return "The design document " + std::string(file) + " is damaged: " + what + ".";
}

// How deep arrays and objects nest, counted outside strings; stops at the first place past `limit`.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char ch : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return false;
}

// An integer field in lo..hi, or nothing.
std::optional<int> IntegerIn(const Json& value, int lo, int hi) {
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    const auto n = value.get<std::int64_t>();
    if (n < lo || n > hi) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

// Reads the colours into `document`; the problem when they are not right.
std::string ReadColours(const Json& colours, DesignDocument& document) {
    if (!colours.is_array() || colours.empty() || colours.size() > kColoursPerPalette) {
        return "\"colours\" must be a list of 1 to 15 colours";
    }
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const Json& entry = colours[k];
        const std::string which = "colour " + std::to_string(k + 1);
        if (!entry.is_object()) {
            return which + " is not an object";
        }
        const auto number = entry.find("number");
        if (number != entry.end() && IntegerIn(*number, 1, kColoursPerPalette) != static_cast<int>(k + 1)) {
            return which + " carries another number";
        }
        const auto rgb = entry.find("rgb");
        if (rgb == entry.end() || !rgb->is_array() || rgb->size() != 3) {
            return which + " needs \"rgb\", three channels";
        }
        std::array<int, 3> channel{};
        for (std::size_t c = 0; c < 3; ++c) {
            const std::optional<int> v = IntegerIn((*rgb)[c], 0, 255);
            if (!v) {
                return which + " has a channel outside 0..255";
            }
            channel[c] = *v;
        }
        NamedColour named{RGB(channel[0], channel[1], channel[2]), {}};
        if (const auto name = entry.find("name"); name != entry.end()) {
            if (!name->is_string()) {
                return which + " has a name that is not text";
            }
            named.name = name->get<std::string>();
        }
        bool on = true;
        if (const auto state = entry.find("on"); state != entry.end()) {
            if (!state->is_boolean()) {
                return which + " has \"on\" that is neither true nor false";
            }
            on = state->get<bool>();
        }
        document.colours.colours.push_back(std::move(named));
        document.on[k] = on;
    }
    return {};
}

std::string ReadCells(const Json& cells, DesignDocument& document) {
    const auto count = static_cast<int>(document.colours.colours.size());
    if (!cells.is_array() || cells.size() != kGridSide) {
        return "\"cells\" must be 32 rows";
    }
    for (int r = 1; r <= kGridSide; ++r) {
        const Json& row = cells[static_cast<std::size_t>(r - 1)];
        if (!row.is_array() || row.size() != kGridSide) {
            return "row " + std::to_string(r) + " of \"cells\" is not 32 colour numbers";
        }
        for (int c = 1; c <= kGridSide; ++c) {
            const std::optional<int> number = IntegerIn(row[static_cast<std::size_t>(c - 1)], 1, count);
            if (!number) {
                return "row " + std::to_string(r) + ", column " + std::to_string(c) +
                       " is not a colour number from 1 to " + std::to_string(count);
            }
            document.design.Set(r, c, *number);
        }
    }
    return {};
}
} // namespace

bool HasDesignDocumentName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == kDesignDocumentExtension;
}

std::string EncodeDesignDocument(const DesignDocument& document) {
    Json out;
    out["format"] = "quilvane-design";
    out["version"] = kDesignDocumentVersion;
    out["colour_set"] = document.colours.setName;
    out["distance"] = DistanceName(document.colours.distance);
    Json colours = Json::array();
    for (std::size_t k = 0; k < document.colours.colours.size(); ++k) {
        const NamedColour& c = document.colours.colours[k];
        const Channels ch = SplitColor(c.colour);
        colours.push_back(Json{{"number", k + 1},
                               {"rgb", {ch.red, ch.green, ch.blue}},
                               {"name", c.name},
                               {"on", k < document.on.size() && document.on[k]}});
    }
    out["colours"] = std::move(colours);
    Json cells = Json::array();
    for (int r = 1; r <= kGridSide; ++r) {
        Json row = Json::array();
        for (int c = 1; c <= kGridSide; ++c) {
            row.push_back(document.design(r, c));
        }
        cells.push_back(std::move(row));
    }
    out["cells"] = std::move(cells);
    // One line, so it starts with kDesignDocumentStart; names of broken UTF-8 are mended, not refused.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

DesignDocumentRead DecodeDesignDocument(std::string_view text, std::string_view fileName) {
    const auto refuse = [](std::string error) { return DesignDocumentRead{std::nullopt, std::move(error)}; };
    const std::string file(fileName);
    if (text.size() > kLargestDesignDocument) {
        return refuse("The file " + file + " is far too large to be a design document.");
    }
    if (NestsDeeperThan(text, kDeepestNesting)) {
        return refuse(Damaged(file, "its lists nest far deeper than a design's"));
    }
    Json in = Json::parse(text.begin(), text.end(), nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        return refuse(text.substr(0, 1) == "{" ? Damaged(file, "it is not complete JSON")
                                               : "The file " + file + " is not a Quilvane design document.");
    }
    const auto format = in.find("format");
    if (format == in.end() || *format != "quilvane-design") {
        return refuse("The file " + file + " is not a Quilvane design document.");
    }
    const auto version = in.find("version");
    if (version == in.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        return refuse(Damaged(file, "it has no version number"));
    }
    if (version->get<std::int64_t>() > kDesignDocumentVersion) {
        return refuse("The design document " + file + " was made by a newer Quilvane (document version " +
                      std::to_string(version->get<std::int64_t>()) + "); this one reads version " +
                      std::to_string(kDesignDocumentVersion) + ".");
    }
    DesignDocument document;
    if (const auto set = in.find("colour_set"); set != in.end()) {
        if (!set->is_string()) {
            return refuse(Damaged(file, "\"colour_set\" is not text"));
        }
        document.colours.setName = set->get<std::string>();
    }
    if (const auto distance = in.find("distance"); distance != in.end()) {
        if (*distance == "perceptual") {
            document.colours.distance = MatchDistance::Perceptual;
        } else if (*distance != "rgb") {
            return refuse(Damaged(file, "\"distance\" is neither \"rgb\" nor \"perceptual\""));
        }
    }
    const auto colours = in.find("colours");
    if (colours == in.end()) {
        return refuse(Damaged(file, "it holds no \"colours\""));
    }
    if (std::string problem = ReadColours(*colours, document); !problem.empty()) {
        return refuse(Damaged(file, problem));
    }
    const auto cells = in.find("cells");
    if (cells == in.end()) {
        return refuse(Damaged(file, "it holds no \"cells\""));
    }
    if (std::string problem = ReadCells(*cells, document); !problem.empty()) {
        return refuse(Damaged(file, problem));
    }
    return {std::move(document), {}};
}

DesignDocumentRead LoadDesignDocument(const std::filesystem::path& file, LinkRule links) {
    const std::string name = file.string();
    if (links == LinkRule::Refuse) {
        if (const TargetCheck check = CheckOutputTarget(file, LinkRule::Refuse);
            check.fault && check.fault->kind == WriteFault::Kind::Link) {
            return {std::nullopt, "The design document " + name + " is a symbolic link; it is not followed."};
        }
    }
    const SmallFileRead read = ReadSmallFile(file, kLargestDesignDocument);
    switch (read.outcome) {
    case SmallFileRead::Outcome::CannotRead:
        return {std::nullopt,
                "The design document " + name + " cannot be read: " + std::strerror(read.err) + "."};
    case SmallFileRead::Outcome::NotRegular:
        return {std::nullopt, "The design document " + name + " is not a regular file."};
    case SmallFileRead::Outcome::TooLarge:
        return {std::nullopt, "The file " + name + " is far too large to be a design document."};
    case SmallFileRead::Outcome::Read:
        break;
    }
    return DecodeDesignDocument(read.bytes, name);
}

DesignSaveResult SaveDesignDocument(const std::filesystem::path& file, const DesignDocument& document,
                                    const std::function<bool()>& mayReplace) {
    const TargetCheck check = CheckOutputTarget(file, LinkRule::Follow);
    if (check.fault) {
        return {false, WriteFaultMessage(file.string(), *check.fault)};
    }
    // A design, in either form, is replaced without asking; any other file only when agreed.
    if (check.target->exists && !LoadDesignDocument(check.target->file).document &&
        !LoadDesignFile(check.target->file).design && (!mayReplace || !mayReplace())) {
        return {false, {}};
    }
    const std::optional<WriteFault> fault =
        WriteWholeFile(file, LinkRule::Follow, EncodeDesignDocument(document));
    return fault ? DesignSaveResult{false, WriteFaultMessage(file.string(), *fault)}
                 : DesignSaveResult{true, {}};
}

} // namespace quilvane
