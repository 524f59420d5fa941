/*
 * Builds the shopping list from the colours a chart has counted, adding up the totals as it goes,
 * and turns rows of fields into text. The two text formats differ in how they treat awkward
 * characters: CsvRecord keeps them by quoting the field, whereas TabSeparatedLine replaces them.
 */
#include "chart/shopping_list.hpp"

#include <algorithm>

namespace quilvane {

ShoppingList MakeShoppingList(const ChartDocument& document, const PackRule& rule) {
    ShoppingList list;
    // As the chart's key: a set's colours have names even where the one used here has none.
    list.named = HasColourNames(document);
    for (const ColourCount& count : document.counts.used) {
        ShoppingItem item;
        item.number = count.colour;
        // Colour numbers start at 1 and index the legend directly, but the names are stored from
        // 0, hence the - 1 below.
        item.colour = document.layout.legend[static_cast<std::size_t>(count.colour)].background;
        item.name = document.colourNames[static_cast<std::size_t>(count.colour - 1)];
        item.cells = count.cells;
        item.packs = PacksFor(count.cells, rule);
        list.totalCells += item.cells;
        list.totalPacks += item.packs;
        // The item is moved from here, so the totals must be taken before this.
        list.items.push_back(std::move(item));
    }
    return list;
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        const std::string& field = fields[i];
        // The emptiness test guards front() and back(); an empty field is written as nothing
        // between its commas. As an example, 5" peg becomes "5"" peg".
        const bool quoted = field.find_first_of(",\"\r\n") != std::string::npos ||
                            (!field.empty() && (field.front() == ' ' || field.back() == ' '));
        if (!quoted) {
            line += field;
            continue;
        }
        line += '"';
        for (const char ch : field) {
            if (ch == '"') {
                line += '"';
            }
            line += ch;
        }
        line += '"';
    }
    line += "\r\n";
    return line;
}

std::string TabSeparatedLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        std::string field = fields[i];
        // Each character is replaced singly, so a CR LF inside a field becomes two spaces.
        std::replace_if(
            field.begin(), field.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
        line += field;
    }
    line += '\n';
    return line;
}

} // namespace quilvane
