#pragma once
// Popup menus with named items. An item's name is its objectName (tests and
// tools find items by it). As in the windows' menus, choosing an item does not
// change its check mark by itself (unless AutoCheck): the click handler
// decides. Unchecked items show no check box.

#include <QAction>
#include <QMenu>

#include <functional>

class TMenuItem : public QAction {
  Q_OBJECT
public:
  using ClickEvent = std::function<void(TMenuItem* sender)>;

  // A caption of "-" makes a separator.
  TMenuItem(const QString& name, const QString& caption, QObject* parent);

  QString Name() const { return objectName(); }
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool on) { autoCheck_ = on; }
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool on) { setEnabled(on); }
  bool Visible() const { return isVisible(); }
  void SetVisible(bool on) { setVisible(on); }
  void SetOnClick(ClickEvent handler) { onClick_ = std::move(handler); }
  // What choosing the item does (nothing when the item is disabled); the
  // handler runs inside the application's exception guard, as for a user.
  void Click() { trigger(); }

private:
  void chosen();

  bool checked_ = false;
  bool autoCheck_ = false;
  ClickEvent onClick_;
};

class TPopupMenu : public QMenu {
  Q_OBJECT
public:
  explicit TPopupMenu(QWidget* parent = nullptr);

  TMenuItem* AddItem(const QString& name, const QString& caption,
                     TMenuItem::ClickEvent onClick = {});
  TMenuItem* AddSeparator(const QString& name = QString());
  int Count() const;
  TMenuItem* Items(int index) const;
  TMenuItem* FindItem(const QString& name) const;
  // Shows the menu at a point on the screen; returns at once.
  void Popup(int x, int y);
  // Called just before the menu shows.
  void SetOnPopup(std::function<void()> handler) { onPopup_ = std::move(handler); }

private:
  QList<TMenuItem*> items() const;

  std::function<void()> onPopup_;
};
