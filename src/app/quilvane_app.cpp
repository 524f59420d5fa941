#include "app/quilvane_app.hpp"

#include "main_window/main_window.hpp"
#include "template/render_template.hpp"

namespace quilvane {

QuilvaneApp::QuilvaneApp() : main_(std::make_unique<frmMain>(module_)) {
    main_->SetRenderTemplate([this] { RenderTemplate(); });
}

QuilvaneApp::~QuilvaneApp() {
    // The Design View has no parent (it outlives a closed main window) but refers to our state.
    delete template_.data();
}

frmTemplate* QuilvaneApp::TemplateWindow() const { return template_.data(); }

void QuilvaneApp::Show() {
    main_->show();
}

void QuilvaneApp::RenderTemplate() { quilvane::RenderTemplate(module_, *main_, template_); }

} // namespace quilvane
