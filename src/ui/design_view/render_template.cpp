#include "design_view/render_template.hpp"

#include <algorithm>

namespace quilvane {

void RenderTemplate(const Module1& module, const SettingsSource& settings, QPointer<frmTemplate>& window,
                    const std::function<void(frmTemplate&)>& created) {
    const bool own = module.OwnColours && !module.OwnColours->colours.empty();
    const bool builtIn =
        module.CurrentPalette && *module.CurrentPalette >= 1 && *module.CurrentPalette <= kPaletteCount;
    if (!module.Design || (!own && !builtIn)) {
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
    if (own) {
        // The set's colours stand as palette 1 of a table of their own.
        const PaletteTable table = OwnPaletteTable(*module.OwnColours);
        TemplateInput input{
            *module.Design,  1, table, ReadTemplateSettings(settings()), window->ColourStates(),
            window->Layout()};
        input.names = OwnPaletteNames(*module.OwnColours);
        input.paletteTitle = module.OwnColours->setName;
        input.colourCount = std::min(static_cast<int>(module.OwnColours->colours.size()), kColoursPerPalette);
        window->Present(LayOutTemplate(input));
        return;
    }
    const TemplateInput input{*module.Design,         *module.CurrentPalette,
                              module.Palettes,        ReadTemplateSettings(settings()),
                              window->ColourStates(), window->Layout()};
    window->Present(LayOutTemplate(input));
}

} // namespace quilvane
