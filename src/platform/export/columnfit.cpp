#include "columnfit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvel::exporting {

Q_LOGGING_CATEGORY(lcExport, "korvel.export")

namespace {

// The level at which the widest columns are cut so that all of them take
// exactly the available width.
double cutLevel(std::vector<double> widths, double available) {
  std::sort(widths.begin(), widths.end(), std::greater<>());
  double rest = std::accumulate(widths.begin(), widths.end(), 0.0);
  for (size_t k = 0; k < widths.size(); ++k) {
    // The k + 1 widest are cut to the level, the others keep their widths.
    rest -= widths[k];
    const double level = (available - rest) / double(k + 1);
    if (k + 1 == widths.size() || level >= widths[k + 1])
      return level;
  }
  return available;
}

} // namespace

QString ColumnFit::Note(const QStringList& titles) const {
  QStringList parts;
  if (fontScale < 1)
    parts << QStringLiteral("шрифт таблицы уменьшен до %1 %, чтобы она уместилась по ширине")
                 .arg(std::lround(fontScale * 100));
  if (!brokenColumns.empty()) {
    QStringList names;
    for (int c : brokenColumns) {
      QString title = c < titles.size() ? titles[c].simplified() : QString();
      names << (title.isEmpty() ? QString::number(c + 1) : "«" + title + "»");
    }
    parts << "слова в колонках " + names.join(QStringLiteral(", ")) +
                 " перенесены по буквам: ширины страницы не хватает";
  }
  if (parts.isEmpty())
    return {};
  QString note = parts.join(QStringLiteral("; "));
  note[0] = note[0].toUpper();
  return note + '.';
}

ColumnFit FitColumns(const FitRequest& request) {
  const std::vector<ColumnNeed>& columns = request.columns;
  const size_t n = columns.size();
  ColumnFit fit;
  if (n == 0)
    return fit;
  const double pad = request.padding;
  const double available = request.available;

  double widestWords = 0;
  for (const ColumnNeed& c : columns)
    widestWords += c.minimum;
  const double textRoom = available - pad * double(n);
  if (widestWords > 0 && widestWords > textRoom)
    fit.fontScale = std::clamp(textRoom / widestWords, std::min(1.0, request.minFontScale), 1.0);
  const double scale = fit.fontScale;

  std::vector<double> natural(n);
  fit.widths.resize(n);
  for (size_t c = 0; c < n; ++c) {
    fit.widths[c] = columns[c].minimum * scale + pad;
    natural[c] = std::max(columns[c].natural, columns[c].minimum) * scale + pad;
  }
  double left = available - std::accumulate(fit.widths.begin(), fit.widths.end(), 0.0);

  // (A font made just small enough leaves the widest words exactly the
  // width, give or take rounding.)
  if (left < -1e-9 * std::max(1.0, std::abs(available))) {
    // Even the smallest font leaves words too wide: the widest columns are
    // cut to one level, and only they break words.
    const double level = std::max(cutLevel(fit.widths, available), pad + 1);
    for (size_t c = 0; c < n; ++c) {
      if (fit.widths[c] > level) {
        fit.widths[c] = level;
        fit.brokenColumns.push_back(int(c));
      }
    }
    return fit;
  }

  // Not every text fits on one line. The columns are first filled to one
  // level, each kept between its widest word and its widest line: the
  // columns whose lines are all shorter than the level keep them on one
  // line. The columns of longer lines then share their part of the width in
  // proportion to how much text each holds, so that they wrap about equally.
  const double wanted = std::accumulate(natural.begin(), natural.end(), 0.0) -
                        std::accumulate(fit.widths.begin(), fit.widths.end(), 0.0);
  if (wanted <= left) {
    fit.widths = natural;
    left -= wanted;
  } else {
    const std::vector<double> minimum = fit.widths;
    std::vector<bool> longer(n, true);
    const auto totalAt = [&](auto&& width) {
      double total = 0;
      for (size_t c = 0; c < n; ++c)
        total += fit.widths[c] = std::clamp(width(c), minimum[c], natural[c]);
      return total;
    };
    // The largest value of x whose widths still fit, x between 0 and high.
    const auto solve = [&](auto&& width, double high) {
      double low = 0;
      for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (totalAt([&](size_t c) { return width(c, mid); }) <= available ? low : high) = mid;
      }
      return low;
    };
    const double level = solve([](size_t, double x) { return x; },
                               *std::max_element(natural.begin(), natural.end()));
    totalAt([&](size_t) { return level; });
    for (size_t c = 0; c < n; ++c)
      longer[c] = natural[c] > level;
    const std::vector<double> levelled = fit.widths;
    double most = 1;
    for (size_t c = 0; c < n; ++c)
      if (longer[c])
        most = std::max(most, natural[c] / std::max(columns[c].amount * scale, 1e-9));
    const auto shared = [&](size_t c, double k) {
      return longer[c] ? k * std::max(columns[c].amount, 0.0) * scale + pad : levelled[c];
    };
    const double k = solve(shared, most);
    left = available - totalAt([&](size_t c) { return shared(c, k); });
  }

  if (request.fill && left > 0) {
    double weights = 0;
    for (const ColumnNeed& c : columns)
      weights += std::max(c.weight, 0.0);
    for (size_t c = 0; c < n; ++c)
      fit.widths[c] +=
          weights > 0 ? left * std::max(columns[c].weight, 0.0) / weights : left / double(n);
  }
  return fit;
}

bool WiderThanPage(const std::vector<ColumnNeed>& columns, double padding, double portraitWidth) {
  double width = 0;
  for (const ColumnNeed& c : columns)
    width += std::max(c.natural, c.minimum) + padding;
  return width > portraitWidth;
}

} // namespace korvel::exporting
