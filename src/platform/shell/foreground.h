#pragma once
// The title of the window in the foreground, as the windows ask for it when
// they lose the focus. A test installs its own answer, since which window
// has the focus is not dependable without a real display.

#include <QString>

#include <functional>

namespace Shell {

using ForegroundTitleProvider = std::function<QString()>;

// The title of the application's active window; empty while another
// application is in the foreground.
QString ForegroundWindowTitle();

// Replaces the lookup (an empty provider puts the default back); returns the
// previous provider.
ForegroundTitleProvider SetForegroundTitleProvider(ForegroundTitleProvider provider);

} // namespace Shell
