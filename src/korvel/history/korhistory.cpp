#include "korhistory.h"

#include "common/typedtext.h"

#include "errors.h"
#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/maskedit.h"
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
enum Column { kId, kTime, kUser, kAction, kKey, kField, kBefore, kAfter, kTransaction };

const QString kAllUsers = QStringLiteral("Все пользователи");
const QString kAllFields = QStringLiteral("Все поля");

QString actionText(const QString& code) {
  if (code.startsWith('I'))
    return QStringLiteral("Добавление");
  if (code.startsWith('D'))
    return QStringLiteral("Удаление");
  return QStringLiteral("Изменение");
}

std::vector<TGridBlock::Column> columns() {
  return {
      {"Время", 120,
       [](TADODataSet& r) {
         return r.Fields(kTime).AsDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
       }},
      {"Пользователь", 90, cells::At(kUser)},
      {"Действие", 80, [](TADODataSet& r) { return actionText(r.Fields(kAction).AsString()); }},
      {"Запись", 60, cells::At(kKey)},
      {"Поле", 120, cells::At(kField)},
      {"Было", 150, cells::At(kBefore)},
      {"Стало", 150, cells::At(kAfter)},
  };
}

// A name from the database's own description of table, or empty: the only
// identifiers a restore puts into a statement.
QString checkedColumn(TADOConnection& conn, const QString& table, const QString& column) {
  TADODataSet ds;
  ds.SetConnection(&conn);
  ds.Open("Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = ? And "
          "RDB$FIELD_NAME = ?",
          {table, column});
  return ds.IsEmpty() ? QString() : ds.Fields(0).AsString();
}

QVariant storedValue(const TField& field) {
  return field.IsNull() ? QVariant() : QVariant(field.AsString());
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

  for (TMaskEdit* date : {txtFrom, txtTo})
    connectGuarded(date, &QLineEdit::textChanged, this, [this] { fillGrid(); });
  for (QComboBox* combo : {cboUser, cboColumn})
    connectGuarded(combo, &QComboBox::activated, this, [this] { fillGrid(); });
  connectGuarded(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestoreClick(); });
  TKorForm::FormCreate();
}

void TfrmKorHistory::RefreshForm() {
  SetCaption("История изменений: " + title_);
  grid_->Columns().LoadColumnMenu();
  fillFilters();
  fillGrid();
}

void TfrmKorHistory::fillFilters() {
  QString where = QStringLiteral(" Where TABLITSA = ?");
  QVariantList values{table_};
  if (key_ >= 0) {
    where += QStringLiteral(" And KLUCH = ?");
    values << key_;
  }
  auto fill = [&](QComboBox* combo, const QString& all, const char* column) {
    TADODataSet ds;
    ds.SetConnection(&ADOConZim);
    ds.Open(QStringLiteral("Select Distinct %1 From KOR_ISTORIA").arg(column) + where +
                " Order By 1",
            values);
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(all);
    for (ds.First(); !ds.Eof(); ds.Next())
      combo->addItem(ds.Fields(0).AsString().trimmed());
    combo->setCurrentIndex(std::max(0, combo->findText(chosen)));
  };
  fill(cboUser, kAllUsers, "POLZOVATEL");
  fill(cboColumn, kAllFields, "POLE");
}

QString TfrmKorHistory::statement(QVariantList& values) const {
  QString sql =
      QStringLiteral("Select ID, VREMIA, POLZOVATEL, DEISTVIE, KLUCH, POLE, STAROE, NOVOE, "
                     "TRANZAKCIA From KOR_ISTORIA Where TABLITSA = ?");
  values = {table_};
  if (key_ >= 0) {
    sql += QStringLiteral(" And KLUCH = ?");
    values << key_;
  }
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
  if (cboColumn->currentIndex() > 0) {
    sql += QStringLiteral(" And POLE = ?");
    values << cboColumn->currentText();
  }
  // The newest change first (transactions are numbered in time), its
  // columns in the order they were recorded.
  return sql + QStringLiteral(" Order By TRANZAKCIA Desc, ID");
}

void TfrmKorHistory::fillGrid() {
  QVariantList values;
  const QString sql = statement(values);
  ADODSHistory.Close();
  ADODSHistory.Open(sql, values);
  TADODataSet cursor;
  grid_->Fill(ADODSHistory, cursor);
  grid_->SelectFirst();
}

void TfrmKorHistory::cmdRestoreClick() {
  TAdvStringGrid* grid = grid_->Grid();
  const QString id = grid_->KeyAt(grid->Row());
  if (id.isEmpty() || !ADODSHistory.Locate("ID", id.toLongLong()))
    return;
  const QString action = ADODSHistory.Fields(kAction).AsString();
  const qint64 key = ADODSHistory.Fields(kKey).AsInt64();
  const qint64 transaction = ADODSHistory.Fields(kTransaction).AsInt64();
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

  // Every column that one change touched (same row, same transaction).
  TADODataSet change;
  change.SetConnection(&ADOConZim);
  change.Open("Select POLE, STAROE From KOR_ISTORIA Where TABLITSA = ? And KLUCH = ? And "
              "TRANZAKCIA = ? And DEISTVIE = ? Order By ID",
              {table_, key, transaction, action});
  const QString table = checkedColumn(ADOConZim, table_, "ID").isEmpty() ? QString() : table_;
  if (table.isEmpty())
    throw Exception("Таблицы «" + table_ + "» в базе нет.");
  QStringList columnNames;
  QVariantList oldValues;
  for (change.First(); !change.Eof(); change.Next()) {
    const QString column = checkedColumn(ADOConZim, table, change.Fields(0).AsString().trimmed());
    if (column.isEmpty())
      continue; // a column dropped since
    columnNames << '"' + column + '"';
    oldValues << storedValue(change.Fields(1));
  }
  if (columnNames.isEmpty())
    return;
  if (action.startsWith('U')) {
    QStringList assignments;
    for (const QString& c : columnNames)
      assignments << c + " = ?";
    QVariantList values = oldValues;
    values << key;
    if (ADOConZim.Execute(
            "Update \"" + table + "\" Set " + assignments.join(", ") + " Where ID = ?", values) ==
        0)
      throw Exception("Запись № " + QString::number(key) + " удалена; вернуть её значения нельзя.");
  } else {
    QStringList marks;
    for (int i = 0; i < columnNames.size(); ++i)
      marks << QStringLiteral("?");
    ADOConZim.Execute("Insert Into \"" + table + "\" (" + columnNames.join(", ") + ") Values (" +
                          marks.join(", ") + ")",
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
