/*
 * Keeps the forms of one aircraft type's periodic maintenance cycle, stored as one table row per
 * type with one CASEn column per cycle position. readCycle turns that row into the ordered forms
 * and a sorted list of every stored value, and fillGrid lists the forms keyed by their column
 * name. Editing runs through the TRecordHooks overrides: BeforeAdd picks the next column,
 * EnteredEdit takes a snapshot, Validate checks the input, BeforeWrite adds columns and compares
 * the snapshot, WriteRecord writes the row and WithinSave writes the type flag. DeleteInstead
 * shifts the fixed closing positions back by one column.
 */
#include "ptoforms.h"

#include "common/func.h"
#include "common/listentryeditor.h"
#include "common/typebookform.h"

#include "db/transactionguard.h"
#include "errors.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/listbox.h"
#include "ui/focus.h"
#include "ui/messagebox.h"
#include "ui/panelsize.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel {
namespace {

// The positions that close every cycle, in order.
const QStringList kFixed = {"АРЗ", "Продление", "Списание"};
// A cycle column is "CASE" and its number; no cycle needs more.
constexpr int kMaxCycleColumn = 500;
// ShowRecord reads the flag by this position from a "Select *" of the type's settings, while
// WithinSave writes it by column name, so both must mean the same column.
constexpr int kTypeFlagPosition = 18; // PTO_PLAN_OT_PRED_NAR of the type's row
// Group names that the layout uses to place controls: the form group holds the name, timing and
// tolerances, and the periods group holds the period entry and its list.
constexpr const char* kForm = "grpForma";
constexpr const char* kPeriods = "grpPeriod";

// Inverse of cycleNumber: 3 gives "CASE3".
QString cycleColumn(int number) {
  return QStringLiteral("CASE") + QString::number(number);
}

// Returns 0 for any other name: "CASE12" gives 12, while "ID", "CASE" and "CASE12345" give 0.
// Callers treat 0 as "not a cycle column", so "CASE0" is never a position either.
int cycleNumber(const QString& column) {
  static const QRegularExpression pattern(QStringLiteral("^CASE([0-9]{1,4})$"));
  const QRegularExpressionMatch m = pattern.match(column);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A required integer field in the form group at the given row; the same warning is used for an
// empty entry and for a non-number.
FieldDef required(const char* name, int position, const char* label, const char* caption, int row) {
  return IntegerField(name, position, QString::fromUtf8(label), kWarnFill)
      .Required(kWarnFill)
      .In(kForm, row)
      .Caption(QString::fromUtf8(caption));
}

// Fields at position -1 are not bound to a column by position: ShowRecord and WriteRecord fill and
// write them by name themselves (the tolerance pair and the form name).
std::vector<FieldDef> fields(const TPtoFormsForm::Def& d) {
  std::vector<FieldDef> f;
  // Airframe: VREMIA_F1 2, VREMIA_FORMA 3 (the tolerances are one column);
  // engine: VREMIA_FORMA 2, DOPUSK_FORMA 3.
  if (d.firstForm)
    f.push_back(required("txtTimeF1", 2, "Время Ф-1", "Время Ф-1:", 1));
  // The airframe stores the time between forms at position 3 and the engine stores it at 2; rows 1
  // to 4 fall under the name at row 0.
  f.push_back(required("txtTimeForma", d.firstForm ? 3 : 2, "Время формы", "Время ΔФ:", 2));
  if (d.firstForm)
    f.push_back(required("txtDopuskF1", -1, "Допуск Ф-1", "Допуск Ф-1:", 3));
  f.push_back(required("txtDopuskForma", d.firstForm ? -1 : 3, "Допуск формы", "Допуск ΔФ:", 4));
  // The name has no fixed column: it is the cycle column in column_, which changes with the
  // selected grid row.
  f.push_back(TextField("txtNameForma", -1, "Название формы")
                  .Required()
                  .In(kForm, 0)
                  .Caption("Название формы:"));
  return f;
}

} // namespace

// fields(def_) reads the moved member, so it relies on def_ being declared before fields_. The
// editor has no generator because the type's single row is found by ID in BeforeWrite.
TPtoFormsForm::TPtoFormsForm(TApplication* application, Def def)
    : TTipVSForm(application, def.tag, QLatin1String(def.tag)), def_(std::move(def)),
      fields_(fields(def_)),
      editor_(ADOQueryForma, ADOConZim, *this,
              {.generator = {}, .canDelete = true, .saveInTransaction = true}) {
  ADOQueryForma.setObjectName("ADOQueryForma");
  ADODSTipDanVS.setObjectName("ADODSTipDanVS");
  // Both datasets share the form's connection, so the ALTER TABLE, the data save and the flag
  // update all run on one connection.
  for (TADODataSet* ds : {&ADOQueryForma, &ADODSTipDanVS}) {
    ds->setParent(this);
    ds->SetConnection(&ADOConZim);
  }
  // Batch optimistic locking is what lets DeleteInstead hold its edit until UpdateBatch or
  // CancelBatch.
  ADOQueryForma.SetLockType(ltBatchOptimistic);
  SetKeyPreview(true);
  // Add and edit stay unavailable until a type is selected, and the record panel appears only once
  // a grid row with a cycle column is chosen.
  editor_.SetAvailable([this] { return !CurrentTipVS().isEmpty(); });
  editor_.SetRowShown([this] { return !column_.isEmpty(); });
}

TPtoFormsForm::~TPtoFormsForm() = default;

TAdvStringGrid* TPtoFormsForm::MainGrid() const {
  return grid_ ? grid_->Grid() : nullptr;
}

QList<TTipVSForm::BarItem> TPtoFormsForm::TypeBarItems() const {
  return {{def_.barTitle, false}, {"Типы воздушных судов", true}};
}

QString TPtoFormsForm::caption() const {
  const QString base = QStringLiteral("Перечень форм периодического ТО");
  // With type "T" and kind " (планер)" the caption is "Перечень форм периодического ТО для T
  // (планер)"; with no type, only the kind is appended.
  return CurrentTipVS().isEmpty() ? base + def_.kind : base + " для " + CurrentTipVS() + def_.kind;
}

// The grid goes above a vertical splitter and the editor below it, inside a scrolling panel.
void TPtoFormsForm::BuildClient(QWidget* client) {
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  grid_ = new TGridBlock(this, {.gridName = "GridForma",
                                .headerText = caption(),
                                .section = QLatin1String(def_.tag),
                                .columns = {{"№ пп", 50, {}}, {"Название формы", 200, {}}},
                                .historyTable = def_.table});
  // Restoring grid defaults refills the rows from the query that is already open, without reading
  // it again.
  grid_->SetOnRestoreDefaults([this] { fillGrid(); });
  grid_->SetOnSelectRow([this](int row) { showRow(row); });
  layout->addWidget(grid_->Header());
  auto* splitter = new QSplitter(Qt::Vertical, client);
  splitter->setObjectName("Splitter1");
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter, 1);
  splitter->addWidget(grid_->Grid());

