#include "statementanalysis.h"

#include "sqllexer.h"

#include <QSet>

namespace korvel::db {
namespace {

bool isWord(const SqlToken& t, const char* word) {
  return t.kind == SqlToken::Word && t.text == QLatin1String(word);
}

bool isSymbol(const SqlToken& t, char16_t c) {
  return t.kind == SqlToken::Symbol && t.text.front() == c;
}

// Words that may follow the table of a single-table FROM clause.
const QSet<QString>& clauseWords() {
  static const QSet<QString> words{"WHERE",  "GROUP", "HAVING", "ORDER", "PLAN",  "ROWS",
                                   "OFFSET", "FETCH", "FOR",    "WITH",  "WINDOW"};
  return words;
}

} // namespace

QString firstKeyword(const QString& sql) {
  const QList<SqlToken> tokens = tokenizeSql(sql);
  return !tokens.isEmpty() && tokens.first().kind == SqlToken::Word ? tokens.first().text
                                                                    : QString();
}

bool countsAffectedRows(const QString& sql) {
  static const QSet<QString> dml{"INSERT", "UPDATE", "DELETE", "MERGE"};
  return dml.contains(firstKeyword(sql));
}

QString baseTableOf(const QString& sql) {
  const QList<SqlToken> t = tokenizeSql(sql);
  if (t.isEmpty() || !isWord(t.first(), "SELECT"))
    return {};
  // The FROM of the outer query is the first one outside parentheses.
  qsizetype i = 1;
  int depth = 0;
  for (; i < t.size(); ++i) {
    if (isSymbol(t[i], u'('))
      ++depth;
    else if (isSymbol(t[i], u')'))
      --depth;
    else if (depth == 0 && isWord(t[i], "FROM"))
      break;
  }
  if (++i >= t.size() || (t[i].kind != SqlToken::Word && t[i].kind != SqlToken::QuotedName))
    return {};
  const QString table = t[i].text;
  ++i;
  // An optional alias, then the end of the FROM clause.
  if (i < t.size() && isWord(t[i], "AS"))
    ++i;
  if (i < t.size() && (t[i].kind == SqlToken::QuotedName ||
                       (t[i].kind == SqlToken::Word && !clauseWords().contains(t[i].text) &&
                        t[i].text != QLatin1String("JOIN") && t[i].text != QLatin1String("UNION"))))
    ++i;
  if (i < t.size() && !isSymbol(t[i], u';') &&
      !(t[i].kind == SqlToken::Word && clauseWords().contains(t[i].text)))
    return {}; // a comma, a JOIN or anything else: not a single table
  // A UNION outside parentheses combines several queries.
  for (depth = 0; i < t.size(); ++i) {
    if (isSymbol(t[i], u'('))
      ++depth;
    else if (isSymbol(t[i], u')'))
      --depth;
    else if (depth == 0 && isWord(t[i], "UNION"))
      return {};
  }
  return table;
}

} // namespace korvel::db
