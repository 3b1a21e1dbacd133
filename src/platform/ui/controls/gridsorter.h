#pragma once
// The order of grid rows sorted by one column. Texts compare by Russian
// collation (Cyrillic in alphabet order, ё beside е); two numeric cells
// compare as numbers. To stay a strict order over mixed columns, empty cells
// come first, then numbers, then other texts (reversed when descending).
// Equal cells keep their relative order.

#include <QString>

#include <vector>

namespace korvel::ui {

class GridSorter {
public:
  // The permutation of texts[first, last): position i of the sorted range
  // takes the row first + result[i].
  static std::vector<int> order(const std::vector<QString>& texts, int first, int last,
                                bool ascending);

  // The number a cell holds ("12", " 3,5", "-7.25"), if it holds one.
  static bool toNumber(const QString& text, double* value);
};

} // namespace korvel::ui
