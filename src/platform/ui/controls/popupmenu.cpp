/*
 * TMenuItem wraps QAction with its own checked state and a click handler. TPopupMenu builds menus
 * of such items and finds them by objectName. When an item is triggered, chosen first settles the
 * check mark and then runs the handler inside guarded. The menu's aboutToShow runs the popup
 * handler in the same way.
 */
#include "ui/controls/popupmenu.h"

#include "ui/exceptionguard.h"

TMenuItem::TMenuItem(const QString& name, const QString& caption, QObject* parent)
    : QAction(parent) {
  setObjectName(name);
  SetCaption(caption);
  connect(this, &QAction::triggered, this, &TMenuItem::chosen);
}

void TMenuItem::SetCaption(const QString& caption) {
  setText(caption);
  // A caption of "-" makes the action a separator; setting any other caption turns the separator
  // off again.
  setSeparator(caption == QLatin1String("-"));
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  // The action is checkable only while checked, so an unchecked item shows no check box.
  setCheckable(checked);
  setChecked(checked);
}

void TMenuItem::chosen() {
  // QAction toggled its own state; ours is the one that counts.
  SetChecked(autoCheck_ ? !checked_ : checked_);
  if (onClick_)
    guarded([this] { onClick_(this); }, this);
}

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {
  connect(this, &QMenu::aboutToShow, this, [this] {
    if (onPopup_)
      guarded(onPopup_, this);
  });
}

TMenuItem* TPopupMenu::AddItem(const QString& name, const QString& caption,
                               TMenuItem::ClickEvent onClick) {
  auto* item = new TMenuItem(name, caption, this);
  item->SetOnClick(std::move(onClick));
  addAction(item);
  return item;
}

TMenuItem* TPopupMenu::AddSeparator(const QString& name) {
  return AddItem(name, QStringLiteral("-"));
}

QList<TMenuItem*> TPopupMenu::items() const {
  QList<TMenuItem*> result;
  for (QAction* action : actions()) {
    // Actions that are not TMenuItems are skipped. Count, Items and FindItem therefore see only
    // TMenuItems, and Items returns nullptr for an index outside them.
    if (auto* item = qobject_cast<TMenuItem*>(action))
      result << item;
  }
  return result;
}

int TPopupMenu::Count() const {
  return static_cast<int>(items().size());
}

TMenuItem* TPopupMenu::Items(int index) const {
  const auto all = items();
  return index >= 0 && index < all.size() ? all[index] : nullptr;
}

TMenuItem* TPopupMenu::FindItem(const QString& name) const {
  for (TMenuItem* item : items()) {
    if (item->objectName() == name)
      return item;
  }
  return nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  popup(QPoint(x, y));
}
