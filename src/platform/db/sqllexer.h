#pragma once
// A small lexer for Firebird SQL text. The data layer needs to find parameter
// placeholders and the table a SELECT reads without being fooled by string
// literals, quoted names or comments; it does not need a full parser.

#include <QList>
#include <QString>

namespace korvel::db {

struct SqlToken {
  enum Kind {
    Word,       // keyword or unquoted name; text is upper-cased
    QuotedName, // "Name"; text without the quotes
    String,     // '...' or q'{...}'; text is the source text
    Number,
    Positional, // ?
    Named,      // :name; text is the name
    Symbol      // any other single character
  };
  Kind kind;
  qsizetype start;  // position in the statement
  qsizetype length; // characters in the statement
  QString text;
};

// Tokens of one statement in order; blanks and comments are dropped.
QList<SqlToken> tokenizeSql(const QString& sql);

} // namespace korvel::db
