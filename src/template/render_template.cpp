/*
 * Shows the current design in the Design View, making the window first when the pointer is empty.
 * The new window gets a callback that runs this function again, so it can ask for a fresh layout
 * itself. That callback refers to module, main and window by reference.
 */
#include "template/render_template.hpp"

#include "main_window/main_window.hpp"

namespace quilvane {

void RenderTemplate(const Module1& module, const frmMain& main, QPointer<frmTemplate>& window,
                    const std::function<void(frmTemplate&)>& created) {
    if (!module.Design || !module.CurrentPalette || *module.CurrentPalette < 1 ||
        *module.CurrentPalette > kPaletteCount) {
        return;
    }
    if (!window) {
        window = new frmTemplate();
        // The window and `window` live no longer than the application that owns module and main.
        window->SetRenderTemplate([&module, &main, &window] { RenderTemplate(module, main, window); });
        if (created) {
            created(*window);
        }
    }
    // The colour states and previous layout come from the window, so they carry over into the new
    // layout.
    const TemplateInput input{*module.Design,         *module.CurrentPalette,
                              module.Palettes,        ReadTemplateSettings(main.Settings()),
                              window->ColourStates(), window->Layout()};
    window->Present(LayOutTemplate(input));
}

} // namespace quilvane
