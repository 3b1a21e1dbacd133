#pragma once
// Small services of the operating system the windows use.

namespace Shell {

// The system bell.
void Beep();
// Blocks the calling thread for ms milliseconds (no events are processed).
void Sleep(int ms);

} // namespace Shell
