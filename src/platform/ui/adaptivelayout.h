#pragma once
// A layout whose arrangement, and so the height it needs, follows the width
// it is given (fields beside their captions or below them, buttons in a row
// or in a block). Parents that ask for a height for a width (box layouts,
// resizable scroll areas) get it; parents that only read minimum sizes
// (splitters) get the smallest width and the height that the current width
// needs, renewed whenever a new width changes it. So a scroll area around
// either kind scrolls when its contents do not fit, rather than cutting them.

#include <QLayout>

class TAdaptiveLayout : public QLayout {
public:
  using QLayout::QLayout;

  bool hasHeightForWidth() const override { return true; }
  QSize minimumSize() const override;

protected:
  // The narrowest width any arrangement needs, margins included.
  virtual int SmallestWidth() const = 0;
  // Called by setGeometry with the width laid out.
  void WidthLaidOut(int width);

private:
  int width_ = -1; // last laid out; -1 before the first layout
};
