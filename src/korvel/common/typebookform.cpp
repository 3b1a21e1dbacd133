/*
 * Runs a per-type book: a grid of the chosen type's rows above a record editor, both driven by
 * TRecordEditor through the TRecordHooks overrides here. BuildClient builds the grid block, an
 * optional strip under it and the editor panels, and ConnectRecordEditor hands the buttons, groups
 * and grid to the machine. Choosing a type, or refreshing, reopens ADODSTable with the type bound,
 * fills the grid and shows a row. On OK the machine calls Validate and WriteRecord, then
 * AfterSave, which rebuilds the bar and reselects the saved row. The editor is available only
 * while a type is chosen.
 */
#include "typebookform.h"

#include "fratipvs.h"

#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/exceptionguard.h"
#include "ui/focus.h"
#include "ui/panelsize.h"

#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace korvel {

EditorButtons MakeEditorButtons(QWidget* panel, bool withAdd, const char* cancelName) {
  QLayout* buttons = panel->layout();
  // Each button is parented to the panel and appended to the panel's existing layout, so the panel
  // must already have a layout.
  auto make = [panel, buttons](const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), panel);
    button->setObjectName(QLatin1String(name));
    buttons->addWidget(button);
    return button;
  };
  EditorButtons b;
  // The creation order, add, edit, cancel, ok, is the order the buttons take in the layout.
  if (withAdd)
    b.add = make("cmdAdd", "Добавить");
  b.edit = make("cmdEdit", "Изменить");
  b.cancel = make(cancelName, "Отменить");
  b.ok = make("cmdOK", "OK");
  return b;
}

// The base takes tag and typeList from def before it is moved. fields_ and editor_ are then built
// from def_, which works because def_ is declared before them.
TTypeBookForm::TTypeBookForm(TApplication* application, Def def)
    : TTipVSForm(application, def.tag, def.typeList), def_(std::move(def)), fields_(def_.fields),
      editor_(ADODSTable, ADOConZim, *this,
              {.generator = def_.generator,
               .canDelete = def_.canDelete,
               .saveInTransaction = def_.saveInTransaction}) {
  ADODSTable.setObjectName(def_.datasetName);
  ADODSGrid.setObjectName("ADODSGrid");
  // Both datasets are owned by the window and use the same connection, ADOConZim.
  for (TADODataSet* ds : {&ADODSTable, &ADODSGrid}) {
    ds->setParent(this);
    ds->SetConnection(&ADOConZim);
  }
  ADODSTable.SetLockType(ltBatchOptimistic);
  SetKeyPreview(true);
  // Nothing to add or change until a type is chosen.
  editor_.SetAvailable([this] { return !CurrentTipVS().isEmpty(); });
}

TTypeBookForm::~TTypeBookForm() = default;

TAdvStringGrid* TTypeBookForm::MainGrid() const {
  return grid_ ? grid_->Grid() : nullptr;
}

QString TTypeBookForm::CaptionFor(const QString& type) const {
  return type.isEmpty() ? def_.caption : def_.caption + " для " + type;
}

QString TTypeBookForm::HeaderFor(const QString& type) const {
  return type.isEmpty() ? def_.headerText : def_.headerText + " для " + type;
}

QVariantList TTypeBookForm::SelectValues() const {
  return {CurrentTipVS()};
}

void TTypeBookForm::BuildClient(QWidget* client) {
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  grid_ = new TGridBlock(this, {.gridName = def_.gridName,
                                .headerText = def_.headerText,
                                .section = QLatin1String(def_.tag),
                                .columns = def_.columns,
                                .titleHeight = def_.titleHeight,
                                .minColumnWidth = def_.minColumnWidth,
                                .historyTable = def_.table});
  // Restoring the grid's defaults refills it, and selecting a row moves the editor to that row's
  // key.
  grid_->SetOnRestoreDefaults([this] { FillGrid(); });
  grid_->SetOnSelectRow([this](int row) { editor_.SelectKey(grid_->KeyAt(row)); });
  layout->addWidget(grid_->Header());

  auto* splitter = new QSplitter(Qt::Vertical, client);
  splitter->setObjectName("Splitter1");
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter, 1);
  // The strip is created with the splitter as parent, then moved into the new area beneath the
  // grid.
  if (QWidget* footer = BuildGridFooter(splitter)) {
    // The grid and the strip under it share the upper part of the splitter.
    auto* area = new QWidget(splitter);
    area->setObjectName("PanGrid");
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(grid_->Grid(), 1);
    footer->setParent(area);
    column->addWidget(footer);
    splitter->addWidget(area);
  } else {
    splitter->addWidget(grid_->Grid());
  }
  // The editor panels are built without a parent and become the splitter's second part inside the
  // scrolling panel "PanBottom".
  editorRoot_ = layout_.Build(def_.editor, nullptr);
  splitter->addWidget(ScrollingPanel("PanBottom", editorRoot_, splitter));
  // widget(0) is either the grid alone or the area holding the grid and its strip.
  SetSplitterClient(splitter, splitter->widget(0));

  // Each field's control is created under the editor root and placed by the layout according to
  // its definition, before the machine is connected.
  fields_.Build(editorRoot_, this,
                [this](const FieldDef& desc, QWidget* control) { layout_.Place(desc, control); });
  ConnectRecordEditor(editor_, layout_, grid_->Grid(), editorRoot_, this, def_.cancelName);
}

