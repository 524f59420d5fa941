#pragma once

#include <memory>

#include <QPointer>

#include "app/module1.hpp"

namespace quilvane {

class frmMain;
class frmTemplate;

// Owns the shared state and the main window, and wires the windows together.
class QuilvaneApp {
public:
    QuilvaneApp();
    ~QuilvaneApp();

    [[nodiscard]] Module1& Shared() { return module_; }
    [[nodiscard]] frmMain& MainWindow() { return *main_; }
    // The Design View while it is open; null before the first design is chosen and after it is closed.
    [[nodiscard]] frmTemplate* TemplateWindow() const;
    void Show();

    // Lays out and shows the Design View for the current design.
    void RenderTemplate();

    // The Design View's hidden buttons: write the current design to the design file, read it back.
    void SaveDesign();
    void LoadDesign();

private:
    Module1 module_;
    std::unique_ptr<frmMain> main_;
    QPointer<frmTemplate> template_;
};

} // namespace quilvane
