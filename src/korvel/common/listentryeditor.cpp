/*
 * Joins a list box and a buttoned edit, both created on the parent widget, into one editor for a
 * list of text entries. The edit's right button either adds the edit's text or deletes the entry
 * picked in the list. The button's image index is the mode: ListClick switches it to delete, while
 * adding, deleting, SetEntries, Clear and a click into the edit switch it back to add. Nothing
 * changes unless the editing callback reports true.
 */
#include "listentryeditor.h"

#include "ui/application.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/listbox.h"
#include "ui/exceptionguard.h"
#include "ui/messagebox.h"

#include <QEvent>

namespace korvel {

TListEntryEditor::TListEntryEditor(QWidget* parent, const char* listName, const char* editName,
                                   std::function<bool()> editing)
    : QObject(parent), list_(new TListBox(parent)), edit_(new TButtonedEdit(parent)),
      editing_(std::move(editing)) {
  list_->setObjectName(QLatin1String(listName));
  edit_->setObjectName(QLatin1String(editName));
  edit_->SetOnRightButtonClick([this] { guarded([this] { RightButtonClick(); }, edit_); });
  connectGuarded(list_, &QListWidget::itemClicked, this, [this] { ListClick(); });
  // Clicking into the edit goes back to adding (eventFilter).
  edit_->installEventFilter(this);
}

QStringList TListEntryEditor::Entries() const {
  return list_->Items();
}

void TListEntryEditor::SetEntries(const QStringList& entries) {
  list_->SetItems(entries);
  // A marked entry means nothing once the list is replaced, so the button goes back to add.
  setDeleteMode(false);
}

void TListEntryEditor::Clear() {
  list_->ClearItems();
  edit_->clear();
  setDeleteMode(false);
}

void TListEntryEditor::setDeleteMode(bool on) {
  edit_->SetRightButtonImageIndex(on ? TButtonedEdit::DeleteImage : TButtonedEdit::AddImage);
}

void TListEntryEditor::ListClick() {
  // Ignored outside editing or when the click left no item selected; otherwise the prompt is
  // selected, so typing replaces it.
  if (!editing_() || list_->ItemIndex() < 0)
    return;
  setDeleteMode(true);
  edit_->setText(QString::fromUtf8(kDeletePrompt));
  edit_->selectAll();
}

void TListEntryEditor::RightButtonClick() {
  if (!editing_())
    return;
  // The image index is the only record of the mode; in delete mode the prompt sitting in the edit
  // is never added as an entry.
  if (edit_->RightButtonImageIndex() == TButtonedEdit::DeleteImage) {
    if (list_->ItemIndex() >= 0)
      list_->DeleteItem(list_->ItemIndex());
    edit_->clear();
    setDeleteMode(false);
    return;
  }
  const QString text = edit_->text().trimmed();
  if (text.isEmpty())
    return;
  if (text.contains(';')) {
    TApplication::Current()->MessageBox(
        "Знак «;» разделяет записи списка и не может входить в запись.", "Внимание!",
        MB_ICONWARNING);
    edit_->setFocus();
    return;
  }
  // Duplicates are checked only while a message is set, by exact match against the trimmed text,
  // and a refused text is cleared from the edit.
  if (!duplicateMessage_.isEmpty() && list_->Items().contains(text)) {
    TApplication::Current()->MessageBox(duplicateMessage_, "Внимание!", MB_ICONWARNING);
    edit_->clear();
    return;
  }
  list_->AddItem(text);
  edit_->clear();
}

bool TListEntryEditor::eventFilter(QObject* watched, QEvent* event) {
  // Clicking into the edit while an entry is marked for deletion goes back
  // to adding; what is typed is kept otherwise.
  if (watched == edit_ && event->type() == QEvent::MouseButtonPress &&
      edit_->RightButtonImageIndex() == TButtonedEdit::DeleteImage) {
    // The filter never swallows the press, because the base eventFilter returns false, so the
    // click still reaches the edit.
    setDeleteMode(false);
    edit_->clear();
  }
  return QObject::eventFilter(watched, event);
}

} // namespace korvel