  // The periods group sits on the left and the form group takes the rest; the button panel lies
  // below both.
  editorRoot_ = layout_.Build(Split("PanEditor", Qt::Vertical,
                                    {Client(Split("PanDetals", Qt::Horizontal,
                                                  {Group("PanLeft", kPeriods, "Периоды форм"),
                                                   Client(Group("PanForma", kForm, "Форма"))})),
                                     ButtonPanel("PanEdit")}),
                              nullptr);
  splitter->addWidget(ScrollingPanel("PanBottom", editorRoot_, splitter));
  SetSplitterClient(splitter, grid_->Grid());
  // Each field's control is placed into the group and row named by its In().
  fields_.Build(editorRoot_, this,
                [this](const FieldDef& desc, QWidget* control) { layout_.Place(desc, control); });

  // Entries can be added to the period list only while the record editor is editing.
  periods_ = new TListEntryEditor(editorRoot_, "lstPeriod", "txtPeriod",
                                  [this] { return editor_.IsEditing(); });
  // Periods are running times: digits only.
  periods_->Edit()->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]*"), periods_->Edit()));
  periods_->List()->SetColumns(3);
  layout_.Place(TextField("txtPeriod", -1, QString()).In(kPeriods, 0).Caption("Период:"),
                periods_->Edit());
  layout_.Place(TextField("lstPeriod", -1, QString()).In(kPeriods, 1), periods_->List());
  // Only the airframe has the checkbox; otherwise chkPravila stays null, and every later use tests
  // it.
  if (def_.typeFlag) {
    // On several lines: on one the rule would set the editor's width.
    chkPravila = new QCheckBox("При назначении очередного ТО, вести\nотсчет от наработки, при "
                               "которой было\nвыполнено предыущее ТО.",
                               editorRoot_);
    chkPravila->setObjectName("chkPravila");
    layout_.Place(FlagField("chkPravila", -1).In(kForm, 5), chkPravila);
  }

  ConnectRecordEditor(editor_, layout_, grid_->Grid(), editorRoot_, this, "cmdCancDel");
}

