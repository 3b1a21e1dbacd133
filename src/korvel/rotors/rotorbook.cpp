/*
 * Drives the rotor windows: a type grid above a tab control, with one TRotorPage per tab. Each
 * page owns a dataset, a field set, an editor layout and a TRecordEditor, and answers the editor's
 * hooks through its virtual methods. The form keeps both pages but routes the grid, the type list,
 * the buttons and the keys to the active page. Changing the type, the tab or refreshing follows
 * one order: drop edits, reopen the tables, fill the grid, then select its first row. The tab
 * control's height follows each page's editor, so its controls stay visible.
 */
#include "rotorbook.h"

#include "common/editorlayout.h"

#include "common/moduleapplication.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/exceptionguard.h"
#include "ui/focus.h"
#include "ui/messagebox.h"
#include "ui/panelsize.h"

#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel {
namespace {

// The page control's frame around a page.
constexpr int kPageFrame = 8;

} // namespace

// ---- a page ----

TRotorPage::TRotorPage(TRotorBookForm& form, RotorPageDef def)
    : QObject(&form), form_(form), def_(std::move(def)), fields_(def_.fields),
      editor_(table_, form.ADOConZim, *this,
              {.generator = def_.generator, .canDelete = true, .saveInTransaction = true}) {
  // The dataset is parented to the page, and batch-optimistic locking holds changes until the
  // editor saves them. That is why DropEdit can throw them away with CancelBatch.
  table_.setObjectName(QLatin1String(def_.datasetName));
  table_.setParent(this);
  table_.SetConnection(&form.ADOConZim);
  table_.SetLockType(ltBatchOptimistic);
  // Nothing to add or change until a type is chosen.
  editor_.SetAvailable([this] { return !form_.CurrentTipVS().isEmpty(); });
}

TRotorPage::~TRotorPage() = default;

void TRotorPage::Build(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  // The layout builds the editor's panels with no parent; ScrollingPanel then wraps them, so an
  // editor taller than the tab scrolls instead of being cut off.
  root_ = layout_.Build(def_.editor, nullptr);
  column->addWidget(ScrollingPanel("", root_, page));
  // Each field's control is placed by its FieldDef, so the layout decides positions and the field
  // set only creates and binds the controls.
  fields_.Build(root_, &form_,
                [this](const FieldDef& desc, QWidget* control) { layout_.Place(desc, control); });
  BuildExtras(root_);

  QLayout* buttons = layout_.Buttons()->layout();
  auto make = [this, buttons](const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), layout_.Buttons());
    // Button names get the page's suffix (e.g. "cmdAdd" + "Vt"), which keeps the two pages'
    // buttons apart within one window.
    button->setObjectName(QLatin1String(name) + QLatin1String(def_.buttons));
    buttons->addWidget(button);
    return button;
  };
  QPushButton* add = make("cmdAdd", "Добавить");
  QPushButton* edit = make("cmdEdit", "Изменить");
  QPushButton* cancel = make("cmdCancDel", "Удалить");
  QPushButton* ok = make("cmdOK", "OK");
  // The editor is wired to this page's buttons and panels but to the window's single shared grid,
  // so both pages drive the same grid.
  editor_.SetControls({.add = add,
                       .edit = edit,
                       .ok = ok,
                       .cancel = cancel,
                       .panels = layout_.Groups(),
                       .grid = form_.MainGrid(),
                       .root = root_},
                      &form_);
  editor_.SetBrowseState();
}

// The bound values follow selectSql's order: the current type first, then the page's own extra
// values, such as the rotor kind.
void TRotorPage::Open() {
  table_.Close();
  QVariantList values{form_.CurrentTipVS()};
  values += def_.selectValues;
  table_.Open(def_.selectSql, values);
  Opened();
}

void TRotorPage::DropEdit() {
  table_.CancelBatch();
  editor_.SetAdding(false);
  editor_.SetBrowseState();
  ClearEdit();
}

void TRotorPage::ShowRecord() {
  fields_.Show(table_);
}

void TRotorPage::ClearEdit() {
  fields_.Clear();
}

// The field set normalises its values before checking them. CheckExtras runs only once the field
// checks pass, because && stops at the first false.
bool TRotorPage::Validate() {
  fields_.Normalise();
  return fields_.Check(table_) && CheckExtras();
}

// Column 1 of the record gets the current aircraft type, so a saved row always belongs to the type
// shown in the bar.
void TRotorPage::WriteRecord(TADODataSet& record, bool) {
  record.Fields(1).SetAsString(form_.CurrentTipVS());
  fields_.Write(record);
}

// The id is read before ReselectTipVS, which reopens both pages and resets the selection; it is
// restored afterwards so the saved row stays selected. Saved (the push) runs only when the row is
// found in the dataset.
void TRotorPage::AfterSave() {
  const int saved = editor_.CurrentId();
  if (table_.Locate("ID", saved))
    Saved();
  // The type is chosen again from a new bar, which reads both pages again.
  form_.ReselectTipVS();
  editor_.SetBrowseState();
  ClearEdit();
  editor_.SetCurrentId(saved);
  form_.ReselectRow(saved);
}

