/*
 * Reads the JSON report template into a ReportTemplate and expands the bracketed references in its
 * texts. Parsing checks the format tag and the version first. It then reads each section through
 * small readers that return defaults for missing or null keys and raise an exception naming the
 * source for a wrong type, an out-of-range number or an unknown word. ReferencedNames and
 * ExpandText share one compiled pattern, so the names PrepareReport checks are exactly the ones
 * ExpandText later replaces.
 */
#include "reporttemplate.h"

#include "errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace korvel::report {
namespace {

// A reference is a bracketed name that starts with a letter or an underscore, followed by letters,
// digits, underscores or dollar signs, with an optional ! and digits. "[KOD!2]" gives the name KOD
// and part 2, while "[1X]" or "[a b]" are not references and stay as plain text.
const QRegularExpression& referencePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_$]*)(?:!([0-9]+))?\\]"));
  return pattern;
}

// Every message starts with the template's source name, so the user sees which file the problem is
// in.
[[noreturn]] void fail(const QString& source, const QString& problem) {
  throw Exception("Шаблон отчета «" + source + "»: " + problem);
}

QString textOf(const QJsonObject& object, const char* key, const QString& source,
               const QString& fallback = QString()) {
  // Missing and null keys both fall back; any other non-string, such as a number, raises.
  const QJsonValue v = object.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull())
    return fallback;
  if (!v.isString())
    fail(source, QStringLiteral("значение «%1» должно быть текстом").arg(QLatin1String(key)));
  return v.toString();
}

double numberOf(const QJsonObject& object, const char* key, const QString& source, double fallback,
                double min, double max) {
  const QJsonValue v = object.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull())
    return fallback;
  // The bounds are inclusive. A font size of 80 checked against 4..72 fails, and so does the
  // string "8", since only JSON numbers pass.
  if (!v.isDouble() || v.toDouble() < min || v.toDouble() > max)
    fail(source, QStringLiteral("значение «%1» должно быть числом от %2 до %3")
                     .arg(QLatin1String(key))
                     .arg(min)
                     .arg(max));
  return v.toDouble();
}

QJsonObject objectOf(const QJsonObject& object, const char* key, const QString& source) {
  const QJsonValue v = object.value(QLatin1String(key));
  // A missing section becomes an empty object, so every key read from it takes its default.
  if (v.isUndefined() || v.isNull())
    return {};
  if (!v.isObject())
    fail(source, QStringLiteral("раздел «%1» должен быть объектом").arg(QLatin1String(key)));
  return v.toObject();
}

Qt::Alignment alignmentOf(const QString& text, const QString& source) {
  // The words are matched case-sensitively, and empty text means left.
  if (text.isEmpty() || text == QLatin1String("left"))
    return Qt::AlignLeft;
  if (text == QLatin1String("center"))
    return Qt::AlignHCenter;
  if (text == QLatin1String("right"))
    return Qt::AlignRight;
  fail(source, "выравнивание «" + text + "» неизвестно (left, center, right)");
}

QPageSize::PageSizeId pageSizeOf(const QString& text, const QString& source) {
  // Size names match in any case, so "a4" gives A4.
  static const std::pair<const char*, QPageSize::PageSizeId> sizes[] = {
      {"A3", QPageSize::A3},         {"A4", QPageSize::A4},       {"A5", QPageSize::A5},
      {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
  };
  for (const auto& [name, id] : sizes)
    if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return id;
  fail(source, "размер страницы «" + text + "» неизвестен (A3, A4, A5, Letter, Legal)");
}

} // namespace

