#pragma once
// Fields in rows and columns, as a group of an editor shows them: a caption
// in front of each row, a header over each column, and in each cell a
// caption, a control and a suffix. Columns and parts that hold nothing take
// no room. Controls that grow share the width left over.
//
// Where the width does not hold the row captions in front of the rows, each
// caption goes on a line of its own above its row, so the fields keep their
// width and everything stays in view (the height needed then follows the
// width; see TAdaptiveLayout).

#include "ui/adaptivelayout.h"

#include <utility>
#include <vector>

class TFieldGridLayout : public TAdaptiveLayout {
public:
  enum Part { kCaption = 0, kControl = 1, kSuffix = 2 };

  explicit TFieldGridLayout(QWidget* parent = nullptr);
  ~TFieldGridLayout() override;

  void SetRowCaption(int row, QWidget* caption);
  void SetHeader(int col, QWidget* header);
  void SetCell(int row, int col, Part part, QWidget* widget);
  void SetSpacing(int horizontal, int vertical);

  // How the last geometry placed the row captions.
  bool CaptionsAbove() const { return above_; }

  // QLayout; an item added without a cell is a control in a row of its own
  // below the others.
  void addItem(QLayoutItem* item) override;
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
  enum class Kind { RowCaption, Header, Cell };
  struct Entry {
    QLayoutItem* item;
    Kind kind;
    int row;
    int col;
    int part;
  };
  // Widths of the parts (three per column) and of the caption column, the
  // heights of the rows and of the header line, all inside the margins.
  struct Plan {
    std::vector<int> parts;
    std::vector<bool> used;  // a part that holds something
    std::vector<bool> grows; // a control part whose controls grow
    int captionWidth = 0;
    int fieldsWidth = 0;             // the parts with the gaps between them
    std::vector<int> cellHeights;    // of the rows' cells
    std::vector<int> captionHeights; // of the rows' captions
    int headerHeight = 0;
  };
  Plan plan(bool preferred) const;
  int sideWidth(const Plan& p) const;
  int aboveWidth(const Plan& p) const;
  int height(const Plan& p, bool above) const;
  // Heights of a row's lines: its caption's above it (or 0), its own.
  std::pair<int, int> rowLines(const Plan& p, size_t row, bool above) const;
  void add(QLayoutItem* item, Kind kind, int row, int col, int part);
  int rows() const;
  int columns() const;

  std::vector<Entry> entries_;
  int hGap_ = 4;
  int vGap_ = 2;
  bool above_ = false;
};
