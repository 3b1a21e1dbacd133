/*
 * Keeps an entry's copies in other aircraft types, sending every query through the shared
 * connection with its own dataset or prepared statement. copyInto first reads which types already
 * hold an entry with the same sameColumns values. Those types are only marked when
 * allTypesPosition is set, and each remaining type receives an inserted copy. Column positions
 * count the record's fields from 0, where 0 is the key. The parameter lists therefore start at
 * field 1, and a field position p maps to list index p - 1.
 */
#include "entrycopies.h"

#include "idname.h"
#include "preparedstatement.h"

#include "db/adodataset.h"

#include <QSet>

namespace korvel {

TEntryCopies::TEntryCopies(TADOConnection& connection, EntryCopiesDef def)
    : connection_(connection), def_(std::move(def)) {}

QStringList TEntryCopies::OtherVisibleTypes(const QString& type) const {
  TADODataSet ds;
  ds.SetConnection(&connection_);
  ds.Open("Select TIP_VS From TIPOVYE_DANNYE_VS Where Not Upper(TIP_VS) Like Upper('%Hide%') And "
          "TIP_VS<>? Order By ID;",
          {type});
  // Duplicates are dropped in code, keeping the first occurrence in ID order: for rows A, B, A the
  // result is A, B.
  QStringList types;
  for (ds.First(); !ds.Eof(); ds.Next())
    if (!types.contains(ds.Fields(0).AsString()))
      types << ds.Fields(0).AsString();
  return types;
}

QStringList TEntryCopies::CopyInto(TADODataSet& record, const QStringList& types,
                                   TIdName& numbers) {
  return copyInto(record, types, &numbers);
}

QStringList TEntryCopies::CopyInto(TADODataSet& record, const QStringList& types) {
  return copyInto(record, types, nullptr);
}

QStringList TEntryCopies::copyInto(TADODataSet& record, const QStringList& types,
                                   TIdName* numbers) {
  // The types that already have the unit.
  QStringList terms;
  QVariantList same;
  // terms and same are built in the same order. The marking statement reuses both and appends the
  // type as its last parameter.
  for (const QString& column : def_.sameColumns) {
    terms << column + " = ?";
    same << record.FieldByName(column).Value();
  }
  TADODataSet existing;
  existing.SetConnection(&connection_);
  existing.Open("Select Distinct TIP_VS From " + def_.table + " Where " + terms.join(" And "),
                same);
  QSet<QString> having;
  for (existing.First(); !existing.Eof(); existing.Next())
    having.insert(existing.Fields(0).AsString());

  QStringList copied;
  QStringList marked;
  // Each requested type goes to exactly one list: marked if it already has the unit, copied
  // otherwise.
  for (const QString& type : types)
    (having.contains(type) ? marked : copied) << type;
  if (def_.allTypesPosition >= 0 && !marked.isEmpty()) {
    // The flag's column name is read from the record's field at allTypesPosition, and each marked
    // type runs one Exec with the unit's values followed by that type.
    TPreparedStatement mark(connection_,
                            "UPDATE " + def_.table + " SET " +
                                QuotedName(record.Fields(def_.allTypesPosition).FieldName()) +
                                " = 1 WHERE " + terms.join(" And ") + " And TIP_VS = ?");
    for (const QString& type : marked)
      mark.Exec(QVariantList(same) << type);
  }
  if (copied.isEmpty())
    return copied;

  // Every column but the key, as the saved entry has it.
  QStringList columns;
  QStringList marks;
  // Starting at 1 leaves out the key, so the database assigns one to each copy.
  for (int i = 1; i < record.FieldCount(); ++i) {
    columns << QuotedName(record.Fields(i).FieldName());
    marks << "?";
  }
  TPreparedStatement insert(connection_, "INSERT INTO " + def_.table + " (" + columns.join(", ") +
                                             ") VALUES (" + marks.join(", ") + ")");
  QVariantList values;
  for (int i = 1; i < record.FieldCount(); ++i)
    values << record.Fields(i).Value();
  for (const QString& type : copied) {
    // With typePosition 2, for example, values[1] takes the type. Next is called once per copied
    // type, so each copy gets a number of its own; an idNamePosition of -1 skips this step.
    values[def_.typePosition - 1] = type;
    if (numbers && def_.idNamePosition > 0)
      values[def_.idNamePosition - 1] = numbers->Next();
    insert.Exec(values);
  }
  return copied;
}

QStringList TEntryCopies::TypesSharingModel(const QString& type, const QString& modelTable,
                                            const QString& modelColumn) const {
  // A type with two models of one name is one type; a hidden type is none.
  TADODataSet ds;
  ds.SetConnection(&connection_);
  // The table is read under two aliases. The first parameter excludes the type itself, and the
  // second selects that type's models through the subquery; Distinct makes a type sharing two
  // models appear only once.
  ds.Open("Select Distinct m.TIP_VS From " + modelTable +
              " m Where m.TIP_VS <> ? And Not "
              "Upper(m.TIP_VS) Like Upper('%Hide%') And m." +
              modelColumn + " In (Select o." + modelColumn + " From " + modelTable +
              " o Where o.TIP_VS = ?)",
          {type, type});
  QStringList types;
  for (ds.First(); !ds.Eof(); ds.Next())
    types << ds.Fields(0).AsString();
  return types;
}

QVariantList TEntryCopies::SameUnit(TADODataSet& record) const {
  QVariantList values;
  for (const QString& column : def_.sameColumns)
    values << record.FieldByName(column).Value();
  return values;
}

int TEntryCopies::OverwriteCopies(TADODataSet& record, const QVariantList& before,
                                  const QStringList& types) {
  // Nothing is run when no types are given, or when before does not hold one value per sameColumn
  // as SameUnit produces it.
  if (types.isEmpty() || before.size() != def_.sameColumns.size())
    return 0;
  QStringList assignments;
  QVariantList values;
  for (int i = 1; i < record.FieldCount(); ++i) {
    // The type and number columns are skipped, so each copy keeps its own.
    if (i == def_.typePosition || i == def_.idNamePosition)
      continue;
    assignments << QuotedName(record.Fields(i).FieldName()) + " = ?";
    values << record.Fields(i).Value();
  }
  // Values must follow placeholder order: the SET values first, then the types for IN, then the
  // before values for the WHERE. For three types and two sameColumns, the list ends t1, t2, t3,
  // b0, b1.
  QStringList marks;
  for (const QString& type : types) {
    marks << "?";
    values << type;
  }
  QStringList same;
  for (int i = 0; i < def_.sameColumns.size(); ++i) {
    same << def_.sameColumns[i] + " = ?";
    values << before[i];
  }
  TPreparedStatement update(connection_, "UPDATE " + def_.table + " SET " + assignments.join(", ") +
                                             " WHERE TIP_VS IN (" + marks.join(", ") + ") AND " +
                                             same.join(" AND "));
  // The count returned is whatever Exec reports for the update.
  return update.Exec(values);
}

} // namespace korvel
