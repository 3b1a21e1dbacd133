#pragma once
// The grid-and-editor window of the flat dictionaries: the list (a grid
// block) and an edit panel with Add / Edit / OK / Cancel below it, run by the
// shared record-editing machine. A dictionary supplies its table, columns,
// edit controls and rules as data (Def); it overrides the editor steps only
// for what is its own (controls that depend on each other, say).

#include "fieldset.h"
#include "gridblock.h"
#include "korform.h"
#include "recordeditor.h"

#include "db/adodataset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class TAdvStringGrid;

namespace korvel {

class TDictionaryForm : public TKorForm, protected TRecordHooks {
  Q_OBJECT

public:
  using Column = TGridBlock::Column;

  // Cell text of a column holding an index (or flag): texts[value], or
  // otherwise for NULL and values outside the list.
  static std::function<QString(TADODataSet&)> IndexText(int position, QStringList texts,
                                                        QString otherwise);
  // Cell text of a text column.
  static std::function<QString(TADODataSet&)> TextAt(int position);

  struct Def {
    const char* tag;                       // window tag and settings section
    QString caption;                       // window caption
    QString headerText;                    // header strip above the grid
    QString gridName;                      // e.g. "GridMesto"
    QString editPanelName;                 // e.g. "grpMesto"
    QString datasetName = "ADODSKorMesto"; // objectName of the table's dataset
    QString table;                         // base table
    QString selectSql;                     // "Select * From ... Order By ...;"
    std::vector<Column> columns;
    // The edit controls in the order they are shown and checked; the first
    // text field is the name (see NameEdit). Each field's caption is the
    // label in front of it.
    std::vector<FieldDef> fields;
    // Ordering number, maximum + 1 taken at the save ("ID_MESTO"), or empty;
    // the table keeps it unique (index TABLE_FIELD).
    QString orderField;
    // Generator of new keys ("GEN_TIP_MASLA_ID"), empty when the database
    // assigns them.
    QString generator;
    // Column whose values must differ apart from blanks, or empty.
    QString uniqueColumn;
    QString duplicatePrefix; // before the typed name in the duplicate box
    // The fourth button deletes the current row in Browse ("cmdCancDel").
    bool canDelete = false;
    // Shown modally by its loader: the window is not an MDI child and does
    // not minimise itself when left (nothing else could be reached then).
    bool modal = false;
  };

  TDictionaryForm(TApplication* application, Def def);
  ~TDictionaryForm() override;

  void RefreshForm() override;
  TAdvStringGrid* MainGrid() const override;
  QString HistoryTable() const override { return def_.table; }

  // The operations of the window, as its buttons and menus call them.
  void LoadColumnMenu();
  void OpenTable();
  void FillGrid();
  void SetEditState();
  void SetBrowseState();
  bool SaveRecord();
  void cmdAddClick();
  void cmdEditClick();
  void cmdOKClick();
  void cmdCancelClick();

  bool IsEditing() const;
  bool IsNew() const;
  int CurrentId() const;

  TADODataSet ADODSTable;  // the dictionary's rows
  TADODataSet ADODSTemp;   // scratch queries
  TADODataSet ADODSReport; // a second cursor the grid is filled from

protected:
  void FormCreate() override;
  void FormResize() override;

  // Builds the edit controls of Def::fields inside the edit panel.
  virtual void BuildEditor(QWidget* panel);
  // Required-field checks in order; the first failure shows its warning,
  // focuses the field and returns false.
  virtual bool CheckFields();
  // Writes the edited values into the current (new or changed) record.
  virtual void WriteFields(TADODataSet& record, bool adding);
  // The question asked before a row is deleted (windows with canDelete).
  virtual QString DeleteQuestion() { return QString(); }

  // The record-editing hooks; a window extends ShowRecord and ClearEdit for
  // controls of its own.
  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void AfterSave() override;
  void Reload() override;
  void EnteredEdit(bool adding) override;
  bool RetrySave(const Exception& error) override;
  bool SaveRefused(const EDatabaseError& error) override;
  bool ConfirmDelete() override;

  // The edit holding the name (the first text field): "№" removed and "!"
  // turned into "." before the checks; its text is what the uniqueness
  // check compares.
  virtual QLineEdit* NameEdit() const;

  // Adds "caption" and control as one row of the edit panel's form layout
  // (the control alone when caption is empty).
  void AddEditRow(QWidget* panel, const QString& caption, QWidget* control);
  // The control of a field by its objectName, or nullptr.
  template <class W> W* FieldControl(const char* name) const {
    return qobject_cast<W*>(fields_.Control(name));
  }
  // Focuses control and shows the warning of code for field.
  static bool Warn(QWidget* control, const QString& field, int code);
  const Def& Definition() const { return def_; }

private:
  void buildWindow();
  bool isDuplicate(const QString& name);
  std::optional<qint64> largestOrder();

  Def def_;
  TFieldSet fields_;
  TRecordEditor editor_;
  TGridBlock* grid_ = nullptr;
  QWidget* editPanel_ = nullptr;
};

} // namespace korvel
