#include "dictionaryform.h"

#include "func.h"
#include "gridexportmenu.h"

#include "errors.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"
#include "ui/cursor.h"
#include "ui/exceptionguard.h"
#include "ui/messagebox.h"
#include "ui/panelsize.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace korvel {
namespace {

constexpr quint32 kEvenRowColor = 0xFFFAF4;
constexpr quint32 kOddRowColor = 0xFFF1E1;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

} // namespace

TDictionaryForm::TDictionaryForm(TApplication* application, Def def)
    : TKorForm(application, def.tag), def_(std::move(def)), editor_(def_.fields) {
  setObjectName(QLatin1String(def_.tag));
  ADODSTable.setObjectName(def_.datasetName);
  ADODSTemp.setObjectName("ADODSTemp");
  ADODSReport.setObjectName("ADODSReport");
  // Children of the form, so that they are found by name like its controls
  // (each leaves the form's children when it is destroyed first).
  for (TADODataSet* ds : {&ADODSTable, &ADODSTemp, &ADODSReport}) {
    ds->setParent(this);
    ds->SetConnection(&ADOConZim);
  }
  ADODSTable.SetLockType(ltBatchOptimistic);
  SetMinimiseWhenLeft(!def_.modal);
}

std::function<QString(TADODataSet&)> TDictionaryForm::IndexText(int position, QStringList texts,
                                                                QString otherwise) {
  return [position, texts = std::move(texts), otherwise = std::move(otherwise)](TADODataSet& r) {
    const TField& field = r.Fields(position);
    if (field.IsNull())
      return otherwise;
    const qint64 value = field.AsInt64();
    return value >= 0 && value < texts.size() ? texts[value] : otherwise;
  };
}

std::function<QString(TADODataSet&)> TDictionaryForm::TextAt(int position) {
  return [position](TADODataSet& r) { return r.Fields(position).AsString(); };
}

TDictionaryForm::~TDictionaryForm() = default;

void TDictionaryForm::FormCreate() {
  buildWindow();
  BuildEditor(editPanel_);
  TKorForm::FormCreate();
}

void TDictionaryForm::buildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  header_ = new THeaderControl(this);
  header_->setObjectName("HeaderGrig");
  header_->AddSection(def_.headerText, 2000);
  layout->addWidget(header_);

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("Splitter1");
  layout->addWidget(splitter_, 1);

  grid_ = new TAdvStringGrid(splitter_);
  grid_->setObjectName(def_.gridName);
  splitter_->addWidget(grid_);

  panBottom_ = new QWidget(splitter_);
  panBottom_->setObjectName("PanBottom");
  splitter_->addWidget(panBottom_);
  SetSplitterClient(splitter_, grid_);

  // The panel keeps the height the user (or the layout keys) gave it even
  // when that is less than its controls need; they scroll then.
  auto* outer = new QVBoxLayout(panBottom_);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(panBottom_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(1); // not the height of its scroll bars
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  scroll->setWidget(content);
  auto* bottom = new QVBoxLayout(content);
  bottom->setContentsMargins(4, 2, 4, 2);
  bottom->setSpacing(2);
  editPanel_ = new QWidget(content);
  editPanel_->setObjectName(def_.editPanelName);
  auto* form = new QFormLayout(editPanel_);
  form->setContentsMargins(0, 0, 0, 0);
  form->setVerticalSpacing(2);
  bottom->addWidget(editPanel_);
  bottom->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdAdd_ = makeButton(content, "cmdAdd", "Добавить");
  cmdEdit_ = makeButton(content, "cmdEdit", "Изменить");
  cmdOK_ = makeButton(content, "cmdOK", "ОК");
  cmdCancel_ = makeButton(content, def_.canDelete ? "cmdCancDel" : "cmdCancel", "Отмена");
  for (QPushButton* b : {cmdAdd_, cmdEdit_, cmdOK_, cmdCancel_})
    buttons->addWidget(b);
  bottom->addLayout(buttons);
  editPanel_->setEnabled(false);

  connectGuarded(cmdAdd_, &QPushButton::clicked, this, [this] { cmdAddClick(); });
  connectGuarded(cmdEdit_, &QPushButton::clicked, this, [this] { cmdEditClick(); });
  connectGuarded(cmdOK_, &QPushButton::clicked, this, [this] { cmdOKClick(); });
  connectGuarded(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancelClick(); });

  std::vector<GridColumn> columns;
  for (const Column& c : def_.columns)
    columns.push_back({c.title, c.width});
  columns_ = std::make_unique<TGridColumns>(
      this, grid_, header_, QLatin1String(def_.tag), [this] { return IniFile(); },
      std::move(columns));
  columns_->SetOnRestoreDefaults([this] { FillGrid(); });
  columns_->PMColHide()->AddItem("MnHide", "Скрыть колонку", [this](TMenuItem*) {
    guarded([this] { columns_->HideColumnByHeader(clickedHeader); }, this);
  });
  exportMenu_ = new TGridExportMenu(this, grid_, header_);
  bindGrid();
}

