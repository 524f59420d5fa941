/*
 * Writes a design with its colours as one line of JSON, reads it back, and does both for files.
 * Decoding runs through size, nesting, JSON syntax, format and version before it looks at the
 * fields, and the first problem ends it with a single translated message and no document. Colours
 * must be read before cells, because a cell is checked against the number of colours. Loading adds
 * checks on the file itself and then decodes its bytes; saving tries to load whatever is at the
 * target, to tell whether it may be replaced without asking.
 */
#include "design/design_document.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <nlohmann/json.hpp>

#include "files/small_file.hpp"
#include "files/whole_file.hpp"
#include "text/translated.hpp"

namespace quilvane {

namespace {
using Json = nlohmann::ordered_json;

// The deepest nesting a document has is three (the document, "cells", a row); a little more leaves
// room for fields of later versions, and stops a hostile file from nesting a million arrays deep.
constexpr int kDeepestNesting = 8;

// Shared by the decoder, for text handed to it directly, and the loader, whose reading stops at
// the same limit.
std::string TooLarge(const std::string& file) {
    return WithArgs(
        Translated("quilvane::DesignDocument", "The file %1 is far too large to be a design document."),
        {file});
}

std::string NotADocument(const std::string& file) {
    return WithArgs(Translated("quilvane::DesignDocument", "The file %1 is not a Quilvane design document."),
                    {file});
}

// `what` is a clause already translated, such as "it is not complete JSON", and is set into the
// sentence after the colon.
std::string Damaged(std::string_view file, const std::string& what) {
    return WithArgs(Translated("quilvane::DesignDocument", "The design document %1 is damaged: %2."),
                    {file, what});
}

// How deep arrays and objects nest, counted outside strings; stops at the first place past `limit`.
bool NestsDeeperThan(std::string_view text, int limit) {
    // Works on the raw text, so it can run before any parsing. For [[1],[2]] the depth goes 1, 2,
    // 1, 2, 1, 0, so a limit of 2 passes it and a limit of 1 stops at the second bracket.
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
    // A number written as 3.0 is a floating-point value in JSON and is refused, as are text and
    // booleans.
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    // Compared in 64 bits and narrowed only once in range; narrowed first, 4294967297 would
    // typically pass as 1.
    const auto n = value.get<std::int64_t>();
    if (n < lo || n > hi) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

// Reads the colours into `document`; the problem when they are not right.
std::string ReadColours(const Json& colours, DesignDocument& document) {
    // Returns an empty string on success. Colours are added as they are read, so after a problem
    // `document` is half filled and has to be dropped, as DecodeDesignDocument does.
    if (!colours.is_array() || colours.empty() || colours.size() > kColoursPerPalette) {
        return Translated("quilvane::DesignDocument", "\"colours\" must be a list of 1 to 15 colours");
    }
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const Json& entry = colours[k];
        const std::string which = std::to_string(k + 1);
        if (!entry.is_object()) {
            return WithArgs(Translated("quilvane::DesignDocument", "colour %1 is not an object"), {which});
        }
        const auto number = entry.find("number");
        // "number" may be left out, but when present it must match the place in the list: the
        // third colour carries 3. A value that is no integer in range gives an empty optional,
        // which is unequal to any number and refused as well.
        if (number != entry.end() && IntegerIn(*number, 1, kColoursPerPalette) != static_cast<int>(k + 1)) {
            return WithArgs(Translated("quilvane::DesignDocument", "colour %1 carries another number"),
                            {which});
        }
        const auto rgb = entry.find("rgb");
        if (rgb == entry.end() || !rgb->is_array() || rgb->size() != 3) {
            return WithArgs(Translated("quilvane::DesignDocument", "colour %1 needs \"rgb\", three channels"),
                            {which});
        }
        std::array<int, 3> channel{};
        for (std::size_t c = 0; c < 3; ++c) {
            const std::optional<int> v = IntegerIn((*rgb)[c], 0, 255);
            if (!v) {
                return WithArgs(
                    Translated("quilvane::DesignDocument", "colour %1 has a channel outside 0..255"),
                    {which});
            }
            channel[c] = *v;
        }
        // The name stays empty when the document gives none.
        NamedColour named{RGB(channel[0], channel[1], channel[2]), {}};
        if (const auto name = entry.find("name"); name != entry.end()) {
            if (!name->is_string()) {
                return WithArgs(
                    Translated("quilvane::DesignDocument", "colour %1 has a name that is not text"), {which});
            }
            named.name = name->get<std::string>();
        }
        // A colour without "on" counts as switched on.
        bool on = true;
        if (const auto state = entry.find("on"); state != entry.end()) {
            if (!state->is_boolean()) {
                return WithArgs(Translated("quilvane::DesignDocument",
                                           "colour %1 has \"on\" that is neither true nor false"),
                                {which});
            }
            on = state->get<bool>();
        }
        // Colour and switch are stored at the same place k, which the size check above keeps below
        // 15.
        document.colours.colours.push_back(std::move(named));
        document.on[k] = on;
    }
    return {};
}

// Needs the colours already in `document`: their count is the highest number a cell may hold.
std::string ReadCells(const Json& cells, DesignDocument& document) {
    const auto count = static_cast<int>(document.colours.colours.size());
    if (!cells.is_array() || cells.size() != kGridSide) {
        return Translated("quilvane::DesignDocument", "\"cells\" must be 32 rows");
    }
    for (int r = 1; r <= kGridSide; ++r) {
        const Json& row = cells[static_cast<std::size_t>(r - 1)];
        if (!row.is_array() || row.size() != kGridSide) {
            return WithArgs(
                Translated("quilvane::DesignDocument", "row %1 of \"cells\" is not 32 colour numbers"),
                {std::to_string(r)});
        }
        for (int c = 1; c <= kGridSide; ++c) {
            // Keeps each cell pointing at a colour that exists: with 4 colours, both 0 and 5 are
            // refused.
            const std::optional<int> number = IntegerIn(row[static_cast<std::size_t>(c - 1)], 1, count);
            if (!number) {
                return WithArgs(Translated("quilvane::DesignDocument",
                                           "row %1, column %2 is not a colour number from 1 to %3"),
                                {std::to_string(r), std::to_string(c), std::to_string(count)});
            }
            document.design.Set(r, c, *number);
        }
    }
    return {};
}
} // namespace

bool HasDesignDocumentName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can have for bytes outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == kDesignDocumentExtension;
}

