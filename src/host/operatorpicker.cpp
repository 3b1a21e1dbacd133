/*
 * Lists the operators of the EXPLUATANTY table and lets the user choose one. ReadOperators reads
 * the rows into OperatorEntry values. TOperatorPicker shows their names while keeping each ID in
 * the item's data, so SelectedId returns the key behind the chosen name.
 */
#include "operatorpicker.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "errors.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

QList<OperatorEntry> ReadOperators(TADOConnection& conn) {
  TADODataSet exists;
  exists.SetConnection(&conn);
  // RDB$RELATIONS is Firebird's catalogue of tables. Asking it first turns a missing table into a
  // message for the user instead of a database error from the select.
  exists.Open("Select Count(*) From RDB$RELATIONS Where RDB$RELATION_NAME = ?",
              {QStringLiteral("EXPLUATANTY")});
  if (exists.Fields(0).AsString().toInt() == 0)
    throw Exception("В базе данных нет справочника эксплуатантов (таблица EXPLUATANTY).");
  TADODataSet ds;
  ds.SetConnection(&conn);
  ds.SetLockType(ltReadOnly);
  ds.Open("Select * From EXPLUATANTY Order By NAME");
  TField& id = ds.FieldByName("ID_NAME");
  TField& name = ds.FieldByName("NAME");
  QList<OperatorEntry> operators;
  // Rows with a null ID_NAME are left out, since they carry no key to open a window for.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (!id.IsNull())
      operators.append({id.AsString(), name.AsString()});
  }
  return operators;
}

TOperatorPicker::TOperatorPicker(const QList<OperatorEntry>& operators, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setObjectName("frmOperatorPicker");
  setWindowTitle("Выбор эксплуатанта");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Общие данные какого эксплуатанта открыть?", this);
  layout->addWidget(label);
  list_->setObjectName("lstOperators");
  for (const OperatorEntry& entry : operators) {
    auto* item = new QListWidgetItem(entry.name, list_);
    item->setData(Qt::UserRole, entry.id);
  }
  // The first operator is preselected, so OK without a click chooses it. With an empty list
  // nothing is current and SelectedId returns empty text.
  if (list_->count() > 0)
    list_->setCurrentRow(0);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
  buttons->button(QDialogButtonBox::Ok)->setText("ОК");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
  buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A double click on an item accepts the dialog, just as OK does.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  resize(420, 360);
}

QString TOperatorPicker::SelectedId() const {
  const QListWidgetItem* item = list_->currentItem();
  return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace host
