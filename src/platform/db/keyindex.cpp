#include "keyindex.h"

#include "rowstore.h"

#include <QHash>
#include <QStringView>

#include <algorithm>

namespace korvel::db {
namespace {

enum class Kind { Null, Integer, Text, Other };

// The integer of a text that reads exactly as QString::number writes it
// ("12", "-7", "0"; not "012", "+1", "1.0" nor " 1").
bool decimalNumber(QStringView text, qint64* out) {
  const qsizetype size = text.size();
  const bool negative = size > 0 && text[0] == u'-';
  const qsizetype first = negative ? 1 : 0;
  const qsizetype digits = size - first;
  if (digits < 1 || digits > 19)
    return false;
  const char16_t lead = text[first].unicode();
  if (lead < u'0' || lead > u'9' || (lead == u'0' && (digits > 1 || negative)))
    return false;
  quint64 n = 0;
  for (qsizetype i = first; i < size; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9')
      return false;
    n = n * 10 + (c - u'0'); // 19 digits stay below 2^64
  }
  const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
  if (n > limit)
    return false;
  *out = negative ? qint64(0 - n) : qint64(n);
  return true;
}

quint32 mix(qint64 n) {
  quint64 x = quint64(n) + 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return quint32(x ^ (x >> 31));
}

constexpr int kMinSlots = 16;

int slotsFor(size_t values) {
  int n = kMinSlots;
  while (size_t(n) < values * 2)
    n *= 2;
  return n;
}

} // namespace

// A value as Locate compares it: NULL, an integer (also a text that reads
// as one, since Locate compares an integer with a text by its text), or any
// other text.
class KeyIndex::Canonical {
public:
  explicit Canonical(const QVariant& value) {
    if (value.isNull()) {
      kind_ = Kind::Null;
      return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
      setNumber(*static_cast<const int*>(value.constData()));
      break;
    case QMetaType::LongLong:
      setNumber(*static_cast<const qlonglong*>(value.constData()));
      break;
    case QMetaType::Long:
      setNumber(*static_cast<const long*>(value.constData()));
      break;
    case QMetaType::UInt:
      setNumber(*static_cast<const uint*>(value.constData()));
      break;
    case QMetaType::Short:
      setNumber(*static_cast<const short*>(value.constData()));
      break;
    case QMetaType::UShort:
      setNumber(*static_cast<const ushort*>(value.constData()));
      break;
    case QMetaType::QString:
      text_ = *static_cast<const QString*>(value.constData());
      kind_ = decimalNumber(text_, &number_) ? Kind::Integer : Kind::Text;
      break;
    default:
      kind_ = Kind::Other;
      break;
    }
  }

  Kind kind() const { return kind_; }

  quint32 hash() const {
    switch (kind_) {
    case Kind::Integer:
      return mix(number_);
    case Kind::Text:
      return quint32(qHash(text_));
    default:
      return 0x9E3779B9u;
    }
  }

  bool operator==(const Canonical& other) const {
    if (kind_ != other.kind_)
      return false;
    if (kind_ == Kind::Integer)
      return number_ == other.number_;
    return kind_ != Kind::Text || text_ == other.text_;
  }

private:
  void setNumber(qint64 n) {
    kind_ = Kind::Integer;
    number_ = n;
  }

  Kind kind_ = Kind::Other;
  qint64 number_ = 0;
  QStringView text_; // a text's characters, valid while its value lives
};

KeyIndex::KeyIndex(int field, const std::vector<Row>& rows) : field_(field), rows_(rows) {
  rebuild();
}

KeyIndex::KeyIndex(const KeyIndex& same, const std::vector<Row>& rows)
    : field_(same.field_), rows_(rows), slots_(same.slots_), next_(same.next_), used_(same.used_),
      unindexed_(same.unindexed_) {}

bool KeyIndex::Answers(const QVariant& key) {
  return Canonical(key).kind() != Kind::Other;
}

const QVariant& KeyIndex::valueAt(int pos) const {
  return rows_[size_t(pos)].values[field_];
}

std::optional<int> KeyIndex::find(const QVariant& key) const {
  const Canonical wanted(key);
  if (wanted.kind() == Kind::Other || unindexed_ > 0)
    return std::nullopt;
  const int slot = slotOf(wanted);
  return slot < 0 ? -1 : slots_[size_t(slot)].head;
}

// The slot of the value's group, or -1.
int KeyIndex::slotOf(const Canonical& wanted) const {
  const quint32 hash = wanted.hash();
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].head >= 0; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && Canonical(valueAt(slots_[i].head)) == wanted)
      return int(i);
  }
  return -1;
}