void ConnectRecordEditor(TRecordEditor& editor, const TEditorLayout& layout, TAdvStringGrid* grid,
                         QWidget* root, QObject* context, const char* cancelName) {
  // This path always creates the Add button.
  const EditorButtons b = MakeEditorButtons(layout.Buttons(), true, cancelName);
  editor.SetControls({.add = b.add,
                      .edit = b.edit,
                      .ok = b.ok,
                      .cancel = b.cancel,
                      .panels = layout.Groups(),
                      .grid = grid,
                      .root = root},
                     context);
  editor.SetBrowseState();
}

void TTypeBookForm::RefreshForm() {
  // When KeepEdit returns true, the refresh stops here and the editor and grid stay as they are;
  // OpenTable is what KeepEdit is given to run.
  if (editor_.KeepEdit([this] { OpenTable(); }))
    return;
  editor_.SetAdding(false);
  // A refresh sets the caption without a type and rebuilds the bar, which reopens the last-used
  // item.
  SetCaption(CaptionFor(QString()));
  RebuildTypeBar();
  grid_->Columns().LoadColumnMenu();
  OpenTable();
  TableOpened();
  ClearEdit();
  editor_.SetBrowseState();
  FillGrid();
  editor_.SetCurrentId(grid_->SelectFirst());
  grid_->Grid()->Select();
}

void TTypeBookForm::TipVSSelected(const QString& type) {
  TTipVSForm::TipVSSelected(type);
  SetCaption(CaptionFor(type));
  ClearEdit();
  editor_.SetBrowseState();
  OpenTable();
  TableOpened();
  FillGrid();
  selectFirstRow();
}

void TTypeBookForm::selectFirstRow() {
  // Selecting the row shows its record.
  if (grid_->Grid()->RowCount() >= 3 && !grid_->KeyAt(2).isEmpty()) {
    grid_->Grid()->SetRow(2);
    grid_->Grid()->SelectCell(1, 2);
    // The key text goes through toInt, so a non-numeric key gives 0.
    editor_.SetCurrentId(grid_->KeyAt(2).toInt());
  } else {
    ClearEdit();
  }
}

void TTypeBookForm::OpenTable() {
  ADODSTable.Close();
  ADODSTable.Open(def_.selectSql, SelectValues());
}

void TTypeBookForm::FillGrid() {
  grid_->SetHeaderText(HeaderFor(CurrentTipVS()));
  // Without a type, no rows are read; the grid is emptied and the cursor reset.
  if (CurrentTipVS().isEmpty()) {
    grid_->FillEmpty();
    unsetCursor();
    return;
  }
  TADODataSet* rows = GridRows();
  // Rows from GridRows, when a window supplies them, take precedence over ADODSTable.
  grid_->Fill(rows ? *rows : ADODSTable, ADODSGrid);
}

void TTypeBookForm::ShowRecord() {
  fields_.Show(ADODSTable);
}

void TTypeBookForm::ClearEdit() {
  fields_.Clear();
}

bool TTypeBookForm::Validate() {
  // The fields are normalised first, then checked against the open table; false stops the save.
  fields_.Normalise();
  return fields_.Check(ADODSTable);
}

void TTypeBookForm::WriteRecord(TADODataSet& record, bool) {
  // The type is written to its column by position, before the fields write theirs. adding is
  // ignored because the same columns are written either way.
  record.Fields(def_.typeColumn).SetAsString(CurrentTipVS());
  fields_.Write(record);
}

void TTypeBookForm::AfterSave() {
  // The type is chosen again from a new list, which selects the first row;
  // the saved row is selected after it.
  const int saved = editor_.CurrentId();
  ReselectTipVS();
  ADODSTable.Requery();
  editor_.SetBrowseState();
  ClearEdit();
  editor_.SetCurrentId(saved);
  grid_->Reselect(saved, 1);
}

void TTypeBookForm::Reload() {
  ADODSTable.Requery();
  FillGrid();
  // When no rows are left, the editor is emptied instead of reselecting a row.
  if (!ADODSTable.IsEmpty())
    grid_->Reselect(editor_.CurrentId(), 1);
  else
    ClearEdit();
}

void TTypeBookForm::EnteredEdit(bool adding) {
  // The name control can be edited only while adding. Adding focuses it; editing focuses editFocus
  // instead. Either control may be absent and is then skipped.
  QWidget* name = fields_.Control(def_.nameField);
  if (name)
    name->setEnabled(adding);
  QWidget* focus = adding ? name : fields_.Control(def_.editFocus);
  if (focus)
    focus->setFocus();
}

bool TTypeBookForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
  // Outside editing, the key is left to other handlers.
  if (!editor_.IsEditing())
    return false;
  return EnterMovesFocus(editorRoot_, key);
}

void TTypeBookForm::FormResize() {
  // A resize can arrive before BuildClient has created the grid block.
  if (grid_)
    grid_->Grid()->AutoFitColumns(false);
}

} // namespace korvel
