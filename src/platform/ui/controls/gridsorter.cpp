/*
 * Computes a stable sort permutation for a slice of column texts. Each text is classified once
 * into a key (empty, number or collation sort key). compareKeys orders keys by kind first and by
 * value within a kind, and order sorts row indices over those keys.
 */
#include "ui/controls/gridsorter.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace korvel::ui {

namespace {

// compareKeys compares these values directly, so their numbers fix the order across kinds: empty,
// then number, then text.
enum Kind { Empty = 0, Number = 1, Text = 2 };

struct Key {
  Kind kind = Empty;
  double number = 0;
  // Set only for Text keys; compareKeys dereferences it only when both keys are Text.
  std::optional<QCollatorSortKey> text;
};

int compareKeys(const Key& a, const Key& b) {
  if (a.kind != b.kind)
    return a.kind < b.kind ? -1 : 1;
  if (a.kind == Number)
    return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
  if (a.kind == Text)
    return a.text->compare(*b.text);
  return 0;
}

} // namespace

bool GridSorter::toNumber(const QString& text, double* value) {
  QString t = text.trimmed();
  if (t.isEmpty())
    return false;
  // A comma becomes a point so that " 3,5" parses as 3.5 under the C locale; "1,000" therefore
  // reads as 1.0, not a thousand.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  // A value that does not parse, or parses to infinity or NaN, is not a number, so Number keys
  // always compare consistently with less-than.
  if (!ok || !std::isfinite(v))
    return false;
  *value = v;
  return true;
}

std::vector<int> GridSorter::order(const std::vector<QString>& texts, int first, int last,
                                   bool ascending) {
  // When last <= first, n is 0 and an empty permutation is returned.
  const int n = std::max(last - first, 0);
  QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
  std::vector<Key> keys(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const QString& t = texts[first + i];
    Key& k = keys[i];
    if (t.isEmpty())
      k.kind = Empty;
    else if (toNumber(t, &k.number))
      k.kind = Number;
    else {
      k.kind = Text;
      // The sort key is built once per text, so each comparison compares keys instead of collating
      // the strings again.
      k.text = collator.sortKey(t);
    }
  }
  std::vector<int> result(static_cast<size_t>(n));
  std::iota(result.begin(), result.end(), 0);
  // Descending flips the comparison instead of reversing the result, so stable_sort keeps equal
  // keys in their original order in both directions.
  std::stable_sort(result.begin(), result.end(), [&](int a, int b) {
    const int c = compareKeys(keys[a], keys[b]);
    return ascending ? c < 0 : c > 0;
  });
  return result;
}

} // namespace korvel::ui