// Puts pos into the group of value, which keeps its positions in order.
void KeyIndex::link(int pos, const QVariant& value) {
  next_[size_t(pos)] = -1;
  const Canonical canonical(value);
  if (canonical.kind() == Kind::Other) {
    ++unindexed_;
    return;
  }
  const int slot = slotOf(canonical);
  if (slot < 0) {
    const quint32 hash = canonical.hash();
    if (size_t(used_ + 1) * 2 > slots_.size())
      grow();
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].head >= 0)
      i = (i + 1) & mask;
    slots_[i] = {hash, pos, pos};
    ++used_;
    return;
  }
  Slot& group = slots_[size_t(slot)];
  if (pos < group.head) {
    next_[size_t(pos)] = group.head;
    group.head = pos;
    return;
  }
  if (pos > group.tail) { // appended rows join at the end at once
    next_[size_t(group.tail)] = pos;
    group.tail = pos;
    return;
  }
  int before = group.head;
  while (next_[size_t(before)] >= 0 && next_[size_t(before)] < pos)
    before = next_[size_t(before)];
  next_[size_t(pos)] = next_[size_t(before)];
  next_[size_t(before)] = pos;
}

// Takes pos out of the group of its current value.
void KeyIndex::unlink(int pos) {
  const Canonical canonical(valueAt(pos));
  if (canonical.kind() == Kind::Other) {
    --unindexed_;
    return;
  }
  const int slot = slotOf(canonical);
  if (slot < 0)
    return; // not linked: cannot happen while the owner reports every change
  Slot& group = slots_[size_t(slot)];
  const int after = next_[size_t(pos)];
  next_[size_t(pos)] = -1;
  if (group.head == pos) {
    if (after >= 0)
      group.head = after;
    else
      removeSlot(slot);
    return;
  }
  int before = group.head;
  while (before >= 0 && next_[size_t(before)] != pos)
    before = next_[size_t(before)];
  if (before >= 0)
    next_[size_t(before)] = after;
  if (group.tail == pos)
    group.tail = before;
}

void KeyIndex::grow() {
  std::vector<Slot> old(slots_.size() * 2, Slot{0, -1, -1});
  old.swap(slots_); // old now holds the slots to move
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.head < 0)
      continue;
    size_t i = s.hash & mask;
    while (slots_[i].head >= 0)
      i = (i + 1) & mask;
    slots_[i] = s;
  }
}

// Empties a slot and moves later slots of its run back, so that every slot
// stays reachable from its home without markers of deleted slots.
void KeyIndex::removeSlot(int slot) {
  const size_t mask = slots_.size() - 1;
  size_t hole = size_t(slot);
  size_t i = hole;
  for (;;) {
    slots_[hole].head = -1;
    for (;;) {
      i = (i + 1) & mask;
      if (slots_[i].head < 0) {
        --used_;
        return;
      }
      const size_t home = slots_[i].hash & mask;
      // Stays when its home lies cyclically in (hole, i].
      const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (!stays)
        break;
    }
    slots_[hole] = slots_[i];
    hole = i;
  }
}

void KeyIndex::shift(int from, int delta) {
  for (Slot& s : slots_) {
    if (s.head >= from)
      s.head += delta;
    if (s.tail >= from)
      s.tail += delta;
  }
  for (int& n : next_)
    if (n >= from)
      n += delta;
}

void KeyIndex::inserted(int pos) {
  if (size_t(pos) < next_.size())
    shift(pos, 1);
  next_.insert(next_.begin() + pos, -1);
  link(pos, valueAt(pos));
}

void KeyIndex::erasing(int pos) {
  unlink(pos);
  next_.erase(next_.begin() + pos);
  if (size_t(pos) < next_.size())
    shift(pos + 1, -1);
}

void KeyIndex::changing(int pos, const QVariant& value) {
  unlink(pos);
  link(pos, value);
}

void KeyIndex::rebuild() {
  slots_.assign(size_t(slotsFor(rows_.size())), Slot{0, -1, -1});
  next_.assign(rows_.size(), -1);
  used_ = 0;
  unindexed_ = 0;
  // From the last row up, each position goes to the front of its group.
  for (int pos = int(rows_.size()) - 1; pos >= 0; --pos)
    link(pos, valueAt(pos));
}

} // namespace korvel::db
