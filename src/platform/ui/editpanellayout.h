#pragma once
// The edit panel of a window: its fields, and the window's buttons in one
// row below them when the panel is tall enough (as designed), else beside
// them, in as few columns as the panel's height allows, so that a panel one
// or two fields high still shows every button. Only when the panel is too
// small for any arrangement (the user made the window smaller than its
// contents) does it keep the designed one and rely on its scroll area.
//
// Without fields it is a panel of buttons only: a row when the panel is
// wide enough, else a block of as few columns as its height allows.

#include "ui/adaptivelayout.h"

#include <vector>

class TEditPanelLayout : public TAdaptiveLayout {
public:
  explicit TEditPanelLayout(QWidget* parent = nullptr);
  ~TEditPanelLayout() override;

  // The fields: one widget (a group with its own layout).
  void SetFields(QWidget* fields);
  // Buttons in their order (row by row where they stand in several rows).
  void AddButton(QWidget* button);

  // How the last geometry placed the buttons: 0 in a row below the fields,
  // else the number of rows beside them.
  int ButtonRowsBeside() const { return beside_; }

  // QLayout
  void addItem(QLayoutItem* item) override; // a button
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  Qt::Orientations expandingDirections() const override;
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

protected:
  int SmallestWidth() const override;

private:
  struct Arrangement {
    int rows = 0; // 0: below the fields
    QSize needed; // inside the margins
  };
  bool hasFields() const;
  std::vector<QLayoutItem*> shownButtons() const;
  QSize buttonSize() const;
  // Below the fields, then beside them in 1, 2, ... rows.
  std::vector<Arrangement> arrangements() const;
  Arrangement choose(const QSize& room) const;
  int horizontalGap() const;
  int verticalGap() const;

  QLayoutItem* fields_ = nullptr;
  std::vector<QLayoutItem*> buttons_;
  int beside_ = 0;
};