void TDictionaryForm::bindGrid() {
  grid_->SetOnGetCellColor([](int col, int row) -> std::optional<quint32> {
    if (row < 2 || col == 0)
      return std::nullopt;
    return row % 2 == 0 ? kEvenRowColor : kOddRowColor;
  });
  grid_->SetOnGetAlignment([](int, int row) -> std::optional<Qt::Alignment> {
    if (row == 0)
      return Qt::AlignCenter;
    return std::nullopt;
  });
  grid_->SetOnSelectCell([this](int col, int row, bool& canSelect) {
    guarded([&] { gridSelectCell(col, row, canSelect); }, this);
  });
  grid_->SetOnMouseDown([this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    guarded(
        [&] {
          int col = -1;
          int row = -1;
          grid_->MouseToCell(x, y, col, row);
          if (col >= 1 && row >= 2 && !grid_->Cells(col, row).isEmpty())
            grid_->SelectCell(col, row);
        },
        this);
  });
  grid_->SetOnMouseMove([this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    guarded([&] { gridMouseMove(x, y); }, this);
  });
  grid_->SetOnMouseUp([this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    guarded([&] { gridMouseUp(button, x, y); }, this);
  });
  grid_->SetOnColumnMoved(
      [this](int, int) { guarded([this] { columns_->SaveColumnOrder(); }, this); });
  grid_->SetOnCanSort([this](int, bool&) { setCursor(Qt::WaitCursor); });
  grid_->SetOnClickSort([this](int) {
    unsetCursor();
    grid_->Select();
  });
}

void TDictionaryForm::gridMouseMove(int x, int y) {
  int col = -1;
  int row = -1;
  grid_->MouseToCell(x, y, col, row);
  if (col >= 1 && row >= 2 && !grid_->Cells(col, row).isEmpty()) {
    grid_->SetHint(grid_->Cells(col, row));
    grid_->SetShowHint(true);
  } else {
    grid_->SetShowHint(false);
  }
}

void TDictionaryForm::gridMouseUp(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton)
    return;
  int col = -1;
  int row = -1;
  grid_->MouseToCell(x, y, col, row);
  if (col < 1 || row < 0)
    return;
  clickedHeader = grid_->Cells(col, row);
  const QPoint at = grid_->mapToGlobal(QPoint(x, y));
  if (row == 0)
    columns_->PMColHide()->Popup(at.x(), at.y());
  else
    exportMenu_->PMGridExport()->Popup(at.x(), at.y());
}

void TDictionaryForm::FormResize() {
  if (grid_)
    grid_->AutoFitColumns(false);
}

bool TDictionaryForm::IsEditing() const {
  return editPanel_ && editPanel_->isEnabled();
}

void TDictionaryForm::RefreshForm() {
  SetCaption(def_.caption);
  if (IsEditing() && !isNew_) {
    // Changing a row: keep what the user typed, only find the row again.
    OpenTable();
    if (ADODSTable.Locate("ID", currentId_))
      return;
  }
  if (IsEditing() && isNew_)
    return;
  isNew_ = false;
  LoadColumnMenu();
  ClearEdit();
  SetBrowseState();
  OpenTable();
  FillGrid();
  const int key = columns_->KeyColumn();
  if (!grid_->Cells(key, 2).isEmpty()) {
    currentId_ = grid_->Cells(key, 2).toInt();
    grid_->SelectCell(1, 2);
  } else {
    currentId_ = 0;
  }
  grid_->Select();
}

void TDictionaryForm::LoadColumnMenu() {
  columns_->LoadColumnMenu();
}

void TDictionaryForm::OpenTable() {
  ADODSTable.Close();
  ADODSTable.SetCommandText(def_.selectSql);
  ADODSTable.Open();
}

