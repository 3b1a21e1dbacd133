#pragma once
// The user's known folders, from the XDG user directories. Looked up at
// every call: the folders follow HOME and user-dirs.dirs as they are now.

#include <QString>

namespace Shell {

// The user's documents ("Personal") folder.
QString PersonalFolder();
QString DesktopFolder();

} // namespace Shell
