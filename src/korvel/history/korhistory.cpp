#include "korhistory.h"

#include "historychange.h"

#include "common/preparedstatement.h"
#include "common/typedtext.h"

#include "db/tableinfo.h"
#include "errors.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/maskedit.h"
#include "ui/cursor.h"
#include "ui/exceptionguard.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel {
namespace {

// Columns of the history statement.
enum Column { kId, kTime, kUser, kAction, kKey, kValues, kLongValues };

const QString kAllUsers = QStringLiteral("Все пользователи");
const QString kAllFields = QStringLiteral("Все поля");

QString actionText(const QString& code) {
  if (code.startsWith('I'))
    return QStringLiteral("Добавление");
  if (code.startsWith('D'))
    return QStringLiteral("Удаление");
  return QStringLiteral("Изменение");
}

// The grid shows one line per changed column; its texts come from the
// unpacked change (TGridBlock::FillTexts), so the columns need no cell text.
std::vector<TGridBlock::Column> columns() {
  return {
      {"Время", 120, {}}, {"Пользователь", 90, {}}, {"Действие", 80, {}}, {"Запись", 60, {}},
      {"Поле", 120, {}},  {"Было", 150, {}},        {"Стало", 150, {}},
  };
}

// The database's own description of table, the only source of the column
// names a restore or the column filter puts forward; none when there is no
// such table.
std::optional<db::TableInfo> describedTable(TADOConnection& connection, const QString& table) {
  try {
    return db::TableInfo::load(connection, table);
  } catch (const EConnectionError&) {
    throw;
  } catch (const EDatabaseError&) {
    return std::nullopt;
  }
}

// The history keeps texts in their first 4000 characters.
constexpr int kKeptCharacters = 4000;

QVariant storedValue(const std::optional<QString>& value) {
  return value ? QVariant(*value) : QVariant();
}

} // namespace

TfrmKorHistory::TfrmKorHistory(TApplication* application, QString table, qint64 key, QString title)
    : TKorForm(application, "frmKorHistory"), table_(std::move(table)), key_(key),
      title_(std::move(title)) {
  setObjectName("frmKorHistory");
  ADODSHistory.setObjectName("ADODSHistory");
  ADODSHistory.setParent(this);
  ADODSHistory.SetConnection(&ADOConZim);
  resize(900, 520);
}

TfrmKorHistory::~TfrmKorHistory() = default;

TAdvStringGrid* TfrmKorHistory::MainGrid() const {
  return grid_ ? grid_->Grid() : nullptr;
}

void TfrmKorHistory::FormCreate() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* filters = new QWidget(this);
  filters->setObjectName("PanFilter");
  auto* row = new QHBoxLayout(filters);
  row->setContentsMargins(4, 4, 4, 0);
  auto addLabel = [filters, row](const char* text) { row->addWidget(new QLabel(text, filters)); };
  txtFrom = new TMaskEdit(filters);
  txtFrom->setObjectName("txtFrom");
  txtTo = new TMaskEdit(filters);
  txtTo->setObjectName("txtTo");
  for (TMaskEdit* date : {txtFrom, txtTo}) {
    date->SetEditMask("!99/99/99;1;_");
    date->setMaximumWidth(date->fontMetrics().horizontalAdvance("00.00.00") + 24);
  }
  cboUser = new QComboBox(filters);
  cboUser->setObjectName("cboUser");
  cboColumn = new QComboBox(filters);
  cboColumn->setObjectName("cboColumn");
  addLabel("Период с:");
  row->addWidget(txtFrom);
  addLabel("по:");
  row->addWidget(txtTo);
  addLabel("Пользователь:");
  row->addWidget(cboUser, 1);
  addLabel("Поле:");
  row->addWidget(cboColumn, 1);
  cmdRestore = new QPushButton("Вернуть прежние значения", filters);
  cmdRestore->setObjectName("cmdRestore");
  row->addWidget(cmdRestore);
  layout->addWidget(filters);

  grid_ = new TGridBlock(this, {.gridName = "GridHistory",
                                .headerText = title_,
                                .section = "frmKorHistory",
                                .columns = columns()});
  grid_->SetOnRestoreDefaults([this] { fillGrid(); });
  layout->addWidget(grid_->Header());
  layout->addWidget(grid_->Grid(), 1);
  lblMore = new QLabel("Показаны " + QString::number(kMostChanges) +
                           " последних изменений. Чтобы увидеть более ранние, задайте период.",
                       this);
  lblMore->setObjectName("lblMore");
  lblMore->setContentsMargins(4, 0, 4, 2);
  lblMore->hide();
  layout->addWidget(lblMore);

  // A date half typed is no bound yet: its keystrokes read nothing again.
  for (TMaskEdit* date : {txtFrom, txtTo})
    connectGuarded(date, &QLineEdit::textChanged, this, [this] { fillGrid(false); });
  for (QComboBox* combo : {cboUser, cboColumn})
    connectGuarded(combo, &QComboBox::activated, this, [this] { fillGrid(false); });
  connectGuarded(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestoreClick(); });
  TKorForm::FormCreate();
}

