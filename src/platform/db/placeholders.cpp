/*
 * Rewrites each token the SQL lexer reports as a placeholder to "?", copies the text between them,
 * and records each name by position.
 */
#include "placeholders.h"

#include "sqllexer.h"

namespace korvel::db {

PlaceholderStatement parsePlaceholders(const QString& sql) {
  PlaceholderStatement result;
  qsizetype copied = 0;
  for (const SqlToken& t : tokenizeSql(sql)) {
    if (t.kind != SqlToken::Positional && t.kind != SqlToken::Named)
      continue;
    result.sql += QStringView(sql).mid(copied, t.start - copied);
    result.sql += u'?';
    result.names.append(t.kind == SqlToken::Named ? t.text : QString());
    copied = t.start + t.length;
  }
  // With no placeholders, the statement is returned exactly as given.
  if (result.names.isEmpty())
    result.sql = sql;
  else
    result.sql += QStringView(sql).mid(copied);
  return result;
}

} // namespace korvel::db
