#include "design_view/render_template.hpp"

#include <algorithm>

namespace quilvane {

namespace {
bool HasOwnColours(const Module1& module) {
    return module.OwnColours && !module.OwnColours->colours.empty();
}

bool HasPalette(const Module1& module) {
    return module.CurrentPalette && *module.CurrentPalette >= 1 && *module.CurrentPalette <= kPaletteCount;
}

// The layout of the module's design as the window stands, with these settings and colours switched
// on: in the colours of a set, which stand as palette 1 of a table of their own, or in its palette's.
TemplateLayout LayOutDesign(const Module1& module, const TemplateSettings& settings,
                            const std::array<bool, kColoursPerPalette>& checked, const frmTemplate& window) {
    if (HasOwnColours(module)) {
        const PaletteTable table = OwnPaletteTable(*module.OwnColours);
        TemplateInput input{*module.Design, 1, table, settings, checked, window.Layout()};
        input.names = OwnPaletteNames(*module.OwnColours);
        input.paletteTitle = module.OwnColours->setName;
        input.colourCount = std::min(static_cast<int>(module.OwnColours->colours.size()), kColoursPerPalette);
        return LayOutTemplate(input);
    }
    const TemplateInput input{*module.Design, *module.CurrentPalette, module.Palettes, settings,
                              checked,        window.Layout()};
    return LayOutTemplate(input);
}
} // namespace

void RenderTemplate(Module1& module, const SettingsSource& settings, QPointer<frmTemplate>& window,
                    const std::function<void(frmTemplate&)>& created) {
    if (!module.Design || (!HasOwnColours(module) && !HasPalette(module))) {
        return;
    }
    if (!window) {
        window = new frmTemplate();
        // The window and `window` live no longer than the application that owns module and settings.
        window->SetRenderTemplate([&module, settings, &window] { RenderTemplate(module, settings, window); });
        if (created) {
            created(*window);
        }
        window->SetDesignAccess([&module] { return module.Design ? &*module.Design : nullptr; });
    }
    const TemplateSettings laidOut = ReadTemplateSettings(settings());
    const std::array<bool, kColoursPerPalette> checked = window->ColourStates();
    window->Present(LayOutDesign(module, laidOut, checked, *window));
    // An edit shows in the style and with the colours of the chart it is made on; what the main
    // window's settings or the check boxes say now waits for the next layout.
    frmTemplate* shown = window;
    shown->SetLayOutEdits([&module, laidOut, checked, shown] {
        if (module.Design && (HasOwnColours(module) || HasPalette(module))) {
            shown->ShowEditedCells(LayOutDesign(module, laidOut, checked, *shown));
        }
    });
}

} // namespace quilvane