void TfrmKorHistory::RefreshForm() {
  checkHistoryShape();
  SetCaption("История изменений: " + title_);
  grid_->Columns().LoadColumnMenu();
  fillFilters();
  fillGrid();
}

// A database made before the history, or whose history is still kept a row
// per column, is told apart from a fault: the user learns what brings it up
// to date.
void TfrmKorHistory::checkHistoryShape() {
  TADODataSet ds;
  ds.SetConnection(&ADOConZim);
  ds.Open("Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'KOR_ISTORIA' And "
          "RDB$FIELD_NAME In ('TABLITSA', 'ZNACHENIA')");
  switch (ds.Fields(0).AsInteger()) {
  case 2:
    return;
  case 0:
    throw Exception("В этой базе история изменений не ведётся: выполните для неё сценарий "
                    "db/history.sql.");
  default:
    throw Exception("История изменений этой базы хранится в прежнем виде: выполните для неё "
                    "сценарий db/history.sql, он переведёт историю в нынешний вид без потерь.");
  }
}

QString TfrmKorHistory::shownChanges(QVariantList& values) const {
  values = {table_};
  if (key_ < 0)
    return QStringLiteral(" Where TABLITSA = ?");
  values << key_;
  return QStringLiteral(" Where TABLITSA = ? And KLUCH = ?");
}

void TfrmKorHistory::fillFilters() {
  QVariantList values;
  const QString where = shownChanges(values);
  auto fill = [](QComboBox* combo, const QString& all, const QStringList& items) {
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(all);
    combo->addItems(items);
    combo->setCurrentIndex(std::max(0, combo->findText(chosen)));
  };
  TADODataSet ds;
  ds.SetConnection(&ADOConZim);
  ds.Open("Select Distinct POLZOVATEL From KOR_ISTORIA" + where + " Order By 1", values);
  QStringList users;
  for (ds.First(); !ds.Eof(); ds.Next())
    users << ds.Fields(0).AsString().trimmed();
  fill(cboUser, kAllUsers, users);

  // A row's columns that its changes name; a book's, the columns its
  // changes are recorded for (reading all of a large book's changes to
  // learn their names would take seconds).
  QStringList names;
  ds.Close();
  if (key_ >= 0) {
    ds.Open("Select ZNACHENIA, ZNACHENIA_DLINNYE From KOR_ISTORIA" + where, values);
    for (ds.First(); !ds.Eof(); ds.Next())
      if (const auto change = UnpackChange(StoredChange(ds, 0, 1)))
        for (const ChangedColumn& column : *change)
          names << column.name;
  } else if (const std::optional<db::TableInfo> described = describedTable(ADOConZim, table_)) {
    for (const QString& column : described->columns)
      if (!described->blobs.contains(column))
        names << column;
  }
  names.removeDuplicates();
  names.sort();
  fill(cboColumn, kAllFields, names);
}

QString TfrmKorHistory::statement(QVariantList& values) const {
  QString sql = shownChanges(values);
  // A period bound given whole; a date half typed or not existing is no
  // bound yet.
  const int year = QDate::currentDate().year();
  if (const std::optional<QDate> from = ShortDateFromText(txtFrom->Text(), year)) {
    sql += QStringLiteral(" And VREMIA >= ?");
    values << QDateTime(*from, QTime(0, 0));
  }
  if (const std::optional<QDate> to = ShortDateFromText(txtTo->Text(), year)) {
    sql += QStringLiteral(" And VREMIA < ?");
    values << QDateTime(to->addDays(1), QTime(0, 0));
  }
  if (cboUser->currentIndex() > 0) {
    sql += QStringLiteral(" And POLZOVATEL = ?");
    values << cboUser->currentText();
  }
  // The statement keeps the changes that name the column (and those whose
  // values merely hold its name); the lines of other columns are left out
  // when the changes are unpacked.
  if (cboColumn->currentIndex() > 0) {
    sql += QStringLiteral(" And (Position(Cast(? As Varchar(100)) In ZNACHENIA) > 0 Or "
                          "Position(Cast(? As Varchar(100)) In ZNACHENIA_DLINNYE) > 0)");
    values << NameItem(cboColumn->currentText()) << NameItem(cboColumn->currentText());
  }
  // The newest changes first, one more than are shown (to tell whether
  // there are older ones): the IDs are given in the order of the changes.
  // They are found first by their IDs alone, so that the sort of a large
  // book's changes does not carry their values.
  const QVariantList filters = values;
  values << filters;
  const QString newest = "Select ID From KOR_ISTORIA" + sql + " Order By ID Desc Rows " +
                         QString::number(kMostChanges + 1);
  return "Select ID, VREMIA, POLZOVATEL, DEISTVIE, KLUCH, ZNACHENIA, ZNACHENIA_DLINNYE From "
         "KOR_ISTORIA" +
         sql + " And ID >= (Select Min(ID) From (" + newest + ")) Order By ID Desc";
}

