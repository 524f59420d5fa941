#pragma once

#include <string>

namespace quilvane {

// The main window's settings as they stand in its controls, read afresh at every template layout.
// Texts are UTF-8; check states are 0 unchecked, 1 checked, 2 greyed.
struct MainWindowSettings {
    std::string cellSide = "12";
    std::string cellFontSize = "7";
    std::string cellBetween = "2";
    std::string red = "30";
    std::string green = "30";
    std::string blue = "30";
    int numbers = 1;
    int printerFriendly = 0;
};

} // namespace quilvane