// When KeepEdit returns true, the edit in progress stays and nothing below resets it.
void TPtoFormsForm::RefreshForm() {
  if (editor_.KeepEdit([this] { openTable(); }))
    return;
  addingForm_ = false;
  editor_.SetAdding(false);
  SetCaption(caption());
  ClearEdit();
  editor_.SetBrowseState();
  ReselectTipVS();
  // With no type, nothing else fills the grid, so it is emptied here.
  if (CurrentTipVS().isEmpty())
    fillGrid();
}

// A new type drops any pending add, reopens both tables and refills the grid. showRow(2) shows the
// key at grid row 2, or clears the editor when that row has none.
void TPtoFormsForm::TipVSSelected(const QString& type) {
  TTipVSForm::TipVSSelected(type);
  SetCaption(caption());
  addingForm_ = false;
  ClearEdit();
  editor_.SetBrowseState();
  openTable();
  fillGrid();
  showRow(2);
}

// The engine window never opens ADODSTipDanVS, so ShowRecord and WithinSave find it inactive and
// skip the flag.
void TPtoFormsForm::openTable() {
  ADOQueryForma.Close();
  // The table comes from the window's definition, never from input.
  ADOQueryForma.Open("Select * From " + def_.table + " Where TIP_VS = ? Order By ID;",
                     {CurrentTipVS()});
  if (def_.typeFlag) {
    ADODSTipDanVS.Close();
    ADODSTipDanVS.Open("Select * From TIPOVYE_DANNYE_VS Where TIP_VS = ? Order By ID;",
                       {CurrentTipVS()});
  }
}

// Reads only the first row, the fields from firstCycleColumn on, and skips names that are not
// cycle columns as well as null values. Example: CASE1="Ф-1", CASE2="Ф-2", CASE3="АРЗ",
// CASE4="Продление", CASE5="Списание" gives forms (1,Ф-1) and (2,Ф-2), lastColumn 2, and five
// "n=value" entries. The fixed test here is case-sensitive.
TPtoFormsForm::Cycle TPtoFormsForm::readCycle(TADODataSet& row) const {
  Cycle cycle;
  if (!row.Active() || row.IsEmpty())
    return cycle;
  row.First();
  for (int i = def_.firstCycleColumn; i < row.FieldCount(); ++i) {
    const int number = cycleNumber(row.Fields(i).FieldName());
    if (number == 0 || row.Fields(i).IsNull())
      continue;
    const QString value = row.Fields(i).AsString();
    cycle.values << QString::number(number) + "=" + value;
    if (!kFixed.contains(value)) {
      cycle.forms.emplace_back(number, value);
      cycle.lastColumn = std::max(cycle.lastColumn, number);
    }
  }
  // Pairs compare by column number first, so the forms come out in cycle order.
  std::sort(cycle.forms.begin(), cycle.forms.end());
  // A text sort ("10=…" before "2=…") is enough because the list is only compared for equality
  // with another list sorted the same way.
  cycle.values.sort();
  return cycle;
}

// The first cell is a running count from 1, not the column number; the column name is the row key
// that showRow reads back.
void TPtoFormsForm::fillGrid() {
  grid_->SetHeaderText(caption());
  std::vector<TGridBlock::TextRow> rows;
  if (!CurrentTipVS().isEmpty()) {
    int n = 0;
    for (const auto& [number, name] : readCycle(ADOQueryForma).forms)
      rows.push_back({cycleColumn(number), {QString::number(++n), name}});
  }
  grid_->FillTexts(rows);
  if (CurrentTipVS().isEmpty())
    unsetCursor();
}

