/*
 * Lists an entry's installation places and edits them with one edit whose right button either adds
 * or deletes. The button's image is the only record of which mode is on. Clicking a listed place
 * while editing switches to delete mode and shows the prompt. Clicking into the edit, or focus
 * entering or leaving it outside delete mode, goes back to adding. A place is added only if the
 * list is below the quantity, the place is not listed yet and has no ";". A name the dictionary
 * lacks is written to the dictionary first.
 */
#include "placeseditor.h"

#include "listintext.h"
#include "prefixcompletion.h"
#include "typedtext.h"

#include "db/adodataset.h"
#include "moduleapplication.h"

#include "ui/application.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/listbox.h"
#include "ui/exceptionguard.h"

#include <QEvent>
#include <QMouseEvent>

namespace korvel {

TPlacesEditor::TPlacesEditor(QWidget* parent, TADODataSet& dictionary,
                             std::function<QString()> quantity, std::function<bool()> editing)
    : QObject(parent), dictionary_(dictionary), quantity_(std::move(quantity)),
      editing_(std::move(editing)), list_(new TListBox(parent)), edit_(new TButtonedEdit(parent)) {
  list_->setObjectName("lstMesto");
  list_->SetColumns(3);
  edit_->setObjectName("txtMesto");
  edit_->SetOnRightButtonClick([this] { txtMestoRightButtonClick(); });
  connectGuarded(list_, &QListWidget::itemClicked, this, [this] { lstMestoClick(); });
  edit_->installEventFilter(this);
  // Completed only while a place can still be added by typing.
  new TPrefixCompletion(
      edit_, [this] { return dictionaryNames(); },
      [this] {
        // A blank quantity text turns completion off; the count limit itself is checked only when
        // a place is added.
        return !quantity_().trimmed().isEmpty() && !deleteMode() &&
               edit_->text() != QLatin1String(kDeletePrompt);
      });
}

QStringList TPlacesEditor::Places() const {
  return list_->Items();
}

void TPlacesEditor::SetPlaces(const QStringList& places) {
  list_->SetItems(places);
}

void TPlacesEditor::Clear() {
  list_->ClearItems();
  edit_->clear();
  setDeleteMode(false);
}

void TPlacesEditor::SetEditing(bool editing) {
  edit_->setEnabled(editing);
  if (!editing) {
    edit_->clear();
    setDeleteMode(false);
  }
}

bool TPlacesEditor::deleteMode() const {
  // There is no separate flag, so setDeleteMode and this test must use the same image index.
  return edit_->RightButtonImageIndex() == TButtonedEdit::DeleteImage;
}

void TPlacesEditor::setDeleteMode(bool on) {
  edit_->SetRightButtonImageIndex(on ? TButtonedEdit::DeleteImage : TButtonedEdit::AddImage);
}

int TPlacesEditor::quantity() const {
  // A quantity text that is not an integer counts as 0, so no place can be added: "3" allows three
  // places, while "" or "abc" allows none.
  return IntegerFromText(quantity_().trimmed()).value_or(0);
}

QStringList TPlacesEditor::dictionaryNames() const {
  QStringList names;
  // A closed dictionary offers nothing to complete.
  if (!dictionary_.Active())
    return names;
  // A clone is its own cursor over the same rows, so walking it leaves the dictionary's current
  // row where it was.
  TADODataSet cursor;
  cursor.Clone(dictionary_);
  for (cursor.First(); !cursor.Eof(); cursor.Next())
    names << cursor.Fields(1).AsString();
  return names;
}

void TPlacesEditor::lstMestoClick() {
  // Ignored while the editor is closed or when no row is selected, so delete mode never starts
  // without a row to delete.
  if (!editing_() || list_->ItemIndex() < 0)
    return;
  setDeleteMode(true);
  edit_->setText(QString::fromUtf8(kDeletePrompt));
  edit_->selectAll();
}

void TPlacesEditor::txtMestoClick() {
  if (deleteMode()) {
    setDeleteMode(false);
    edit_->clear();
  }
}

void TPlacesEditor::txtMestoRightButtonClick() {
  if (!editing_())
    return;
  if (deleteMode()) {
    // The row deleted is the one selected when the button is pressed; with none selected the
    // button only leaves delete mode.
    if (list_->ItemIndex() >= 0)
      list_->DeleteItem(list_->ItemIndex());
    edit_->clear();
    setDeleteMode(false);
    return;
  }
  addPlace();
}

void TPlacesEditor::addPlace() {
  const QString place = edit_->text().trimmed();
  // The trimmed text is put back, so the user sees exactly what is compared and stored.
  edit_->setText(place);
  // A full list empties the edit silently, before any other check. With quantity 2 and two places
  // listed, a third is dropped without a message.
  if (list_->Count() >= quantity()) {
    edit_->clear();
    return;
  }
  if (place.isEmpty())
    return;
  if (list_->Items().contains(place)) {
    Application()->MessageBox("Это место установки уже есть!", "Внимание!", MB_ICONWARNING);
    edit_->clear();
    return;
  }
  if (!IsListItem(place)) {
    // The places are kept in one text, each followed by ";".
    Application()->MessageBox("Название места установки не может содержать символ «;».",
                              "Внимание!", MB_ICONWARNING);
    edit_->setFocus();
    edit_->selectAll();
    return;
  }
  // The dictionary lookup ignores letter case but the list check above does not. If "Цех" is in
  // the dictionary and "цех" is typed, nothing is inserted, and "цех" is listed as typed.
  if (!dictionary_.Locate("NAME_MESTO", place, loCaseInsensitive)) {
    dictionary_.Insert();
    dictionary_.Fields(1).SetAsString(place);
    dictionary_.Post();
    try {
      dictionary_.UpdateBatch();
    } catch (...) {
      // A refused dictionary write leaves nothing pending, and the exception stops the place from
      // being listed.
      dictionary_.CancelBatch();
      throw;
    }
    // Read again so that completion, which clones this dataset, offers the new name.
    dictionary_.Requery();
  }
  list_->AddItem(place);
  edit_->clear();
}

bool TPlacesEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Guarded so that an exception from the handler does not leave the event filter.
      guarded([this] { txtMestoClick(); }, this);
      break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // Entering or leaving the edit starts afresh, unless a place is marked
      // for deletion (the right button takes the focus from nothing).
      if (!deleteMode())
        edit_->clear();
      break;
    default:
      break;
    }
  }
  // Events are never consumed, so the edit still handles the press and the focus change itself.
  return QObject::eventFilter(watched, event);
}

} // namespace korvel
