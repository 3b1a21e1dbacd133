#pragma once
// A list box whose items may flow into several columns: with Columns() = n > 0
// the items run top to bottom and continue in the next column, each column a
// n-th of the list's width (more columns scroll sideways); with 0 it is a
// single plain column.

#include <QListWidget>

class TListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TListBox(QWidget* parent = nullptr);

  int Columns() const { return columns_; }
  void SetColumns(int columns);

  QStringList Items() const;
  void SetItems(const QStringList& items);
  int Count() const { return count(); }
  QString Item(int index) const;
  void AddItem(const QString& text);
  void DeleteItem(int index);
  void ClearItems() { clear(); }
  // -1 when no item is selected.
  int ItemIndex() const { return currentRow(); }
  void SetItemIndex(int index);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutColumns();

  int columns_ = 0;
};