// After a requery the grid is refilled, and the current id is selected again; an empty table
// instead clears the editor.
void TRotorPage::Reload() {
  table_.Requery();
  Opened();
  form_.FillGrid();
  if (!table_.IsEmpty())
    form_.ReselectRow(editor_.CurrentId());
  else
    ClearEdit();
}

void TRotorPage::EnteredEdit(bool) {
  if (QWidget* name = fields_.Control(def_.nameField))
    name->setFocus();
}

bool TRotorPage::ConfirmDelete() {
  // A Yes from the standard question box is the only answer that lets the delete go ahead.
  return Application()->MessageBox(DeleteQuestion(), DeleteCaption(), MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

// ---- the window ----

TRotorBookForm::TRotorBookForm(TApplication* application, Def def)
    : TTipVSForm(application, def.tag, QString()), def_(std::move(def)) {
  ADODSGrid.setObjectName("ADODSGrid");
  ADODSGrid.setParent(this);
  ADODSGrid.SetConnection(&ADOConZim);
  // Page order is fixed: index 0 is the rotor page and index 1 is the blade page. The bar's type
  // list comes from the rotor page until the tab changes.
  pages_.push_back(def_.rotor(*this));
  pages_.push_back(def_.blade(*this));
  SetTypeList(pages_[0]->Definition().typeList);
  SetKeyPreview(true);
  // The layout keeps no size of the window itself: it opens large enough
  // for the hub editor under a screenful of rows.
  resize(def_.defaultSize);
}

TRotorBookForm::~TRotorBookForm() = default;

TRotorPage& TRotorBookForm::ActivePage() const {
  // The rotor page is used before the tab control exists or when it reports -1 (no tab). Any index
  // above 0 maps to the blade page.
  const int index = PageControl ? PageControl->currentIndex() : 0;
  return *pages_[index > 0 ? 1 : 0];
}

TAdvStringGrid* TRotorBookForm::MainGrid() const {
  return grid_ ? grid_->Grid() : nullptr;
}

QString TRotorBookForm::HistoryTable() const {
  return ActivePage().Definition().table;
}

// With type "Ми-8", "Лопасти ВВ" becomes "Лопасти ВВ для Ми-8"; with no type chosen, the text
// stays as it is.
QString TRotorBookForm::withType(const QString& text) const {
  return CurrentTipVS().isEmpty() ? text : text + " для " + CurrentTipVS();
}

QList<TTipVSForm::BarItem> TRotorBookForm::TypeBarItems() const {
  return {{def_.barHeading, false},
          {"Типы воздушных судов", true},
          {withType(ActivePage().Definition().barItem), false}};
}

void TRotorBookForm::BuildClient(QWidget* client) {
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  std::vector<TGridBlock::Column> columns = def_.columns;
  for (size_t i = 0; i < columns.size(); ++i)
    columns[i].text = [this, i](TADODataSet& record) {
      const std::vector<cells::Text>& cells = ActivePage().Definition().cells;
      return i < cells.size() ? cells[i](record) : QString();
    };
  grid_ = new TGridBlock(this, {.gridName = "GridVint",
                                .headerText = pages_[0]->Definition().headerText,
                                .section = QLatin1String(def_.tag),
                                .columns = columns,
                                .titleHeight = def_.titleHeight,
                                .minColumnWidth = 40,
                                // The rows listed change with the page.
                                .historyTable = {}});
  grid_->Header()->setObjectName("HeaderGrig");
  grid_->SetOnRestoreDefaults([this] { FillGrid(); });
  grid_->SetOnSelectRow([this](int row) { ActivePage().SelectKey(grid_->KeyAt(row)); });
  layout->addWidget(grid_->Header());

  auto* splitter = new QSplitter(Qt::Vertical, client);
  splitter->setObjectName("SplitterVint");
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter, 1);
  splitter->addWidget(grid_->Grid());
  PageControl = new QTabWidget(splitter);
  PageControl->setObjectName("PageControl");
  splitter->addWidget(PageControl);
  SetSplitterClient(splitter, grid_->Grid());
  for (const auto& page : pages_) {
    auto* tab = new QWidget(PageControl);
    tab->setObjectName(QLatin1String(page->Definition().tabName));
    PageControl->addTab(tab, page->Definition().tabCaption);
    page->Build(tab);
    // The editor inside the scroll area built by Page::Build is watched, so that layout and resize
    // events can raise the tab control's minimum height.
    if (QWidget* editor = tab->findChild<QScrollArea*>()->widget())
      editor->installEventFilter(this);
  }
  connectGuarded(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
  setPageHeight(Scale());
}

QWidget* TRotorBookForm::pageEditor() const {
  QWidget* page = PageControl ? PageControl->currentWidget() : nullptr;
  const auto* scroll = page ? page->findChild<QScrollArea*>() : nullptr;
  return scroll ? scroll->widget() : nullptr;
}

int TRotorBookForm::neededHeight() const {
  QWidget* editor = pageEditor();
  // The need is the editor's minimum height plus the tab bar and the 8-pixel frame; for example
  // 400 + 24 + 8 = 432. Without an editor it is 0.
  return editor ? editor->minimumSizeHint().height() + PageControl->tabBar()->sizeHint().height() +
                      kPageFrame
                : 0;
}

void TRotorBookForm::keepEditorInView() {
  // Never lower than the page's editor needs on this desktop (its fields
  // arrange themselves by the room they get): its controls stay in view
  // whatever the designed height was measured in.
  const int needed = neededHeight();
  // Compared first, so an unchanged need sets nothing during the frequent layout events.
  if (PageControl->minimumHeight() != needed)
    PageControl->setMinimumHeight(needed);
}

void TRotorBookForm::setPageHeight(float scale) {
  keepEditorInView();
  // For example, a designed 300 at scale 1.25 gives 375; if the editor needs 432, the extent
  // becomes 432. A pageHeight of 0 leaves the extent untouched.
  const int designed = int(float(ActivePage().Definition().pageHeight) * scale);
  if (designed > 0)
    SetPanelExtent(PageControl, Qt::Vertical, std::max(designed, neededHeight()));
}

bool TRotorBookForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pageEditor() &&
      (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
    keepEditorInView();
  return TTipVSForm::eventFilter(watched, event);
}

void TRotorBookForm::FormShow() {
  TTipVSForm::FormShow();
  // The editors' needs are known once their controls are polished.
  setPageHeight(Scale());
}

void TRotorBookForm::ResetLayout(float scale) {
  TTipVSForm::ResetLayout(scale);
  setPageHeight(scale);
}

void TRotorBookForm::RefreshForm() {
  // An edit in progress stays; only the rows are read again.
  if (ActivePage().Editor().KeepEdit([this] { ActivePage().Open(); }))
    return;
  SetCaption(def_.caption);
  RebuildTypeBar();
  grid_->Columns().LoadColumnMenu();
  // Refresh comes before Open, so the dictionary data (oil types) is read before the rows that
  // refer to it. DropEdit comes after Open, so the editor starts empty on fresh data.
  for (const auto& page : pages_) {
    page->Refresh();
    page->Open();
    page->DropEdit();
  }
  FillGrid();
  selectFirstRow();
}

void TRotorBookForm::TipVSSelected(const QString& type) {
  TTipVSForm::TipVSSelected(type);
  for (const auto& page : pages_) {
    // Each edit is dropped before reopening, so unsaved changes of the old type are never written
    // under the new one.
    page->DropEdit();
    page->Open();
  }
  FillGrid();
  selectFirstRow();
}

void TRotorBookForm::PageControlChange() {
  // Both pages drop their edits, including the page just left. Tables are reopened only when a
  // type is chosen; otherwise the grid is filled empty.
  for (const auto& page : pages_)
    page->DropEdit();
  setPageHeight(Scale());
  SetTypeList(ActivePage().Definition().typeList);
  RebuildTypeBar();
  if (!CurrentTipVS().isEmpty())
    for (const auto& page : pages_)
      page->Open();
  FillGrid();
  selectFirstRow();
}

void TRotorBookForm::FillGrid() {
  const RotorPageDef& page = ActivePage().Definition();
  grid_->SetHeaderText(withType(page.headerText));
  if (CurrentTipVS().isEmpty()) {
    grid_->FillEmpty();
    return;
  }
  grid_->Fill(ActivePage().Table(), ADODSGrid);
}

void TRotorBookForm::selectFirstRow() {
  TRotorPage& page = ActivePage();
  // Row 2 is taken as the first listed row. With no type, or an empty key there, the editor's id
  // is set to 0 and nothing is selected.
  const QString key = grid_->KeyAt(2);
  if (CurrentTipVS().isEmpty() || key.isEmpty()) {
    page.Editor().SetCurrentId(0);
    return;
  }
  grid_->Grid()->SetRow(2);
  grid_->Grid()->SelectCell(1, 2);
  page.Editor().SetCurrentId(key.toInt());
  page.SelectKey(key);
}

void TRotorBookForm::ReselectRow(int id) {
  grid_->Reselect(id, 1);
  ActivePage().SelectKey(grid_->KeyAt(grid_->Grid()->Row()));
}

bool TRotorBookForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
  TRotorPage& page = ActivePage();
  // Returning false outside editing lets the key take its usual path. While editing, the key goes
  // to EnterMovesFocus within the current tab.
  if (!page.Editor().IsEditing())
    return false;
  return EnterMovesFocus(PageControl->currentWidget(), key);
}

void TRotorBookForm::FormResize() {
  // Columns are refitted on each resize; before BuildClient there is no grid yet, so nothing is
  // done.
  if (grid_)
    grid_->Grid()->AutoFitColumns(false);
}

} // namespace korvel
