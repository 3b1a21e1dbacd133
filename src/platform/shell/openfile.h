#pragma once
// Opens a file in the application the desktop associates with it (an
// exported table in the spreadsheet program, say). A host or a test may put
// its own handler in place.

#include <QString>

#include <functional>

namespace Shell {

using OpenFileHandler = std::function<bool(const QString& path)>;

// Returns whether the file could be handed over.
bool OpenFile(const QString& path);

// Replaces the handler (an empty one puts the desktop's back); returns the
// previous handler.
OpenFileHandler SetOpenFileHandler(OpenFileHandler handler);

} // namespace Shell
