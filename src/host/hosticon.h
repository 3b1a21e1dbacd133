#pragma once
// The host's window icon, drawn rather than shipped as a file: a blue tile
// with a white "К" under a rotor disc line.

#include <QIcon>

namespace host {

QIcon HostIcon();

} // namespace host