// Json is the ordered kind, so fields are written in the order they are set here and "format"
// comes first. The default kind would sort them by name.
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
        // Numbers are written from 1, as ReadColours expects them. A switch list shorter than the
        // colours counts as off for the rest.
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
        return refuse(TooLarge(file));
    }
    if (NestsDeeperThan(text, kDeepestNesting)) {
        return refuse(Damaged(
            file, Translated("quilvane::DesignDocument", "its lists nest far deeper than a design's")));
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // which is tested next.
    Json in = Json::parse(text.begin(), text.end(), nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        // Text that starts with a brace but does not parse, such as a document cut short, is
        // called damaged; anything else, even a valid JSON list, is called no design document.
        return refuse(text.substr(0, 1) == "{"
                          ? Damaged(file, Translated("quilvane::DesignDocument", "it is not complete JSON"))
                          : NotADocument(file));
    }
    const auto format = in.find("format");
    // Comparing with a value of another type, such as a number, is simply unequal and does not
    // throw.
    if (format == in.end() || *format != "quilvane-design") {
        return refuse(NotADocument(file));
    }
    const auto version = in.find("version");
    if (version == in.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        return refuse(Damaged(file, Translated("quilvane::DesignDocument", "it has no version number")));
    }
    // Tested before any field is read, so a newer document gets this message and not a complaint
    // about a field this version does not know.
    if (version->get<std::int64_t>() > kDesignDocumentVersion) {
        return refuse(WithArgs(
            Translated("quilvane::DesignDocument", "The design document %1 was made by a newer Quilvane "
                                                   "(document version %2); this one reads version %3."),
            {file, std::to_string(version->get<std::int64_t>()), std::to_string(kDesignDocumentVersion)}));
    }
    DesignDocument document;
    // "colour_set" and "distance" may be missing; the document then keeps the values it was
    // created with. When present they must be right.
    if (const auto set = in.find("colour_set"); set != in.end()) {
        if (!set->is_string()) {
            return refuse(
                Damaged(file, Translated("quilvane::DesignDocument", "\"colour_set\" is not text")));
        }
        document.colours.setName = set->get<std::string>();
    }
    if (const auto distance = in.find("distance"); distance != in.end()) {
        if (*distance == "perceptual") {
            document.colours.distance = MatchDistance::Perceptual;
        } else if (*distance != "rgb") {
            return refuse(Damaged(file, Translated("quilvane::DesignDocument",
                                                   "\"distance\" is neither \"rgb\" nor \"perceptual\"")));
        }
    }
    const auto colours = in.find("colours");
    if (colours == in.end()) {
        return refuse(Damaged(file, Translated("quilvane::DesignDocument", "it holds no \"colours\"")));
    }
    // The problem comes back as a clause without the file name, which Damaged adds.
    if (std::string problem = ReadColours(*colours, document); !problem.empty()) {
        return refuse(Damaged(file, problem));
    }
    const auto cells = in.find("cells");
    if (cells == in.end()) {
        return refuse(Damaged(file, Translated("quilvane::DesignDocument", "it holds no \"cells\"")));
    }
    if (std::string problem = ReadCells(*cells, document); !problem.empty()) {
        return refuse(Damaged(file, problem));
    }
    return {std::move(document), {}};
}