// A grid row without a key, such as an empty grid, clears the editor instead of showing the type's
// row.
void TPtoFormsForm::showRow(int gridRow) {
  column_ = grid_->KeyAt(gridRow);
  if (column_.isEmpty()) {
    ClearEdit();
    return;
  }
  ShowRecord();
}

// Every form of the type shares one row, so the timing, tolerances and periods are the same
// whichever row is chosen; only the name comes from column_.
void TPtoFormsForm::ShowRecord() {
  ClearEdit();
  if (ADOQueryForma.Active() && !ADOQueryForma.IsEmpty()) {
    ADOQueryForma.First();
    editor_.SetCurrentId(ADOQueryForma.FieldByName("ID").AsInteger());
    fields_.Show(ADOQueryForma);
    if (def_.firstForm) {
      const QString tolerances = ADOQueryForma.FieldByName("DOPUSK_F1_AND_TO").AsString();
      // The airframe's two tolerances are one column joined by '%': "5%10" gives "5" and "10".
      // With no '%', left(-1) returns the whole text for Ф-1 and ΔФ stays empty.
      const qsizetype split = tolerances.indexOf('%');
      qobject_cast<QLineEdit*>(fields_.Control("txtDopuskF1"))->setText(tolerances.left(split));
      qobject_cast<QLineEdit*>(fields_.Control("txtDopuskForma"))
          ->setText(split < 0 ? QString() : tolerances.mid(split + 1));
    }
    // The periods are stored as WriteRecord writes them, each followed by ';'.
    periods_->SetEntries(SplitList(ADOQueryForma.FieldByName("PERIOD_FORMA").AsString()));
    // column_ can name a column that does not exist yet, such as one chosen by BeforeAdd; in that
    // case the name stays empty.
    if (!column_.isEmpty() && ADOQueryForma.FindField(column_))
      qobject_cast<QLineEdit*>(fields_.Control("txtNameForma"))
          ->setText(ADOQueryForma.FieldByName(column_).AsString());
  }
  // The box is ticked only when the stored flag is exactly 1; a missing settings row leaves it
  // clear.
  if (chkPravila) {
    chkPravila->setChecked(ADODSTipDanVS.Active() && !ADODSTipDanVS.IsEmpty() &&
                           ADODSTipDanVS.Fields(kTypeFlagPosition).AsInt64() == 1);
  }
}

// A new form shares the type's row, so only its name is cleared and the shown timing and periods
// stay to be saved with it.
void TPtoFormsForm::ClearEdit() {
  if (addingForm_) {
    // A new form of the cycle: its timing and periods stay the type's.
    qobject_cast<QLineEdit*>(fields_.Control("txtNameForma"))->clear();
    return;
  }
  fields_.Clear();
  periods_->Clear();
  if (chkPravila)
    chkPravila->setChecked(false);
}

// The new form takes the column after the last form. With lastColumn 2 this is "CASE3", which
// currently holds "АРЗ" until WriteRecord moves the fixed positions on; an empty cycle gives
// "CASE1".
void TPtoFormsForm::BeforeAdd() {
  addingForm_ = true;
  column_ = cycleColumn(readCycle(ADOQueryForma).lastColumn + 1);
}

void TPtoFormsForm::EnteredEdit(bool adding) {
  if (!adding)
    addingForm_ = false;
  // BeforeWrite compares against this snapshot to detect a change saved by another user during the
  // edit.
  shownCycle_ = readCycle(ADOQueryForma).values;
  fields_.Control("txtNameForma")->setFocus();
}

