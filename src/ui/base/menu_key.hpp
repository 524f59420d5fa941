#pragma once

class QWidget;

namespace quilvane {

// Shift+F10 anywhere in `window` opens the context menu the Menu key opens, for keyboards without
// that key: at the widget with the focus, as if the Menu key had been pressed there.
void AddMenuKey(QWidget& window);

} // namespace quilvane
