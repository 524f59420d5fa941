#pragma once

#include <memory>

#include "app/module1.hpp"

namespace quilvane {

class frmMain;

// Owns the shared state and the main window, and wires the windows together.
class QuilvaneApp {
public:
    QuilvaneApp();
    ~QuilvaneApp();

    [[nodiscard]] Module1& Shared() { return module_; }
    [[nodiscard]] frmMain& MainWindow() { return *main_; }
    void Show();

private:
    Module1 module_;
    std::unique_ptr<frmMain> main_;
};

} // namespace quilvane
