#include "app/quilvane_app.hpp"

#include "main_window/main_window.hpp"

namespace quilvane {

QuilvaneApp::QuilvaneApp() : main_(std::make_unique<frmMain>(module_)) {}

QuilvaneApp::~QuilvaneApp() = default;

void QuilvaneApp::Show() {
    main_->show();
}

} // namespace quilvane
