#pragma once
// Window and panel sizes kept per window in the module settings file: read
// when a window is shown, written when it closes, reset to the scaled
// defaults by the layout-reset commands.

#include "layoutdefaults.h"

#include <QString>

class TForm;
class TIniFile;

namespace korvel {

// The scale this desktop needs for the designed sizes: how much wider the
// desktop's interface font sets the windows' texts than the font the sizes
// were drawn for, to the nearest 0.05 and never below 1.
float DesktopScale();
// "SCALE" of section "MAIN" as the user wrote it, else the desktop's scale;
// in single precision. A factor outside 0.5 to 4 (or not a number) counts
// as 1. The module never writes it.
float ReadScale(const QString& iniFileName);

// Sets the window's and its panels' sizes from the settings, the scaled
// defaults for keys not stored.
void RestoreLayout(TForm& form, const LayoutSection& section, const QString& iniFileName,
                   float scale);
// Writes the current sizes, unscaled.
void StoreLayout(const TForm& form, const LayoutSection& section, const QString& iniFileName);
// Sets the window's and its panels' sizes to the scaled defaults on screen.
void ApplyDefaultLayout(TForm& form, const LayoutSection& section, float scale);
// Writes the scaled defaults of a section.
void WriteDefaultLayout(TIniFile& settings, const LayoutSection& section, float scale);

} // namespace korvel
