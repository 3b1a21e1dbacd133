#pragma once
// The small assemblies that may be fitted to many aircraft types (ZCU units,
// winches, external slings) and the hoses: per-type books whose entry, saved
// with "Устанавливается на все типы ВС" ticked, is copied into every other
// listed type that lacks it (the same drawing number), while the entries
// other types already have are only marked as fitted to all types. The
// copies are written in the save's transaction. Where the book numbers its
// entries (ID_NAME), each copy takes a number of its own, and the entry
// holding the table's largest number is never deleted.

#include "common/entrycopies.h"
#include "common/idname.h"
#include "common/typebookform.h"

namespace korvel {

struct SmallAssemblyDef {
  TTypeBookForm::Def book;
  QString matchColumn;   // the same unit in another type ("CHERT_NOMER")
  int allTypesPosition;  // VSE_TIPY
  int idNamePosition;    // ID_NAME; -1: the entries are not numbered
  QString idNameUnique;  // the unique constraint on ID_NAME
  QString quantityField; // an integer field whose 0 is saved as 1; empty: none
  // The window's caption and the header strip before a type is chosen, and
  // what precedes the type once one is (the books spell them differently).
  QString caption;
  QString captionWithType;
  QString header;
  QString headerWithType;
  // The column layout goes back to its defaults once, on a fresh
  // installation ("GRID_RESET" of the window's section).
  bool gridResetOnce = false;
  // How the delete question names the entry: the columns' texts joined by
  // blanks; empty: the book does not delete.
  std::vector<int> deleteNames;
};

class TSmallAssemblyForm : public TTypeBookForm {
  Q_OBJECT

public:
  TSmallAssemblyForm(TApplication* application, SmallAssemblyDef def);
  ~TSmallAssemblyForm() override;

  void RefreshForm() override;

protected:
  QString CaptionFor(const QString& type) const override;
  QString HeaderFor(const QString& type) const override;
  void BeforeWrite() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void WithinSave(TADODataSet& record, bool added) override;
  void SaveUndone() override;
  bool RetrySave(const Exception& error) override;
  void AfterSave() override;
  void EnteredEdit(bool adding) override;
  bool ConfirmDelete() override;
  void Reload() override;

  const SmallAssemblyDef& SmallDef() const { return small_; }
  bool Numbered() const { return small_.idNamePosition >= 0; }

private:
  void resetGridOnce();

  SmallAssemblyDef small_;
  TIdName numbers_;
  TEntryCopies copies_;
  bool deleted_ = false;
};

} // namespace korvel
