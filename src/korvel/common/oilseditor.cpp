#include "oilseditor.h"

#include "func.h"
#include "listintext.h"

#include "moduleapplication.h"

#include "ui/application.h"
#include "ui/controls/edit.h"
#include "ui/controls/listbox.h"
#include "ui/exceptionguard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>

namespace korvel {
namespace {

// The button's two images: add (a plus) and delete (a cross).
QIcon modeIcon(bool add) {
  // The icon is drawn at run time on a transparent 16x16 pixmap: a green plus for add, a red cross
  // for delete.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(add ? QColor(0, 140, 0) : QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  if (add) {
    p.drawLine(8, 3, 8, 13);
    p.drawLine(3, 8, 13, 8);
  } else {
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
  }
  return QIcon(pixmap);
}

} // namespace

// Drives the controls that edit the oils tracked for an item: a check that turns tracking on, a
// two-column list of oil entries, a type combo, hour and month edits, and one button that either
// adds or deletes. The button's mode lives in addMode_ and in its icon; clicking an entry while
// editing switches it to delete, and most other actions reset it to add. Enabling depends on the
// check state and on editing_, and updateEnabled recomputes it after each change. Entries are
// texts built by ItemText and read back by TypeOf, which must agree on the layout for duplicate
// detection to work.
TOilsEditor::TOilsEditor(QWidget* parent, OilsEditorNames names, QCheckBox* sharedCheck)
    : QObject(parent), check_(sharedCheck ? sharedCheck : new QCheckBox(parent)),
      list_(new TListBox(parent)), type_(new QComboBox(parent)), hours_(new TEdit(parent)),
      months_(new TEdit(parent)), button_(new QPushButton(parent)),
      hoursLead_(QString::fromUtf8(names.hoursLead)) {
  // A check supplied by the caller is neither renamed nor connected here, so chkMasloClick runs
  // only for a check this editor created.
  if (!sharedCheck) {
    check_->setObjectName(names.check);
    connectGuarded(check_, &QCheckBox::clicked, this, [this] { chkMasloClick(); });
  }
  list_->setObjectName(names.list);
  list_->SetColumns(2);
  type_->setObjectName(names.type);
  hours_->setObjectName(names.hours);
  hours_->SetNumbersOnly(true);
  months_->setObjectName(names.months);
  months_->SetNumbersOnly(true);
  button_->setObjectName(names.button);
  // Starts in add mode, with enabling computed from the check's current state and editing_ still
  // false.
  setAddMode(true);
  connectGuarded(type_, &QComboBox::activated, this, [this] { cboTipMaslaChange(); });
  connectGuarded(button_, &QPushButton::clicked, this, [this] { cmdAddMasloClick(); });
  connectGuarded(list_, &QListWidget::itemClicked, this, [this] { lstMasloClick(); });
  updateEnabled();
}

QString TOilsEditor::ItemText(const QString& type, const QString& hours, const QString& months,
                              const QString& hoursLead) {
  // Layout: type, then hoursLead + hours + " час.  /  " (or "  - час.  /  " when hours is empty),
  // then months + " мес." (or "- мес."). With empty hours and months "6", "МС-20" becomes "МС-20
  // - час.  /  6 мес.".
  return type +
         (hours.isEmpty() ? QStringLiteral("  - час.  /  ") : hoursLead + hours + " час.  /  ") +
         (months.isEmpty() ? QStringLiteral("- мес.") : months + " мес.");
}

QString TOilsEditor::TypeOf(const QString& item, const QString& hoursLead) {
  // Inverse of ItemText, with hoursLead matched literally: "МС-20  - час.  /  6 мес." yields
  // "МС-20". A text of any other shape is returned whole, so it can equal a type only if it holds
  // nothing else.
  const QRegularExpression pattern("^(.*)(?:" + QRegularExpression::escape(hoursLead) +
                                   "\\d+|  -) час\\.  /  (?:\\d+|-) мес\\.$");
  const QRegularExpressionMatch match = pattern.match(item);
  return match.hasMatch() ? match.captured(1) : item;
}

