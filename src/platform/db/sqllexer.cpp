/*
 * Splits Firebird SQL into tokens in one forward pass: Lexer keeps a single position i_ over the
 * text, skips blanks and comments, then picks the token's kind from its first character and reads
 * to its end. Quoted names and string literals are read by readQuoted and readAlternativeString,
 * which leave i_ just past the closing quote.
 */
#include "sqllexer.h"

namespace korvel::db {
namespace {

bool isNameStart(QChar c) {
  return c.isLetter() || c == u'_';
}
bool isNamePart(QChar c) {
  return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The closing delimiter of Firebird's alternative string literal q'<c>...<c>'.
QChar closingDelimiter(QChar open) {
  switch (open.unicode()) {
  case u'(':
    return u')';
  case u'[':
    return u']';
  case u'{':
    return u'}';
  case u'<':
    return u'>';
  default:
    return open;
  }
}

class Lexer {
public:
  // Holds only a reference to sql, so the text must outlive the Lexer; tokenizeSql uses it within
  // one call.
  explicit Lexer(const QString& sql) : s_(sql), n_(sql.size()) {}

  QList<SqlToken> run() {
    QList<SqlToken> tokens;
    while (skipBlanksAndComments()) {
      const qsizetype start = i_;
      const QChar c = s_[i_];
      // Tested before names, since q also starts a name; i_ + 2 < n_ makes sure a delimiter
      // character follows q'.
      if ((c == u'q' || c == u'Q') && at(i_ + 1) == u'\'' && i_ + 2 < n_) {
        readAlternativeString();
        tokens.append({SqlToken::String, start, i_ - start, s_.mid(start, i_ - start)});
      } else if (isNameStart(c)) {
        while (i_ < n_ && isNamePart(s_[i_]))
          ++i_;
        tokens.append({SqlToken::Word, start, i_ - start, s_.mid(start, i_ - start).toUpper()});
      } else if (c == u'"') {
        tokens.append({SqlToken::QuotedName, start, 0, readQuoted(u'"')});
        // The source length is known only once readQuoted has moved i_ past the closing quote.
        tokens.last().length = i_ - start;
      } else if (c == u'\'') {
        readQuoted(u'\'');
        tokens.append({SqlToken::String, start, i_ - start, s_.mid(start, i_ - start)});
      } else if (c.isDigit() || (c == u'.' && at(i_ + 1).isDigit())) {
        // Letters and dots are taken too, so 1.5 or 12E3 stays one token.
        while (i_ < n_ && (s_[i_].isLetterOrNumber() || s_[i_] == u'.'))
          ++i_;
        tokens.append({SqlToken::Number, start, i_ - start, s_.mid(start, i_ - start)});
      } else if (c == u'?') {
        ++i_;
        tokens.append({SqlToken::Positional, start, 1, QString()});
      } else if (c == u':' && isNameStart(at(i_ + 1))) {
        ++i_;
        while (i_ < n_ && isNamePart(s_[i_]))
          ++i_;
        tokens.append({SqlToken::Named, start, i_ - start, s_.mid(start + 1, i_ - start - 1)});
      } else {
        ++i_;
        tokens.append({SqlToken::Symbol, start, 1, QString(c)});
      }
    }
    return tokens;
  }

private:
  // Past the end it returns a null QChar, so lookahead from the last character matches nothing.
  QChar at(qsizetype i) const { return i < n_ ? s_[i] : QChar(); }

  // Returns false at the end of the text.
  bool skipBlanksAndComments() {
    while (i_ < n_) {
      if (s_[i_].isSpace()) {
        ++i_;
      } else if (s_[i_] == u'-' && at(i_ + 1) == u'-') {
        while (i_ < n_ && s_[i_] != u'\n')
          ++i_;
      } else if (s_[i_] == u'/' && at(i_ + 1) == u'*') {
        const qsizetype end = s_.indexOf(QStringLiteral("*/"), i_ + 2);
        i_ = end < 0 ? n_ : end + 2;
      } else {
        return true;
      }
    }
    return false;
  }

  // Reads a literal or name enclosed in quote; a doubled quote stands for itself.
  QString readQuoted(QChar quote) {
    QString text;
    ++i_;
    while (i_ < n_) {
      if (s_[i_] == quote) {
        if (at(i_ + 1) == quote) {
          text += quote;
          i_ += 2;
          continue;
        }
        ++i_;
        return text;
      }
      text += s_[i_++];
    }
    return text; // unterminated: the engine reports it
  }

  void readAlternativeString() {
    const QChar close = closingDelimiter(s_[i_ + 2]);
    // Skips q, the quote and the opening delimiter. Example: q'[a]' at 0 opens with [ at 2, the
    // loop stops at ] on 4 because 5 holds a quote, and i_ becomes 6.
    i_ += 3;
    while (i_ < n_ && !(s_[i_] == close && at(i_ + 1) == u'\''))
      ++i_;
    // qMin keeps i_ at n_ when the literal is never closed.
    i_ = qMin(n_, i_ + 2);
  }

  const QString& s_;
  const qsizetype n_;
  qsizetype i_ = 0;
};

} // namespace

QList<SqlToken> tokenizeSql(const QString& sql) {
  return Lexer(sql).run();
}

} // namespace korvel::db
