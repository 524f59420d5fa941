#include "design_view/render_template.hpp"

namespace quilvane {

void RenderTemplate(const Module1& module, const SettingsSource& settings, QPointer<frmTemplate>& window,
                    const std::function<void(frmTemplate&)>& created) {
    if (!module.Design || !module.CurrentPalette || *module.CurrentPalette < 1 ||
        *module.CurrentPalette > kPaletteCount) {
        return;
    }
    if (!window) {
        window = new frmTemplate();
        // The window and `window` live no longer than the application that owns module and settings.
        window->SetRenderTemplate([&module, settings, &window] { RenderTemplate(module, settings, window); });
        if (created) {
            created(*window);
        }
    }
    const TemplateInput input{*module.Design,         *module.CurrentPalette,
                              module.Palettes,        ReadTemplateSettings(settings()),
                              window->ColourStates(), window->Layout()};
    window->Present(LayOutTemplate(input));
}

} // namespace quilvane