DesignDocumentRead LoadDesignDocument(const std::filesystem::path& file, LinkRule links) {
    const std::string name = file.string();
    if (links == LinkRule::Refuse) {
        // Only the link fault is reported here. Any other fault the check finds is passed over,
        // and reading the file below gives its own message.
        if (const TargetCheck check = CheckOutputTarget(file, LinkRule::Refuse);
            check.fault && check.fault->kind == WriteFault::Kind::Link) {
            return {std::nullopt,
                    WithArgs(Translated("quilvane::DesignDocument",
                                        "The design document %1 is a symbolic link; it is not followed."),
                             {name})};
        }
    }
    const SmallFileRead read = ReadSmallFile(file, kLargestDesignDocument);
    // Each failed outcome returns its own message, so the bytes are decoded only after a complete
    // read.
    switch (read.outcome) {
    case SmallFileRead::Outcome::CannotRead:
        return {std::nullopt,
                WithArgs(Translated("quilvane::DesignDocument", "The design document %1 cannot be read: %2."),
                         {name, std::strerror(read.err)})};
    case SmallFileRead::Outcome::NotRegular:
        return {std::nullopt, WithArgs(Translated("quilvane::DesignDocument",
                                                  "The design document %1 is not a regular file."),
                                       {name})};
    case SmallFileRead::Outcome::TooLarge:
        return {std::nullopt, TooLarge(name)};
    case SmallFileRead::Outcome::Read:
        break;
    }
    return DecodeDesignDocument(read.bytes, name);
}

// A refusal by the user and a failure both return false; the message tells them apart, being empty
// when the user declined.
DesignSaveResult SaveDesignDocument(const std::filesystem::path& file, const DesignDocument& document,
                                    const std::function<bool()>& mayReplace) {
    const TargetCheck check = CheckOutputTarget(file, LinkRule::Follow);
    // The target is looked at only after this test, since the lines below use it without checking
    // that it is there.
    if (check.fault) {
        return {false, WriteFaultMessage(file.string(), *check.fault)};
    }
    // A design, in either form, is replaced without asking; any other file only when agreed.
    if (check.target->exists && !LoadDesignDocument(check.target->file).document &&
        !LoadDesignFile(check.target->file).design && (!mayReplace || !mayReplace())) {
        // Reached when the target exists, loads as neither form of design, and `mayReplace` is
        // missing or says no. The question comes last in the condition, so it is not asked for a
        // new file or an existing design.
        return {false, {}};
    }
    // The document is encoded in full before the write begins.
    const std::optional<WriteFault> fault =
        WriteWholeFile(file, LinkRule::Follow, EncodeDesignDocument(document));
    return fault ? DesignSaveResult{false, WriteFaultMessage(file.string(), *fault)}
                 : DesignSaveResult{true, {}};
}

} // namespace quilvane
