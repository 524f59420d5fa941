#pragma once

#include <functional>

#include <QPointer>

#include "app/module1.hpp"
#include "template/template_window.hpp"

namespace quilvane {

class frmMain;

// Lays out the current design (Design, CurrentPalette, Palettes) with the main window's settings as
// they stand, and shows the Design View in `window`, making a new one when it holds none (a closed
// window deletes itself). `created` runs once on each new window before its first layout, the place to
// connect its buttons. Does nothing while there is no design or its palette is not 1..16.
void RenderTemplate(const Module1& module, const frmMain& main, QPointer<frmTemplate>& window,
                    const std::function<void(frmTemplate&)>& created = {});

} // namespace quilvane