void TDictionaryForm::FillGrid() {
  grid_->BeginUpdate();
  grid_->UnHideColumnsAll();
  grid_->Clear();
  grid_->SetFixedRows(2);
  grid_->SetRowCount(2);
  grid_->SetRowHeights(1, 10);
  columns_->SetUpGrid();
  grid_->SetSortColumn(1);
  grid_->SetSortRow(1);
  grid_->SetSortShow(true);

  ADODSReport.Clone(ADODSTable);
  const int key = columns_->KeyColumn();
  grid_->SetRowCount(2 + ADODSReport.RecordCount());
  std::vector<int> at;
  for (int k = 0; k < columns_->Count(); ++k)
    at.push_back(columns_->Position(k));
  for (ADODSReport.First(); !ADODSReport.Eof(); ADODSReport.Next()) {
    const int r = ADODSReport.RecNo() + 1;
    if (!ADODSReport.Fields(0).IsNull())
      grid_->SetCells(key, r, ADODSReport.Fields(0).AsString());
    for (size_t k = 0; k < at.size(); ++k)
      grid_->SetCells(at[k], r, def_.columns[k].text(ADODSReport));
  }
  AutoSizeColumns(*grid_, 1, 0, 10, 40, -1);
  grid_->AutoFitColumns(false);
  grid_->EndUpdate();
  grid_->Select();
}

void TDictionaryForm::SetBrowseState() {
  cmdAdd_->setEnabled(true);
  cmdEdit_->setEnabled(true);
  cmdOK_->setEnabled(false);
  cmdCancel_->setEnabled(def_.canDelete);
  if (def_.canDelete)
    cmdCancel_->setText("Удалить");
  editPanel_->setEnabled(false);
  grid_->setEnabled(true);
}

void TDictionaryForm::SetEditState() {
  cmdAdd_->setEnabled(false);
  cmdEdit_->setEnabled(false);
  cmdOK_->setEnabled(true);
  cmdCancel_->setEnabled(true);
  if (def_.canDelete)
    cmdCancel_->setText("Отменить");
  editPanel_->setEnabled(true);
  grid_->setEnabled(false);
}

void TDictionaryForm::gridSelectCell(int, int row, bool&) {
  const QString key = grid_->Cells(columns_->KeyColumn(), row);
  if (ADODSTable.Eof() || key.isEmpty())
    return;
  currentId_ = key.toInt();
  if (ADODSTable.Locate("ID", currentId_))
    ShowRecord();
  else
    ClearEdit();
}

void TDictionaryForm::cmdAddClick() {
  if (!ADODSTable.Eof())
    currentId_ = ADODSTable.FieldByName("ID").AsInteger();
  if (!def_.orderField.isEmpty()) {
    ADODSTemp.Close();
    ADODSTemp.Open("SELECT Max(" + def_.table + "." + def_.orderField + ") AS MAX_" +
                   def_.orderField + " FROM " + def_.table + ";");
    maxId_ = ADODSTemp.Fields(0).IsNull() ? 0 : ADODSTemp.Fields(0).AsInt64();
    ADODSTemp.Close();
  }
  isNew_ = true;
  ClearEdit();
  SetEditState();
  NameEdit()->setFocus();
}

void TDictionaryForm::cmdEditClick() {
  if (ADODSTable.Eof())
    return;
  currentId_ = ADODSTable.FieldByName("ID").AsInteger();
  isNew_ = false;
  SetEditState();
  NameEdit()->setFocus();
}

void TDictionaryForm::cmdOKClick() {
  SaveRecord();
}

void TDictionaryForm::cmdCancelClick() {
  if (def_.canDelete && !IsEditing()) {
    deleteRecord();
    return;
  }
  ADODSTable.CancelBatch();
  ADODSTable.Requery();
  SetBrowseState();
  ClearEdit();
  FillGrid();
  if (!ADODSTable.Eof())
    reselect(currentId_, 1);
}

