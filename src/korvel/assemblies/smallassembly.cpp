/*
 * Adds the behaviour shared by books whose entries may be fitted to every aircraft type, on top of
 * TTypeBookForm's save cycle. The constructor turns the SmallAssemblyDef into a book Def and
 * builds numbers_ for ID_NAME and copies_ for cross-type copies over the same table. During a
 * save, WriteRecord gives an added entry its ID_NAME and WithinSave copies the entry into other
 * types when its all-types flag is set. BeforeWrite, SaveUndone and AfterSave each call
 * numbers_.Forget(), and RetrySave asks for another attempt only on a number clash recognised by
 * numbers_. ConfirmDelete and Reload work as a pair through deleted_.
 */
#include "smallassembly.h"

#include "common/moduleapplication.h"
#include "common/typedtext.h"

#include "db/adodataset.h"
#include "errors.h"
#include "ini/inifile.h"
#include "ui/application.h"
#include "ui/messagebox.h"

#include <QLineEdit>

namespace korvel {
namespace {

constexpr const char* kGridReset = "GRID_RESET";

// Copies the embedded book Def. canDelete follows deleteNames, so a book that gives no names for
// the delete question cannot delete at all.
TTypeBookForm::Def bookDef(const SmallAssemblyDef& d) {
  TTypeBookForm::Def def = d.book;
  def.cancelName = "cmdCancDel";
  def.canDelete = !d.deleteNames.empty();
  // The entry and its copies in other types, all or nothing.
  def.saveInTransaction = true;
  return def;
}

} // namespace

// The base class is initialised first, so bookDef(def) reads def before it is moved. Members
// follow their declaration order: small_ takes the moved def before numbers_ and copies_ read it.
// copies_ finds another type's entry by matchColumn and the type column.
TSmallAssemblyForm::TSmallAssemblyForm(TApplication* application, SmallAssemblyDef def)
    : TTypeBookForm(application, bookDef(def)), small_(std::move(def)),
      numbers_(ADOConZim, small_.book.table, small_.idNameUnique),
      copies_(ADOConZim, {.table = small_.book.table,
                          .typePosition = small_.book.typeColumn,
                          .idNamePosition = small_.idNamePosition,
                          .sameColumns = {small_.matchColumn},
                          .allTypesPosition = small_.allTypesPosition}) {}

TSmallAssemblyForm::~TSmallAssemblyForm() = default;

void TSmallAssemblyForm::RefreshForm() {
  resetGridOnce();
  TTypeBookForm::RefreshForm();
}

// Skipped while editing. GRID_RESET is read with a default of true, so a section without it counts
// as fresh: the flag is written false and the columns are restored. Every later call reads false
// and returns early. The inner block confines the settings object to that read and write.
void TSmallAssemblyForm::resetGridOnce() {
  if (!small_.gridResetOnce || IsEditing())
    return;
  const QString section = QLatin1String(Definition().tag);
  {
    TIniFile settings(IniFile());
    if (!settings.ReadBool(section, QLatin1String(kGridReset), true))
      return;
    settings.WriteBool(section, QLatin1String(kGridReset), false);
  }
  GridBlock().Columns().RestoreDefaults();
}

// An empty type means none has been chosen yet. Otherwise the type is appended to the prefix, as
// in "Корвел агрегатов ЗЧУ для " followed by the type.
QString TSmallAssemblyForm::CaptionFor(const QString& type) const {
  return type.isEmpty() ? small_.caption : small_.captionWithType + type;
}

QString TSmallAssemblyForm::HeaderFor(const QString& type) const {
  return type.isEmpty() ? small_.header : small_.headerWithType + type;
}

// Only a control that is a QLineEdit is handled, looked up by the field's name. Its text is
// changed before the record is written, so the saved value and the screen both show 1.
void TSmallAssemblyForm::BeforeWrite() {
  numbers_.Forget();
  // No piece on the aircraft is read as one, visibly.
  if (!small_.quantityField.isEmpty())
    if (auto* quantity =
            qobject_cast<QLineEdit*>(Fields().Control(small_.quantityField.toLatin1().constData())))
      if (IntegerFromText(quantity->text()) == 0)
        quantity->setText("1");
}

// The base class writes the fields first. Only a newly added entry in a numbered book draws the
// next ID_NAME, so an edited entry keeps its number.
void TSmallAssemblyForm::WriteRecord(TADODataSet& record, bool adding) {
  TTypeBookForm::WriteRecord(record, adding);
  if (adding && Numbered())
    record.Fields(small_.idNamePosition).SetAsInteger(numbers_.Next());
}

// Runs inside the save's transaction. A null or zero all-types flag means nothing is copied.
// Otherwise the entry goes into each other visible type besides the current one; numbered books
// also pass numbers_ so that each copy draws its own ID_NAME.
void TSmallAssemblyForm::WithinSave(TADODataSet& record, bool) {
  const TField& all = record.Fields(small_.allTypesPosition);
  if (all.IsNull() || all.AsInt64() == 0)
    return;
  const QStringList types = copies_.OtherVisibleTypes(CurrentTipVS());
  if (Numbered())
    copies_.CopyInto(record, types, numbers_);
  else
    copies_.CopyInto(record, types);
}

void TSmallAssemblyForm::SaveUndone() {
  numbers_.Forget();
}

// Books without numbering never retry. A numbered book retries only when numbers_ reads the error
// as a taken number.
bool TSmallAssemblyForm::RetrySave(const Exception& error) {
  return Numbered() && numbers_.IsTaken(error);
}

void TSmallAssemblyForm::AfterSave() {
  numbers_.Forget();
  TTypeBookForm::AfterSave();
}

void TSmallAssemblyForm::EnteredEdit(bool) {
  // Names stay editable when a row is changed too.
  if (QWidget* name = Fields().Control(Definition().nameField)) {
    name->setEnabled(true);
    name->setFocus();
  }
}

// In a numbered book, the entry holding the largest ID_NAME is refused before any question is
// asked. Otherwise the deleteNames columns' texts are joined by blanks after a \r break in the
// question. Only a Yes sets deleted_, which lets Reload tell a deletion from other reloads.
bool TSmallAssemblyForm::ConfirmDelete() {
  TADODataSet& r = ADODSTable;
  if (Numbered() && numbers_.IsLargest(r.Fields(small_.idNamePosition).Value())) {
    Application()->MessageBox("Этот агрегат удалить нельзя.", "Внимание!", MB_ICONINFORMATION);
    return false;
  }
  QStringList names;
  for (int position : small_.deleteNames)
    names << r.Fields(position).AsString();
  if (Application()->MessageBox("Вы уверены, что необходимо удалить\r" + names.join(' ') + "?",
                                "Внимание!", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  deleted_ = true;
  return true;
}

// deleted_ is cleared first, so the following reload is an ordinary one. The current id is reset
// to 0 and the type is reselected instead of the plain reload.
void TSmallAssemblyForm::Reload() {
  if (!deleted_) {
    TTypeBookForm::Reload();
    return;
  }
  // The deleted row is gone: the type is shown again from its first row.
  deleted_ = false;
  Editor().SetCurrentId(0);
  ReselectTipVS();
}

} // namespace korvel