// The name check is needed because readCycle treats any fixed value as a closing position, so a
// form named like one would vanish from the list.
bool TPtoFormsForm::Validate() {
  fields_.Normalise();
  if (!fields_.Check(ADOQueryForma))
    return false;
  if (periods_->Entries().isEmpty()) {
    FunOK(QString(), kWarnFormPeriods);
    periods_->Edit()->setFocus();
    return false;
  }
  const QString name = qobject_cast<QLineEdit*>(fields_.Control("txtNameForma"))->text();
  if (kFixed.contains(name, Qt::CaseInsensitive)) {
    Application()->MessageBox("«" + name +
                                  "» обозначает постоянную позицию цикла; дайте форме другое "
                                  "название.",
                              "Внимание!", MB_ICONWARNING);
    fields_.Control("txtNameForma")->setFocus();
    return false;
  }
  return true;
}

// Throws when the range leaves 1 to 500. An empty column_ gives cycleNumber 0, so from is 0 and
// the call throws. Each missing column is looked up in the Firebird system table
// RDB$RELATION_FIELDS and added as VARCHAR(50).
void TPtoFormsForm::ensureColumns(int from, int to) {
  if (from < 1 || to > kMaxCycleColumn)
    throw Exception("Цикл не может иметь больше " + QString::number(kMaxCycleColumn) + " позиций.");
  bool added = false;
  for (int n = from; n <= to; ++n) {
    const QString column = cycleColumn(n);
    auto exists = [&] {
      TADODataSet ds;
      ds.SetConnection(&ADOConZim);
      ds.Open("Select 1 From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = ? And "
              "RDB$FIELD_NAME = ?",
              {def_.table, column});
      return !ds.IsEmpty();
    };
    if (exists())
      continue;
    // The table is no longer read while it changes.
    ADOQueryForma.Close();
    try {
      // Table and column are the definition's and "CASE" with a number.
      ADOConZim.Execute("ALTER TABLE " + def_.table + " ADD " + column + " VARCHAR(50);");
      added = true;
    } catch (const Exception&) {
      // Another user may have added it meanwhile: that is as good.
      if (!exists())
        throw;
    }
  }
  // The history procedure runs only when it exists in the database and only when at least one
  // column was added.
  if (added) {
    // The change history covers the new columns too.
    TADODataSet history;
    history.SetConnection(&ADOConZim);
    history.Open("Select 1 From RDB$PROCEDURES Where RDB$PROCEDURE_NAME = 'KOR_ISTORIA_TRIGGERS'");
    if (!history.IsEmpty())
      ADOConZim.Execute("EXECUTE PROCEDURE KOR_ISTORIA_TRIGGERS");
  }
}

// An add needs the form's column and the three after it for the fixed positions (CASE3 gives CASE3
// to CASE6); an edit needs only its own column.
void TPtoFormsForm::BeforeWrite() {
  const int number = cycleNumber(column_);
  if (addingForm_)
    ensureColumns(number, number + 3);
  else
    ensureColumns(number, number);
  // Read afresh: a cycle that another user changed meanwhile is not
  // overwritten.
  openTable();
  if (readCycle(ADOQueryForma).values != shownCycle_)
    throw Exception("Перечень форм этого типа изменил другой пользователь. Нажмите «Отменить», "
                    "чтобы увидеть его, и повторите изменение.");
  // The form count is taken before the write, so WriteRecord can add one for a new form.
  formsBefore_ = static_cast<int>(readCycle(ADOQueryForma).forms.size());
  // The type's row is inserted only when it has none yet; otherwise even an added form is an
  // update of the existing row, found by its ID.
  editor_.SetAdding(ADOQueryForma.IsEmpty());
  if (!ADOQueryForma.IsEmpty()) {
    ADOQueryForma.First();
    editor_.SetCurrentId(ADOQueryForma.FieldByName("ID").AsInteger());
  }
}

