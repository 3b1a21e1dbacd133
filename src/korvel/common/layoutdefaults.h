#pragma once
// Default sizes of every window's layout, as stored in the module settings
// file: one section per window, keys in the order a reset writes them. The
// key names (including "Heidht") are part of the file format.

#include <QString>

#include <span>

namespace korvel {

struct LayoutKey {
  const char* key;   // settings key, e.g. "PanBottom_Heidht"
  int defaultPixels; // before scaling
};

struct LayoutSection {
  const char* tag;     // the window's tag (Hint)
  const char* section; // settings section (differs from the tag for one window)
  std::span<const LayoutKey> keys;
};

// Every window's section, in the order the resets walk them.
std::span<const LayoutSection> layoutSections();

// The section of the window with this tag, or nullptr.
const LayoutSection* findLayoutSection(const QString& tag);

// The scaled default: the product in floating point, truncated toward zero.
int scaledDefault(int pixels, float scale);

// The component whose size a key stores ("PanBottom" for "PanBottom_Heidht",
// empty for the window's own "Width"/"Heidht") and whether it is a width.
struct LayoutTarget {
  QString component;
  bool isWidth;
};
LayoutTarget layoutTarget(const char* key);

} // namespace korvel
