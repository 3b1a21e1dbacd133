#pragma once
// The module's application object. Until the host's first call the module
// uses an object of its own; the first exported call that brings the host's
// application makes that one current for the rest of the process, and
// unloading the module puts the module's own back.

class TApplication;

namespace korvel {

// The application the module's windows and services use.
TApplication* Application();

// The module's own application while the host's is in use, else nullptr.
TApplication* SavedApplication();

// The first call with a host application keeps the module's own in
// SavedApplication() and makes the host's current; later calls change nothing.
void SwapApplication(TApplication* host);

// Puts the module's own application back (library unload).
void RestoreApplication();

} // namespace korvel
