/*
 * Carries a catalogue entry's lives into the installed items that match an aircraft type and an
 * entry number. OfferPush runs the sequence: Items counts and describes the rows affected, Details
 * turns that into the question's detail text, and on a yes LivesOf reads the lives from the
 * record's current row and Push writes them. Push builds its UPDATE once per object from the
 * definition's positions and the table's column names, then binds the lives followed by type and
 * idName.
 */
#include "livespush.h"

#include "preparedstatement.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "db/transactionguard.h"
#include "errors.h"
#include "ui/application.h"

#include <QDate>

namespace korvel {

TLivesPush::TLivesPush(TADOConnection& connection, LivesPushDef def)
    : connection_(connection), def_(std::move(def)) {}

TLivesPush::Preview TLivesPush::Items(const QString& type, const QVariant& idName,
                                      int limit) const {
  Preview preview;
  TADODataSet count;
  count.SetConnection(&connection_);
  // Counting first lets the preview report the true total even when only limit rows get described.
  count.Open("Select Count(*) From " + def_.table + " Where TIP_VS = ? And ID_NAME = ?",
             {type, idName});
  preview.count = count.Fields(0).AsInteger();
  // With no matching rows, no describe columns or a limit below 1, only the count is filled.
  if (preview.count == 0 || def_.describe.empty() || limit <= 0)
    return preview;

  QStringList columns;
  for (const LivesPushDef::Describe& d : def_.describe)
    columns << d.column;
  TADODataSet items;
  items.SetConnection(&connection_);
  // Columns are selected in describe's order, so field i below pairs with describe[i].
  items.Open("Select First " + QString::number(limit) + " " + columns.join(", ") + " From " +
                 def_.table + " Where TIP_VS = ? And ID_NAME = ?" +
                 (def_.order.isEmpty() ? QString() : " Order By " + def_.order),
             {type, idName});
  for (items.First(); !items.Eof(); items.Next()) {
    QStringList parts;
    for (int i = 0; i < items.FieldCount(); ++i) {
      const TField& f = items.Fields(i);
      // A NULL field is skipped together with its prefix, so an item whose ZAV_NOMER is NULL shows
      // no "зав. № ".
      if (f.IsNull())
        continue;
      const QVariant& v = f.Value();
      // Dates and date-times are both shown as dd.MM.yyyy; any time of day is dropped.
      const QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString("dd.MM.yyyy")
                           : v.typeId() == QMetaType::QDateTime
                               ? v.toDateTime().date().toString("dd.MM.yyyy")
                               : f.AsString();
      parts << def_.describe[size_t(i)].prefix + text;
    }
    preview.items << parts.join(", ");
  }
  return preview;
}

QString TLivesPush::Details(const Preview& preview) {
  if (preview.count == 0)
    return QStringLiteral("Установленных агрегатов с этой записью нет: изменять нечего.");
  QString text =
      "Будут изменены ресурсы установленных агрегатов: " + QString::number(preview.count) +
      ".\n\n" + preview.items.join('\n');
  // With count 250 and 200 items described, rest is 50 and the text ends with "… и ещё 50."; when
  // everything fit, rest is 0 and nothing is added.
  const int rest = preview.count - int(preview.items.size());
  if (rest > 0)
    text += "\n… и ещё " + QString::number(rest) + ".";
  return text;
}

QVariantList TLivesPush::LivesOf(TADODataSet& record) const {
  QVariantList lives;
  for (const LivesPushDef::Life& life : def_.lives) {
    const TField& f = record.Fields(life.source);
    lives << (f.IsNull() ? QVariant() : f.Value());
  }
  return lives;
}

const QString& TLivesPush::updateSql() {
  // Built on first use and cached for the object's lifetime. A target out of range throws before
  // anything is cached, so the next call tries again.
  if (!updateSql_) {
    const QStringList columns = ColumnNames(connection_, def_.table);
    QStringList assignments;
    for (const LivesPushDef::Life& life : def_.lives) {
      if (life.target < 0 || life.target >= columns.size())
        throw Exception("В таблице " + def_.table + " нет столбца в позиции " +
                        QString::number(life.target) + ".");
      assignments << QuotedName(columns[life.target]) + " = ?";
    }
    // Placeholders run over the lives in definition order and then TIP_VS and ID_NAME, which is
    // the order in which Push appends its values.
    updateSql_ = "UPDATE " + def_.table + " SET " + assignments.join(", ") +
                 " WHERE TIP_VS = ? AND ID_NAME = ?";
  }
  return *updateSql_;
}

int TLivesPush::Push(const QString& type, const QVariant& idName, const QVariantList& lives) {
  // A count that differs from the definition would shift values into the wrong placeholders, so it
  // is refused before any SQL runs.
  if (lives.size() != qsizetype(def_.lives.size()))
    throw Exception(QStringLiteral("Неверное число ресурсов для обновления."));
  QVariantList values = lives;
  values << type << idName;
  // The statement is built before the transaction opens, so a missing column raises before any
  // transaction is started.
  const QString& sql = updateSql();
  db::TransactionGuard transaction(connection_);
  const int changed = connection_.Execute(sql, values);
  // An exception from Execute skips the commit and leaves the guard to end the transaction
  // uncommitted.
  transaction.commit();
  return changed;
}

PushOutcome OfferPush(TApplication& application, TLivesPush& push, TADODataSet& record,
                      const QString& type, const QVariant& idName, const QString& unit,
                      const QString& kept) {
  // How many items the question lists by name; the count says how many more.
  constexpr int kPreviewLimit = 200;
  // The preview is read before asking and outside the try below, so an error while counting
  // reaches the caller instead of the error box.
  const TLivesPush::Preview preview = push.Items(type, idName, kPreviewLimit);
  const int answer =
      application.MessageBox("Действительно обновить ресуры всем агрегатам типа\r" + unit +
                                 ", предназначенным для " + type + "?",
                             "Внимание!", MB_YESNO | MB_ICONQUESTION, TLivesPush::Details(preview));
  // Any answer but IDYES leaves the database untouched.
  if (answer != IDYES)
    return PushOutcome::Declined;
  // Only exceptions from LivesOf and Push are caught here.
  try {
    push.Push(type, idName, push.LivesOf(record));
  } catch (const Exception& e) {
    // The one statement was rolled back: no item has half the lives.
    application.MessageBox("Ресурсы установленных агрегатов не обновлены, ни один агрегат не "
                           "изменен.\r" +
                               kept,
                           "Ошибка!", MB_ICONERROR,
                           e.Details().isEmpty() ? e.Message() : e.Details());
    return PushOutcome::Failed;
  }
  return PushOutcome::Pushed;
}

} // namespace korvel