void TOilsEditor::FillTypes(TADOConnection& connection) {
  FillOilTypes(connection, type_);
  // No type is preselected after filling, so adding does nothing until the user picks one.
  type_->setCurrentIndex(-1);
}

bool TOilsEditor::Tracked() const {
  return check_->isChecked();
}

QStringList TOilsEditor::Oils() const {
  return list_->Items();
}

void TOilsEditor::Show(bool tracked, const QStringList& oils) {
  check_->setChecked(tracked);
  // An untracked item shows no oils, whatever list was passed.
  list_->SetItems(tracked ? oils : QStringList());
  resetEditor();
  updateEnabled();
}

void TOilsEditor::Clear() {
  Show(false, {});
}

void TOilsEditor::SetEditing(bool editing) {
  editing_ = editing;
  if (!editing)
    resetEditor();
  updateEnabled();
}

void TOilsEditor::updateEnabled() {
  // The check can be changed only while editing. The list stays enabled whenever tracking is on,
  // so entries can be viewed; the entry controls need both tracking and editing.
  const bool on = check_->isChecked();
  check_->setEnabled(editing_);
  list_->setEnabled(on);
  for (QWidget* w : std::initializer_list<QWidget*>{type_, hours_, months_, button_})
    w->setEnabled(on && editing_);
}

void TOilsEditor::resetEditor() {
  type_->setCurrentIndex(-1);
  hours_->clear();
  months_->clear();
  setAddMode(true);
}

void TOilsEditor::setAddMode(bool add) {
  addMode_ = add;
  button_->setIcon(modeIcon(add));
  button_->setToolTip(add ? QStringLiteral("Добавить") : QStringLiteral("Удалить"));
  // The mode is also exposed as an "imageIndex" property: 0 for add, 1 for delete.
  button_->setProperty("imageIndex", add ? 0 : 1);
}

void TOilsEditor::chkMasloClick() {
  // Toggling tracking drops any half-typed entry and any pending delete.
  resetEditor();
  updateEnabled();
}

void TOilsEditor::cboTipMaslaChange() {
  // Picking the clear-field item empties the type and both numbers; activating any item also
  // cancels a pending delete.
  if (type_->currentText() == QLatin1String(kClearFieldItem)) {
    type_->setCurrentIndex(-1);
    hours_->clear();
    months_->clear();
  }
  setAddMode(true);
}

void TOilsEditor::lstMasloClick() {
  // Outside editing, clicking an entry only selects it.
  if (editing_ && list_->ItemIndex() >= 0)
    setAddMode(false);
}

void TOilsEditor::cmdAddMasloClick() {
  if (!addMode_) {
    if (list_->ItemIndex() >= 0)
      list_->DeleteItem(list_->ItemIndex());
    resetEditor();
    return;
  }
  // Without a chosen type nothing is added and no message is shown.
  if (type_->currentIndex() < 0)
    return;
  const QString type = type_->currentText();
  // The check compares types only, so the same oil with different hours or months is still
  // refused.
  for (const QString& item : list_->Items()) {
    // The same type, not a type whose name holds this one ("МС-8" in "МС-8П").
    if (TypeOf(item, hoursLead_) == type) {
      Application()->MessageBox("Это тип масла уже добавлен. Сперва удалите старую запись.",
                                "Внимание!", MB_ICONWARNING);
      type_->setFocus();
      return;
    }
  }
  if (!IsListItem(type)) {
    // The oils are kept in one text, each followed by ";".
    Application()->MessageBox("Название типа масла не может содержать символ «;».", "Внимание!",
                              MB_ICONWARNING);
    type_->setFocus();
    return;
  }
  // Hours and months are trimmed, so blank input counts as empty and shows "-"; the edits keep
  // their text after adding.
  list_->AddItem(ItemText(type, hours_->text().trimmed(), months_->text().trimmed(), hoursLead_));
}

} // namespace korvel
