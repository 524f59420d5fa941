#include "app/quilvane_app.hpp"

#include <QPushButton>

#include "app/user_message.hpp"
#include "main_window/main_window.hpp"
#include "template/design_file.hpp"
#include "template/render_template.hpp"
#include "template/template_window.hpp"

namespace quilvane {

QuilvaneApp::QuilvaneApp() : main_(std::make_unique<frmMain>(module_)) {
    main_->SetRenderTemplate([this] { RenderTemplate(); });
}

QuilvaneApp::~QuilvaneApp() {
    // The Design View has no parent (it outlives a closed main window) but refers to our state.
    delete template_.data();
}

frmTemplate* QuilvaneApp::TemplateWindow() const {
    return template_.data();
}

void QuilvaneApp::Show() {
    main_->show();
}

void QuilvaneApp::RenderTemplate() {
    // Closing the Design View destroys it, so every new window gets its buttons connected afresh.
    quilvane::RenderTemplate(module_, *main_, template_, [this](frmTemplate& window) {
        QObject::connect(window.cmdSave(), &QPushButton::clicked, &window, [this] { SaveDesign(); });
        QObject::connect(window.cmdLoad(), &QPushButton::clicked, &window, [this] { LoadDesign(); });
    });
}

void QuilvaneApp::SaveDesign() {
    if (!module_.Design || !module_.CurrentPalette) {
        return;
    }
    const DesignSaveResult result = SaveDesignFile(*module_.Design, *module_.CurrentPalette);
    if (!result.saved) {
        ShowUserMessage(template_.data(), QStringLiteral("Design not saved"),
                        QString::fromStdString(result.error));
    }
}

void QuilvaneApp::LoadDesign() {
    const DesignLoadResult result = LoadDesignFile();
    if (!result.design) {
        // Nothing changes: the design, its palette and the window stay as they were.
        ShowUserMessage(template_.data(), QStringLiteral("Design not loaded"),
                        QString::fromStdString(result.error));
        return;
    }
    module_.CurrentPalette = result.design->CurrentPalette;
    module_.Design = result.design->Design;
    RenderTemplate();
}

} // namespace quilvane
