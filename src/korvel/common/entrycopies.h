#pragma once
// Copies of a catalogue entry in other aircraft types: the types listed (a
// type whose name holds "Hide" in any case never is) and, for each type that
// has no entry of the same unit yet (the columns that identify one: drawing
// number, name, belonging), a copy of the saved entry with that type and,
// where the table numbers its entries, a number of its own. Entries the
// other types already have are left as they are, or only marked as fitted to
// all types where the book says so. Runs inside the save's transaction, so
// the entry, its copies and the marks are written together or not at all.

#include <QString>
#include <QStringList>

class TADOConnection;
class TADODataSet;

namespace korvel {

class TIdName;

struct EntryCopiesDef {
  QString table;           // "KORAGREGAT"
  int typePosition;        // TIP_VS
  int idNamePosition;      // ID_NAME; -1: the table numbers no entries
  QStringList sameColumns; // what makes two entries the same unit
  // The "fitted to all types" flag, set on the entries other types already
  // have; -1: those are left as they are.
  int allTypesPosition = -1;
};

class TEntryCopies {
public:
  TEntryCopies(TADOConnection& connection, EntryCopiesDef def);

  // Every listed type but type, in the order of their keys.
  QStringList OtherVisibleTypes(const QString& type) const;
  // Copies the entry at record's current row into each of types that has no
  // entry of the same unit; each copy takes numbers.Next(). The key is left
  // to the database. Returns the types copied into.
  QStringList CopyInto(TADODataSet& record, const QStringList& types, TIdName& numbers);
  // The same for a table without entry numbers.
  QStringList CopyInto(TADODataSet& record, const QStringList& types);

private:
  QStringList copyInto(TADODataSet& record, const QStringList& types, TIdName* numbers);

  TADOConnection& connection_;
  EntryCopiesDef def_;
};

} // namespace korvel