void TDictionaryForm::deleteRecord() {
  // The row deleted is the one the grid shows selected.
  if (ADODSTable.Eof() || currentId_ == 0 || !ADODSTable.Locate("ID", currentId_))
    return;
  if (Application()->MessageBox(DeleteQuestion(), "Внимание!", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  ADODSTable.Delete();
  ADODSTable.UpdateBatch();
  RefreshForm();
}

namespace {

bool hasQuotes(const QString& text) {
  return text.contains('"') || text.contains('\'');
}

QString withoutQuotes(QString text) {
  return text.replace('"', ' ').replace('\'', ' ');
}

} // namespace

void TDictionaryForm::cleanTexts() {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (!edit->isReadOnly() && hasQuotes(edit->text()))
      edit->setText(withoutQuotes(edit->text()));
  }
  // A list's items are the window's own; only a typed text can hold quotes.
  for (QComboBox* combo : findChildren<QComboBox*>()) {
    if (combo->isEditable() && hasQuotes(combo->currentText()))
      combo->setEditText(withoutQuotes(combo->currentText()));
  }
}

bool TDictionaryForm::isDuplicate(const QString& name) {
  if (def_.uniqueColumn.isEmpty())
    return false;
  // The database answers with at most one row: a stored name equal to the
  // typed one once both lose their blanks (letter case counts). A row being
  // changed leaves out every row named as it is stored, apart from letter
  // case. Names compare with "=", so "_" and "%" in them are only themselves.
  const QString column = def_.uniqueColumn;
  QString compact = name;
  compact.remove(' ');
  QString sql =
      "Select First 1 ID From " + def_.table + " Where Replace(" + column + ", ' ', '') = ?";
  QVariantList values{compact};
  if (!isNew_) {
    sql += " And Upper(" + column + ") <> Upper(?)";
    values << ADODSTable.FieldByName(column).AsString();
  }
  ADODSTemp.Close();
  ADODSTemp.Open(sql + ";", values);
  const bool found = !ADODSTemp.IsEmpty();
  ADODSTemp.Close();
  return found;
}

bool TDictionaryForm::SaveRecord() {
  // The row being changed is the current one for every step below.
  if (!isNew_ && !ADODSTable.Locate("ID", currentId_))
    throw Exception("Запись не найдена: её удалили в другом окне.");
  cleanTexts();
  editor_.TrimTexts();
  QLineEdit* nameEdit = NameEdit();
  QString name = nameEdit->text().trimmed();
  name.remove(QStringLiteral("№"));
  name.replace('!', '.');
  nameEdit->setText(name);
  if (!CheckFields())
    return false;
  if (isDuplicate(name)) {
    Application()->MessageBox(def_.duplicatePrefix + name + " уже есть в базе.", "Внимание!",
                              MB_ICONWARNING);
    nameEdit->setFocus();
    return false;
  }
  writeRecord();
  currentId_ = ADODSTable.FieldByName("ID").AsInteger();
  ADODSTable.Requery();
  SetBrowseState();
  ClearEdit();
  FillGrid();
  reselect(currentId_, 2);
  return true;
}

void TDictionaryForm::writeRecord() {
  // A save that failed earlier may have left its change behind; it is
  // written anew from what the editor holds now.
  ADODSTable.CancelBatch();
  // The first row of an empty table gets the prepared number as it is.
  const qint64 order = ADODSTable.RecordCount() > 0 ? maxId_ + 1 : maxId_;
  if (isNew_) {
    ADODSTable.Insert();
  } else {
    // Dropping a failed change may have moved the cursor off the row.
    ADODSTable.Locate("ID", currentId_);
    ADODSTable.Edit();
  }
  if (!def_.generator.isEmpty()) {
    TField& key = ADODSTable.Fields(0);
    if (key.IsNull() || key.AsInt64() == 0)
      key.SetAsInt64(GenId(ADOConZim, def_.generator));
  }
  WriteFields(ADODSTable, isNew_);
  if (isNew_ && !def_.orderField.isEmpty())
    ADODSTable.FieldByName(def_.orderField).SetAsInt64(order);
  ADODSTable.Post();
  ADODSTable.UpdateBatch();
  if (isNew_)
    maxId_ = order;
  isNew_ = false;
}

void TDictionaryForm::reselect(int id, int col) {
  int row = grid_->Find(QString::number(id));
  if (row < 0)
    row = 2;
  grid_->SetRow(row);
  grid_->SelectCell(col, row);
  grid_->Select();
}

void TDictionaryForm::AddEditRow(QWidget* panel, const QString& caption, QWidget* control) {
  auto* form = static_cast<QFormLayout*>(panel->layout());
  if (caption.isEmpty()) {
    form->addRow(control);
    return;
  }
  auto* label = new QLabel(caption, panel);
  label->setBuddy(control);
  form->addRow(label, control);
}

// ---- the editor built from Def::fields ----

void TDictionaryForm::BuildEditor(QWidget* panel) {
  editor_.Build(panel, this, [this, panel](const QString& caption, QWidget* control) {
    AddEditRow(panel, caption, control);
  });
}

void TDictionaryForm::ShowRecord() {
  editor_.Show(ADODSTable);
}

void TDictionaryForm::ClearEdit() {
  editor_.Clear();
}

QLineEdit* TDictionaryForm::NameEdit() const {
  return editor_.NameEdit();
}

bool TDictionaryForm::CheckFields() {
  return editor_.Check();
}

void TDictionaryForm::WriteFields(TADODataSet& record, bool) {
  editor_.Write(record);
}

} // namespace korvel