void TPtoFormsForm::WriteRecord(TADODataSet& record, bool) {
  // Position 1 holds the type, the same value the query filters on.
  record.Fields(1).SetAsString(CurrentTipVS());
  fields_.Write(record);
  auto text = [this](const char* name) {
    return qobject_cast<QLineEdit*>(fields_.Control(name))->text();
  };
  if (def_.firstForm)
    record.FieldByName("DOPUSK_F1_AND_TO")
        .SetAsString(text("txtDopuskF1") + "%" + text("txtDopuskForma"));
  // Two periods "100" and "200" are written as "100;200;".
  QString periods;
  for (const QString& p : periods_->Entries())
    periods += p + ";";
  record.FieldByName("PERIOD_FORMA").SetAsString(periods);
  const int number = cycleNumber(column_);
  record.FieldByName(column_).SetAsString(text("txtNameForma"));
  int forms = formsBefore_;
  // On add, the fixed values move to the three columns after the new form. With the new form in
  // CASE3 they go to CASE4 to CASE6, and COL_VO_FORMA becomes 2 + 1 + 3 = 6.
  if (addingForm_) {
    for (int i = 0; i < kFixed.size(); ++i)
      record.FieldByName(cycleColumn(number + 1 + i)).SetAsString(kFixed[i]);
    ++forms;
  }
  record.FieldByName("COL_VO_FORMA").SetAsInteger(forms + static_cast<int>(kFixed.size()));
}

// The flag is updated by the row's ID in the type's settings, and only when the airframe's
// checkbox exists and that row was found.
void TPtoFormsForm::WithinSave(TADODataSet&, bool) {
  if (!chkPravila || !ADODSTipDanVS.Active() || ADODSTipDanVS.IsEmpty())
    return;
  ADOConZim.Execute("Update TIPOVYE_DANNYE_VS Set PTO_PLAN_OT_PRED_NAR = ? Where ID = ?",
                    {chkPravila->isChecked() ? 1 : 0, ADODSTipDanVS.FieldByName("ID").AsInt64()});
}

// column_ is saved first because reselecting the type can change it, and the same column is then
// selected again in the grid.
void TPtoFormsForm::AfterSave() {
  const QString saved = column_;
  addingForm_ = false;
  ReselectTipVS();
  grid_->ReselectKey(saved, 2);
  showRow(grid_->Grid()->Row());
}

void TPtoFormsForm::Reload() {
  const QString shown = column_;
  addingForm_ = false;
  openTable();
  fillGrid();
  grid_->ReselectKey(shown, 1);
  showRow(grid_->Grid()->Row());
}

// Only the last form can be removed. The fixed values move back one column so they start where
// that form was, the column after them is cleared and COL_VO_FORMA drops by one. Example: last
// form in CASE3 gives CASE3 to CASE5 set to the fixed values, CASE6 cleared, and 2 + 3 = 5.
bool TPtoFormsForm::DeleteInstead() {
  const Cycle before = readCycle(ADOQueryForma);
  if (before.forms.empty())
    return true;
  if (column_ != cycleColumn(before.lastColumn)) {
    Application()->MessageBox("Возможно удалить только последнюю запись.", "Внимание!",
                              MB_ICONINFORMATION);
    return true;
  }
  const int last = before.lastColumn;
  // Ensures that the shifted and cleared columns exist; this may close the query, which is then
  // reopened.
  ensureColumns(last, last + 3);
  openTable();
  // A change by another user since the list was read stops the delete and shows the cycle again.
  if (readCycle(ADOQueryForma).values != before.values) {
    Reload();
    throw Exception("Перечень форм этого типа изменил другой пользователь: он показан заново.");
  }
  {
    db::TransactionGuard transaction(ADOConZim);
    ADOQueryForma.First();
    ADOQueryForma.Edit();
    for (int i = 0; i < kFixed.size(); ++i)
      ADOQueryForma.FieldByName(cycleColumn(last + i)).SetAsString(kFixed[i]);
    ADOQueryForma.FieldByName(cycleColumn(last + 3)).Clear();
    ADOQueryForma.FieldByName("COL_VO_FORMA")
        .SetAsInteger(static_cast<int>(before.forms.size()) - 1 + static_cast<int>(kFixed.size()));
    ADOQueryForma.Post();
    // When the batch update fails, CancelBatch discards the cached edit before the error is passed
    // on, so the commit is skipped.
    try {
      ADOQueryForma.UpdateBatch();
      transaction.commit();
    } catch (...) {
      ADOQueryForma.CancelBatch();
      throw;
    }
  }
  column_.clear();
  ReselectTipVS();
  return true;
}

// Enter moves the focus through the editor only while editing.
bool TPtoFormsForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
  return editor_.IsEditing() && EnterMovesFocus(editorRoot_, key);
}

} // namespace korvel
