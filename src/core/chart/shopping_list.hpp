#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_document.hpp"
#include "chart/shopping.hpp"
#include "colour/color.hpp"

namespace quilvane {

// One colour of a chart as a crafter buys it.
struct ShoppingItem {
    int number = 0; // 1..15
    Color colour;
    std::string name; // empty for a built-in palette's colour
    int cells = 0;
    std::int64_t packs = 0;
};

// The chart's switched-on colours, by number, with the packs to buy for each under one rule.
struct ShoppingList {
    std::vector<ShoppingItem> items;
    bool named = false; // some colour of the chart has a name (the colours of a set)
    int totalCells = 0;
    std::int64_t totalPacks = 0;
};

// The list of the colours the chart counts (document.counts), their colours and names as the chart's
// key gives them, and their packs as PacksFor reckons them.
[[nodiscard]] ShoppingList MakeShoppingList(const ChartDocument& document, const PackRule& rule);

// One record of comma-separated values, ended by CR LF: a field holding a comma, a double quote, a
// line break or a space at either end is put in double quotes, its double quotes doubled.
[[nodiscard]] std::string CsvRecord(const std::vector<std::string>& fields);

// One line of tab-separated fields, ended by a line feed; a tab or line break inside a field becomes
// a space, so the columns stay where they are.
[[nodiscard]] std::string TabSeparatedLine(const std::vector<std::string>& fields);

} // namespace quilvane
