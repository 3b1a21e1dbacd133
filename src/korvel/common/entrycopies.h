#pragma once
// Copies of a catalogue entry in other aircraft types: the types listed (a
// type whose name holds "Hide" in any case never is) and, for each type that
// has no entry of the same unit yet (the columns that identify one: drawing
// number, name, belonging), a copy of the saved entry with that type and,
// where the table numbers its entries, a number of its own. Entries the
// other types already have are left as they are, or only marked as fitted to
// all types where the book says so, or kept equal to the entry where the
// window shares its entries by model (the types whose engine or APU is of
// the same model: an edit overwrites them). Runs inside the save's transaction, so
// the entry, its copies and the marks are written together or not at all.

#include <QString>
#include <QStringList>
#include <QVariantList>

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

  // The listed types but type that have a model (an engine, an APU) named
  // as one of type's: modelTable and modelColumn are the window's own
  // identifiers ("KORDVIG", "NAZVANIE_DVIGATELIA"), never a user's text.
  QStringList TypesSharingModel(const QString& type, const QString& modelTable,
                                const QString& modelColumn) const;
  // What identifies the unit of record's current row (the sameColumns'
  // values, in their order): taken before an edit, it finds the copies.
  QVariantList SameUnit(TADODataSet& record) const;
  // Overwrites the entries of types that are the unit before (SameUnit of
  // the entry before the edit) with the saved entry at record's current
  // row: every column but the key, the type and the number. An entry that
  // was renamed so keeps its copies; one that merely takes the name of
  // another unit leaves that unit alone. Returns how many changed.
  int OverwriteCopies(TADODataSet& record, const QVariantList& before, const QStringList& types);

private:
  QStringList copyInto(TADODataSet& record, const QStringList& types, TIdName* numbers);

  TADOConnection& connection_;
  EntryCopiesDef def_;
};

} // namespace korvel
