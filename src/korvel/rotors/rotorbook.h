#pragma once
// The rotor windows: per aircraft type, one grid over a page control with two
// editors, the rotor (a main-rotor hub type, a tail rotor, a propeller) and
// its blades. The page shown decides which rows the grid lists, which type
// list the bar shows and which editor the buttons drive; each page runs its
// own record-editing machine over its own table. A window is a definition:
// its two pages (RotorPageDef) plus the hooks a page really needs.

#include "common/editorlayout.h"
#include "common/fieldset.h"
#include "common/gridblock.h"
#include "common/recordeditor.h"
#include "common/tipvsform.h"

#include "db/adodataset.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTabWidget;

namespace korvel {

class TRotorBookForm;

struct RotorPageDef {
  const char* tabName = "";  // "TabVtulka"
  QString tabCaption;        // "Втулка несущего винта"
  const char* datasetName;   // "ADODSKorVtulka"
  QString table;             // "KOR_VTULKA_NV"
  QString selectSql;         // the type (and rotor kind) bound
  QVariantList selectValues; // bound after the type
  QString generator;         // "GEN_KOR_VTULKA_NV_ID"
  QString typeList;          // the bar's list of types while the page shows
  QString barItem;           // the bar item naming the page (+ " для " + type)
  QString headerText;        // the header strip (+ " для " + type)
  // The grid's cells of a row of this page, one per grid column.
  std::vector<cells::Text> cells;
  std::vector<FieldDef> fields; // in the order they are checked
  PanelDef editor;              // with one ButtonPanel
  const char* buttons = "";     // suffix of the buttons' names ("Vt": cmdAddVt, ...)
  const char* nameField = "";   // Add focuses it
  // The page control's height while the page shows, before scaling (a
  // layout reset and a page switch set it); 0: left as it is.
  int pageHeight = 0;
};

// One page: its table, fields, editor panels and record-editing machine.
// Windows derive from it for what a page adds (oils, numbers, copies, the
// push, the blade count).
class TRotorPage : public QObject, protected TRecordHooks {
  Q_OBJECT

public:
  TRotorPage(TRotorBookForm& form, RotorPageDef def);
  ~TRotorPage() override;

  const RotorPageDef& Definition() const { return def_; }
  TADODataSet& Table() { return table_; }
  TRecordEditor& Editor() { return editor_; }
  TFieldSet& Fields() { return fields_; }

  // Builds the editor inside page.
  void Build(QWidget* page);
  // Reads the type's rows (and what else the page keeps per type).
  void Open();
  // The window is refreshed.
  void Refresh() { Refreshed(); }
  // Leaves an edit in progress without saving, editor emptied.
  void DropEdit();
  void SelectKey(const QString& key) { editor_.SelectKey(key); }

protected:
  TRotorBookForm& Form() { return form_; }
  TEditorLayout& Layout() { return layout_; }
  QWidget* Root() const { return root_; }

  // What a page builds beside its fields (root: the editor).
  virtual void BuildExtras(QWidget* /*root*/) {}
  // The window is refreshed: what the page reads once per refresh (the
  // oil types of the dictionary).
  virtual void Refreshed() {}
  // The type's rows were read: what else the page reads for the type.
  virtual void Opened() {}
  // The question before the current row is deleted.
  virtual QString DeleteQuestion() = 0;
  virtual QString DeleteCaption() const { return QStringLiteral("Внимание!"); }
  // Checks of the page beyond the fields' own ("false": warned, stop).
  virtual bool CheckExtras() { return true; }
  // The row was saved and its transaction committed: what the window does
  // after it (the push), before the rows are read again.
  virtual void Saved() {}

  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void AfterSave() override;
  void Reload() override;
  void EnteredEdit(bool adding) override;
  bool ConfirmDelete() override;

private:
  TRotorBookForm& form_;
  RotorPageDef def_;
  TADODataSet table_;
  TFieldSet fields_;
  TRecordEditor editor_;
  TEditorLayout layout_;
  QWidget* root_ = nullptr;
};

class TRotorBookForm : public TTipVSForm {
  Q_OBJECT

public:
  using PageFactory = std::function<std::unique_ptr<TRotorPage>(TRotorBookForm&)>;
  struct Def {
    const char* tag;
    QString caption;    // the window's caption and the bar's heading
    QString barHeading; // the bar's first item
    // Titles, widths and menu texts; the cells come from the page shown.
    std::vector<TGridBlock::Column> columns;
    int titleHeight = 34;
    QSize defaultSize{1300, 820};
    PageFactory rotor; // the first page
    PageFactory blade; // the second page
  };

  TRotorBookForm(TApplication* application, Def def);
  ~TRotorBookForm() override;

  void RefreshForm() override;
  void TipVSSelected(const QString& type) override;
  TAdvStringGrid* MainGrid() const override;
  QString HistoryTable() const override;
  void ResetLayout(float scale) override;

  TRotorPage& Page(int index) const { return *pages_[index]; }
  TRotorPage& ActivePage() const;
  QTabWidget* PageControl = nullptr;
  TADODataSet ADODSGrid;

  // The user turned the page.
  void PageControlChange();
  // Lists the active page's rows of the current type.
  void FillGrid();
  TGridBlock& GridBlock() { return *grid_; }
  // Selects the row of id in the grid (the first row when it is not there).
  void ReselectRow(int id);

protected:
  void BuildClient(QWidget* client) override;
  QList<BarItem> TypeBarItems() const override;
  void FormShow() override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  void FormResize() override;

private:
  QString withType(const QString& text) const;
  void setPageHeight(float scale);
  QWidget* pageEditor() const;
  int neededHeight() const;
  void keepEditorInView();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void selectFirstRow();

  Def def_;
  std::vector<std::unique_ptr<TRotorPage>> pages_;
  TGridBlock* grid_ = nullptr;
};

} // namespace korvel
