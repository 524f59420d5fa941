#pragma once

#include <cstdint>
#include <stdexcept>

namespace quilvane {

// Raised by a file, colour, font or print dialog that returned 0 while CancelError is set.
// code() is the platform routine's result, which is 0 on this path.
class DialogCancelled : public std::runtime_error {
public:
    explicit DialogCancelled(std::int32_t code)
        : std::runtime_error("The dialog was cancelled"), code_(code) {}
    [[nodiscard]] std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

// Raised before any dialog is shown when a property cannot be handed to the platform.
class InvalidDialogArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace quilvane