ReportTemplate ParseReportTemplate(const QByteArray& text, const QString& source) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError)
    fail(source, QStringLiteral("ошибка разбора в позиции %1: %2")
                     .arg(error.offset)
                     .arg(error.errorString()));
  if (!doc.isObject())
    fail(source, QStringLiteral("ожидается объект"));
  const QJsonObject root = doc.object();
  if (root.value(QStringLiteral("format")).toString() != QLatin1String("korvel-report"))
    fail(source, QStringLiteral("это не шаблон отчета (нет \"format\": \"korvel-report\")"));
  // A missing or non-numeric version reads as -1 and is rejected, as is any version other than 1.
  if (root.value(QStringLiteral("version")).toInt(-1) != 1)
    fail(source, QStringLiteral("версия шаблона не поддерживается (ожидается 1)"));

  ReportTemplate t;
  const QJsonObject page = objectOf(root, "page", source);
  t.page.size = pageSizeOf(textOf(page, "size", source, QStringLiteral("A4")), source);
  const QString orientation = textOf(page, "orientation", source, QStringLiteral("portrait"));
  // Orientation words are case-sensitive; a missing value means portrait.
  if (orientation == QLatin1String("landscape"))
    t.page.orientation = QPageLayout::Landscape;
  else if (orientation == QLatin1String("portrait"))
    t.page.orientation = QPageLayout::Portrait;
  else
    fail(source, "ориентация «" + orientation + "» неизвестна (portrait, landscape)");
  const QJsonObject margins = objectOf(page, "margins", source);
  // Each margin is in millimetres, from 0 to 100, with 10 as the default.
  t.page.marginsMm = QMarginsF(numberOf(margins, "left", source, 10, 0, 100),
                               numberOf(margins, "top", source, 10, 0, 100),
                               numberOf(margins, "right", source, 10, 0, 100),
                               numberOf(margins, "bottom", source, 10, 0, 100));

  const QJsonObject font = objectOf(root, "font", source);
  t.fontFamily = textOf(font, "family", source);
  t.fontSize = numberOf(font, "size", source, 8, 4, 72);

  const QJsonObject title = objectOf(root, "title", source);
  t.title = textOf(title, "text", source);
  t.titleSize = numberOf(title, "size", source, 12, 4, 72);
  // toBool with false means any non-boolean value is silently false rather than an error;
  // descending is read the same way.
  t.titleOnEveryPage = title.value(QStringLiteral("everyPage")).toBool(false);

  const QJsonObject data = objectOf(root, "data", source);
  t.orderBy = textOf(data, "orderBy", source);
  t.descending = data.value(QStringLiteral("descending")).toBool(false);
  const QJsonValue columns = data.value(QStringLiteral("columns"));
  // At least one column is required; an empty array fails just like a missing one.
  if (!columns.isArray() || columns.toArray().isEmpty())
    fail(source, QStringLiteral("в разделе «data» нет колонок («columns»)"));
  for (const QJsonValue& c : columns.toArray()) {
    if (!c.isObject())
      fail(source, QStringLiteral("колонка должна быть объектом"));
    const QJsonObject column = c.toObject();
    BandColumn b;
    b.header = textOf(column, "header", source);
    // The width must lie in 0.1..1000, so no column gets zero width.
    b.width = numberOf(column, "width", source, 10, 0.1, 1000);
    b.text = textOf(column, "text", source);
    b.align = alignmentOf(textOf(column, "align", source), source);
    t.columns.push_back(b);
  }

  // A missing summary section gives empty text through the empty object.
  t.summary = textOf(objectOf(root, "summary", source), "text", source);
  const QJsonObject footer = objectOf(root, "footer", source);
  t.footer = textOf(footer, "text", source);
  // The footer is aligned right unless the template says otherwise.
  t.footerAlign = alignmentOf(textOf(footer, "align", source, QStringLiteral("right")), source);
  return t;
}

QStringList ReferencedNames(const QString& text) {
  QStringList names;
  // Duplicates are dropped by exact spelling only; PrepareReport also merges names that differ
  // only in case.
  for (auto it = referencePattern().globalMatch(text); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (!names.contains(name))
      names << name;
  }
  return names;
}

QString ExpandText(const QString& text, const ValueOf& value) {
  // Text without an opening bracket cannot hold a reference and is returned as it is.
  if (!text.contains(QLatin1Char('[')))
    return text;
  QString result;
  qsizetype at = 0;
  for (auto it = referencePattern().globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Text between references is copied unchanged. A reference the lookup refuses is copied whole,
    // brackets and part included, so "[Page]" stays "[Page]".
    result += QStringView(text).mid(at, m.capturedStart() - at);
    const std::optional<QString> v =
        value(m.captured(1), m.capturedLength(2) > 0 ? m.captured(2).toInt() : -1);
    result += v ? *v : m.captured(0);
    at = m.capturedEnd();
  }
  // Appends whatever follows the last reference, or the whole text when nothing matched.
  result += QStringView(text).mid(at);
  return result;
}

QString ValuePart(const QString& value, int part) {
  // For "12!34", part 0 is "12", part 1 is "34" and part 2 is empty; a value without ! has only
  // part 0.
  const QStringList parts = value.split(QLatin1Char('!'));
  return part >= 0 && part < parts.size() ? parts[part] : QString();
}

} // namespace korvel::report
