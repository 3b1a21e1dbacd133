#pragma once
// The book kept per aircraft type with a list and an editor: the type bar on
// the left, the type's rows in a grid block on the right and the editor
// below it, run by the shared record-editing machine. A window of this family
// is a definition (table, statement with the type bound, grid columns,
// fields in the order they are checked, editor panels, captions) plus the
// few hooks it really needs.

#include "editorlayout.h"
#include "fieldset.h"
#include "gridblock.h"
#include "recordeditor.h"
#include "tipvsform.h"

#include "db/adodataset.h"

#include <QString>
#include <QVariantList>

#include <vector>

class QPushButton;

namespace korvel {

class TTypeBookForm : public TTipVSForm, protected TRecordHooks {
  Q_OBJECT

public:
  struct Def {
    const char* tag;     // window tag and settings section
    QString typeList;    // the type list the bar shows (usually the tag)
    QString caption;     // window caption; with a type: caption + " для " + type
    QString headerText;  // header strip; with a type: headerText + " для " + type
    QString gridName;    // "GridDvigatel"
    QString datasetName; // objectName of the table's dataset
    QString table;       // the table the rows come from (its history)
    // "Select * ... Where TIP_VS = ? Order By ID;", the type bound.
    QString selectSql;
    QString generator;  // of new keys
    int typeColumn = 1; // where the type is written
    std::vector<TGridBlock::Column> columns;
    int titleHeight = 34; // of the grid's title row, before scaling
    int minColumnWidth = 60;
    // In the order they are checked.
    std::vector<FieldDef> fields;
    // The editor under the grid (inside the panel "PanBottom" split from
    // the grid), with one ButtonPanel.
    PanelDef editor;
    const char* nameField = "txtName"; // Add focuses it; Edit locks it
    const char* editFocus = "";        // Edit focuses it
    // The fourth button: its name, and whether it deletes the selected row
    // while browsing ("Удалить"; "Отменить" while editing).
    const char* cancelName = "cmdCancel";
    bool canDelete = false;
    // The row and what the window adds to its save in one transaction.
    bool saveInTransaction = false;
  };

  TTypeBookForm(TApplication* application, Def def);
  ~TTypeBookForm() override;

  void RefreshForm() override;
  void TipVSSelected(const QString& type) override;
  TAdvStringGrid* MainGrid() const override;
  QString HistoryTable() const override { return def_.table; }

  void OpenTable();
  void FillGrid();
  bool IsEditing() const { return editor_.IsEditing(); }
  bool IsNew() const { return editor_.IsNew(); }
  int CurrentId() const { return editor_.CurrentId(); }

  TADODataSet ADODSTable; // the rows of the chosen type
  TADODataSet ADODSGrid;  // a second cursor the grid is filled from

protected:
  // The window's caption with the type chosen (none: empty).
  virtual QString CaptionFor(const QString& type) const;
  // The header strip's text with the type chosen (none: empty).
  virtual QString HeaderFor(const QString& type) const;
  // The values bound to selectSql's placeholders; by default the type.
  virtual QVariantList SelectValues() const;
  // The rows the grid shows when they are not the table's own (a view or a
  // search the window opened); nullptr: the table's.
  virtual TADODataSet* GridRows() { return nullptr; }
  // A strip under the grid (search, views, printing), or nullptr.
  virtual QWidget* BuildGridFooter(QWidget* /*parent*/) { return nullptr; }
  // The type's rows were read for a refresh or a type chosen, before the
  // grid is filled: what else the window reads for the type.
  virtual void TableOpened() {}

  void BuildClient(QWidget* client) override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  void FormResize() override;

  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void AfterSave() override;
  void Reload() override;
  void EnteredEdit(bool adding) override;

  const Def& Definition() const { return def_; }
  TFieldSet& Fields() { return fields_; }
  const TFieldSet& Fields() const { return fields_; }
  TRecordEditor& Editor() { return editor_; }
  TGridBlock& GridBlock() { return *grid_; }
  TEditorLayout& Layout() { return layout_; }
  QWidget* EditorRoot() const { return editorRoot_; }

private:
  void selectFirstRow();

  Def def_;
  TFieldSet fields_;
  TRecordEditor editor_;
  TEditorLayout layout_;
  TGridBlock* grid_ = nullptr;
  QWidget* editorRoot_ = nullptr;
};

// The buttons of an editor's button panel, created in the design's order.
struct EditorButtons {
  QPushButton* add = nullptr;
  QPushButton* edit = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* ok = nullptr;
};
// withAdd false: no "Добавить". cancelName: the fourth button's name.
EditorButtons MakeEditorButtons(QWidget* panel, bool withAdd, const char* cancelName = "cmdCancel");
// Makes the four buttons in the layout's button panel and gives them, the
// layout's groups, the grid and the editor's root to the machine, which
// starts browsing.
void ConnectRecordEditor(TRecordEditor& editor, const TEditorLayout& layout, TAdvStringGrid* grid,
                         QWidget* root, QObject* context, const char* cancelName);

} // namespace korvel