void TfrmKorHistory::fillGrid(bool force) {
  QVariantList values;
  const QString sql = statement(values);
  if (!force && ADODSHistory.Active() && sql == shownSql_ && values == shownValues_)
    return;
  TBusyCursor busy;
  ADODSHistory.Close();
  ADODSHistory.Open(sql, values);
  shownSql_ = sql;
  shownValues_ = values;
  const QString only = cboColumn->currentIndex() > 0 ? cboColumn->currentText() : QString();
  std::vector<TGridBlock::TextRow> rows;
  int changes = 0;
  for (ADODSHistory.First(); !ADODSHistory.Eof() && changes < kMostChanges;
       ADODSHistory.Next(), ++changes) {
    TADODataSet& r = ADODSHistory;
    const QStringList change{
        r.Fields(kTime).AsDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
        r.Fields(kUser).AsString(), actionText(r.Fields(kAction).AsString()),
        r.Fields(kKey).AsString()};
    const QString key = r.Fields(kId).AsString();
    const QString stored = StoredChange(r, kValues, kLongValues);
    const auto columns = UnpackChange(stored);
    if (!columns) {
      // Not the triggers' form (written by hand): shown as it is.
      if (only.isEmpty())
        rows.push_back({key, change + QStringList{QString(), stored, QString()}});
      continue;
    }
    for (const ChangedColumn& c : *columns)
      if (only.isEmpty() || c.name == only)
        rows.push_back({key, change + QStringList{c.name, c.before.value_or(QString()),
                                                  c.after.value_or(QString())}});
  }
  lblMore->setVisible(!ADODSHistory.Eof());
  grid_->FillTexts(rows);
  grid_->SelectFirst();
}

void TfrmKorHistory::cmdRestoreClick() {
  TAdvStringGrid* grid = grid_->Grid();
  const QString id = grid_->KeyAt(grid->Row());
  if (id.isEmpty() || !ADODSHistory.Locate("ID", id.toLongLong()))
    return;
  const QString action = ADODSHistory.Fields(kAction).AsString();
  const qint64 key = ADODSHistory.Fields(kKey).AsInt64();
  const QString when =
      ADODSHistory.Fields(kTime).AsDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
  if (action.startsWith('I')) {
    Application()->MessageBox("Добавление записи так не отменить: удалите запись в её окне.",
                              "Внимание!", MB_ICONWARNING);
    return;
  }
  if (Application()->MessageBox("Вернуть записи № " + QString::number(key) +
                                    " значения, которые были до изменения " + when + "?",
                                "Внимание!", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;

  const auto change = UnpackChange(StoredChange(ADODSHistory, kValues, kLongValues));
  if (!change)
    throw Exception("Изменение от " + when +
                    " записано в непонятном виде; его значения не вернуть.");
  const std::optional<db::TableInfo> described = describedTable(ADOConZim, table_);
  if (!described || !described->columns.contains(QStringLiteral("ID")))
    throw Exception("Таблицы «" + table_ + "» в базе нет.");
  QStringList columnNames;
  QVariantList oldValues;
  for (const ChangedColumn& c : *change) {
    if (!described->columns.contains(c.name))
      continue; // a column dropped since
    // A value kept only in part would be put back cut short.
    if (described->textLength.value(c.name) > kKeptCharacters && c.before &&
        c.before->size() >= kKeptCharacters)
      throw Exception("Значение поля " + c.name + " до изменения сохранено не полностью (первые " +
                      QString::number(kKeptCharacters) + " знаков); вернуть его нельзя.");
    columnNames << QuotedName(c.name);
    oldValues << storedValue(c.before);
  }
  if (columnNames.isEmpty())
    return;
  if (action.startsWith('U')) {
    QStringList assignments;
    for (const QString& c : columnNames)
      assignments << c + " = ?";
    QVariantList values = oldValues;
    values << key;
    if (ADOConZim.Execute("Update " + QuotedName(table_) + " Set " + assignments.join(", ") +
                              " Where ID = ?",
                          values) == 0)
      throw Exception("Запись № " + QString::number(key) + " удалена; вернуть её значения нельзя.");
  } else {
    QStringList marks;
    for (int i = 0; i < columnNames.size(); ++i)
      marks << QStringLiteral("?");
    ADOConZim.Execute("Insert Into " + QuotedName(table_) + " (" + columnNames.join(", ") +
                          ") Values (" + marks.join(", ") + ")",
                      oldValues);
  }
  fillFilters();
  fillGrid();
}

TfrmKorHistory* ShowHistory(TApplication* application, const QString& table, qint64 key,
                            const QString& title) {
  auto* form = CreateForm<TfrmKorHistory>(application, table, key, title);
  try {
    form->SetHint("frmKorHistory");
    form->RefreshForm();
  } catch (...) {
    delete form;
    throw;
  }
  form->Show();
  return form;
}

} // namespace korvel
