#pragma once
// The positions of a store's rows by the value of one field, so that Locate
// by a whole value (the look-up of a row by its key) takes constant time
// instead of a walk through every row.
//
// Values are grouped as Locate compares them without options: NULL only
// with NULL, and integers and texts by their text ("12" finds the integer
// 12 and the text "12"). A field that holds any other kind of value
// (floating-point numbers, dates, blobs) is not answered by the index, nor
// is a key of another kind: the caller walks the rows then, as before.
//
// The index keeps no copy of the values: it holds positions and reads the
// rows it is given. Its owner tells it of every row inserted, erased or
// changed, in the order these happen.

#include <QVariant>

#include <optional>
#include <vector>

namespace korvel::db {

struct Row;

class KeyIndex {
public:
  KeyIndex(int field, const std::vector<Row>& rows);
  // A copy of same for rows that hold the same values of the field at the
  // same positions (rows read again unchanged).
  KeyIndex(const KeyIndex& same, const std::vector<Row>& rows);
  KeyIndex(const KeyIndex&) = delete; // an index belongs to its rows
  KeyIndex& operator=(const KeyIndex&) = delete;

  int field() const { return field_; }

  // Whether a key of this kind may be answered (NULL, integer or text).
  static bool Answers(const QVariant& key);

  // The first position whose value Locate would take for key, -1 when there
  // is none, or nullopt when the index cannot tell (see above).
  std::optional<int> find(const QVariant& key) const;

  // A row was inserted at pos (the rows after it moved up by one).
  void inserted(int pos);
  // The row at pos is about to be erased.
  void erasing(int pos);
  // The row at pos is about to take value in the indexed field.
  void changing(int pos, const QVariant& value);
  // The rows were replaced wholesale.
  void rebuild();

private:
  struct Slot {
    quint32 hash;
    int head; // first position of the value; -1: empty
    int tail; // last position of the value
  };
  class Canonical;

  const QVariant& valueAt(int pos) const;
  void link(int pos, const QVariant& value);
  void unlink(int pos);
  int slotOf(const Canonical& value) const;
  void grow();
  void removeSlot(int slot);
  void shift(int from, int delta);

  int field_;
  const std::vector<Row>& rows_;
  std::vector<Slot> slots_; // open addressing, linear probing; a power of two
  std::vector<int> next_;   // per position: the next position of the same value, or -1
  int used_ = 0;            // slots in use
  int unindexed_ = 0;       // values of a kind the index does not take
};

} // namespace korvel::db
