#pragma once
// The grid-and-editor window of the flat dictionaries: a header strip, the
// grid of rows (a hidden key column last, striped rows, column menus, an
// export menu), and an edit panel with Add / Edit / OK / Cancel below it.
// A dictionary supplies its table, columns and rules as data (Def) and its
// edit controls, record loading and field checks as overrides.

#include "gridcolumns.h"
#include "korform.h"

#include "db/adodataset.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class TAdvStringGrid;
class THeaderControl;
class TPopupMenu;

namespace korvel {

class TGridExportMenu;

class TDictionaryForm : public TKorForm {
  Q_OBJECT

public:
  struct Column {
    QString title;
    int width;
    // The cell text of the current record.
    std::function<QString(TADODataSet& record)> text;
  };

  struct Def {
    const char* tag;       // window tag and settings section
    QString caption;       // window caption
    QString headerText;    // header strip above the grid
    QString gridName;      // e.g. "GridMesto"
    QString editPanelName; // e.g. "grpMesto"
    QString table;         // base table
    QString selectSql;     // "Select * From ... Order By ...;"
    std::vector<Column> columns;
    // Ordering number prepared by Add as maximum + 1 ("ID_MESTO"), or empty.
    QString orderField;
    // Generator of new keys ("GEN_TIP_MASLA_ID"), empty when the database
    // assigns them.
    QString generator;
    // Column whose values must differ apart from blanks, or empty.
    QString uniqueColumn;
    QString duplicatePrefix; // before the typed name in the duplicate box
    // The fourth button deletes the current row in Browse ("cmdCancDel").
    bool canDelete = false;
  };

  TDictionaryForm(TApplication* application, Def def);
  ~TDictionaryForm() override;

  void RefreshForm() override;
  TAdvStringGrid* MainGrid() const override { return grid_; }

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
  bool IsNew() const { return isNew_; }
  int CurrentId() const { return currentId_; }

  TADODataSet ADODSTable;  // the dictionary's rows
  TADODataSet ADODSTemp;   // scratch queries
  TADODataSet ADODSReport; // a clone the grid is filled from

protected:
  void FormCreate() override;
  void FormResize() override;

  // Builds the edit controls inside the edit panel.
  virtual void BuildEditor(QWidget* panel) = 0;
  // Shows the current record in the editor.
  virtual void ShowRecord() = 0;
  virtual void ClearEdit() = 0;
  // The edit holding the name: trimmed, "№" removed and "!" turned into "."
  // before the checks; its text is what the uniqueness check compares.
  virtual QLineEdit* NameEdit() const = 0;
  // Required-field checks in order; the first failure shows its warning,
  // focuses the field and returns false.
  virtual bool CheckFields() = 0;
  // Writes the edited values into the current (new or changed) record.
  virtual void WriteFields(TADODataSet& record, bool adding) = 0;
  // The question asked before a row is deleted (windows with canDelete).
  virtual QString DeleteQuestion() { return QString(); }

  // Adds "caption" and control as one row of the edit panel's form layout.
  void AddEditRow(QWidget* panel, const QString& caption, QWidget* control);
  // The text of the cell a right click landed on last.
  QString clickedHeader;
  const Def& Definition() const { return def_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

private:
  void buildWindow();
  void bindGrid();
  void cleanTexts();
  bool isDuplicate(const QString& name);
  void writeRecord();
  void reselect(int id, int col);
  void deleteRecord();
  void gridSelectCell(int col, int row, bool& canSelect);
  void gridMouseUp(Qt::MouseButton button, int x, int y);
  void gridMouseMove(int x, int y);

  Def def_;
  THeaderControl* header_ = nullptr;
  TAdvStringGrid* grid_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* panBottom_ = nullptr;
  QWidget* editPanel_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdEdit_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  std::unique_ptr<TGridColumns> columns_;
  TGridExportMenu* exportMenu_ = nullptr;

  int currentId_ = 0;
  qint64 maxId_ = 0;
  bool isNew_ = false;
};

} // namespace korvel
