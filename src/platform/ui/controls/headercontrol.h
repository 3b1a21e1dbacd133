#pragma once
// The header strip above a grid or a group of fields: sections side by side,
// each with a text and a width, and a popup menu shown on a right click (the
// grid windows put their column-visibility menu there).

#include <QWidget>

#include <vector>

class TPopupMenu;

class THeaderControl : public QWidget {
  Q_OBJECT
public:
  explicit THeaderControl(QWidget* parent = nullptr);

  int SectionCount() const { return static_cast<int>(sections_.size()); }
  // Returns the new section's index.
  int AddSection(const QString& text, int width = 100);
  void ClearSections();
  QString SectionText(int index) const;
  void SetSectionText(int index, const QString& text);
  int SectionWidth(int index) const;
  void SetSectionWidth(int index, int width);
  // The section under x, or -1.
  int SectionAt(int x) const;

  TPopupMenu* PopupMenu() const { return popup_; }
  void SetPopupMenu(TPopupMenu* menu) { popup_ = menu; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  struct Section {
    QString text;
    int width;
  };
  void checkIndex(int index) const;

  std::vector<Section> sections_;
  TPopupMenu* popup_ = nullptr;
};
