#pragma once

#include <functional>

#include <QPointer>

#include "design_view/template_window.hpp"
#include "state/main_window_settings.hpp"
#include "state/module1.hpp"

namespace quilvane {

// What the main window's settings are at the moment of a layout.
using SettingsSource = std::function<MainWindowSettings()>;

// Lays out the current design (Design, CurrentPalette, Palettes; or Design in OwnColours) with the main
// window's settings as they stand (read from `settings` at every layout), and shows the Design View in
// `window`, making a new one when it holds none (a closed window deletes itself). `created` runs once on each
// new window before its first layout, the place to connect its buttons. Does nothing while there is no
// design, or neither colours of a set nor a palette 1..16 to draw it with. Edits made in the window go to
// module.Design.
void RenderTemplate(Module1& module, const SettingsSource& settings, QPointer<frmTemplate>& window,
                    const std::function<void(frmTemplate&)>& created = {});

} // namespace quilvane
