/*
 * Parses a mask string into one Position per edit-text character and converts between the stored
 * edit text and the text a program reads. The constructor splits the mask into fields and reads
 * the keep-literals flag and the blank character. It then walks the mask with a running case mode
 * that each position copies; directives add no position. accepts and convert decide what a typed
 * character may be at each position and how it is stored. emptyEditText, textFromEditText and
 * editTextFromText build on them and on isInput.
 */
#include "ui/controls/editmask.h"

#include <QStringList>

#include <algorithm>

namespace korvel::ui {

namespace {

// Splits at the ";" that are not escaped by "\".
QStringList fields(const QString& mask) {
  // A backslash keeps itself and the next character, so "99\;9;0" splits into "99\;9" and "0", and
  // the constructor later reads ";" as a literal.
  QStringList result;
  QString current;
  for (int i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
      current += c;
      current += mask[++i];
    } else if (c == QLatin1Char(';')) {
      result << current;
      current.clear();
    } else {
      current += c;
    }
  }
  result << current;
  return result;
}

} // namespace

EditMask::EditMask(const QString& mask) : source_(mask) {
  const QStringList parts = fields(mask);
  // Only the exact text "0" turns literal keeping off; any other second field, even an empty one,
  // keeps literals.
  if (parts.size() > 1)
    keepLiterals_ = parts[1] != QLatin1String("0");
  // Only the first character of the third field becomes the blank.
  if (parts.size() > 2 && !parts[2].isEmpty())
    blank_ = parts[2][0];

  const QString& m = parts[0];
  Case letterCase = Case::Keep;
  for (int i = 0; i < m.size(); ++i) {
    const QChar c = m[i];
    Position p;
    // Each position takes the case mode in force when it is reached, so ">L<l" gives an upper-case
    // letter followed by a lower-case one.
    p.letterCase = letterCase;
    switch (c.unicode()) {
    case '!':
      alignRight_ = true;
      continue;
    case '>':
      letterCase = Case::Upper;
      continue;
    case '<':
      if (i + 1 < m.size() && m[i + 1] == QLatin1Char('>')) {
        ++i;
        letterCase = Case::Keep;
      } else {
        letterCase = Case::Lower;
      }
      continue;
    case '\\':
      // A trailing backslash still adds a literal position, whose character is null.
      if (i + 1 < m.size())
        p.literal = m[++i];
      break;
    case '9':
      p.kind = Kind::Digit;
      break;
    case '0':
      p.kind = Kind::Digit;
      p.required = true;
      break;
    case '#':
      p.kind = Kind::DigitSign;
      break;
    case 'L':
    case 'l':
      p.kind = Kind::Letter;
      p.required = c == QLatin1Char('L');
      break;
    case 'A':
    case 'a':
      p.kind = Kind::LetterDigit;
      p.required = c == QLatin1Char('A');
      break;
    case 'C':
    case 'c':
      p.kind = Kind::Any;
      p.required = c == QLatin1Char('C');
      break;
    case '/':
      p.literal = QLatin1Char('.');
      break;
    case '_':
      p.literal = QLatin1Char(' ');
      break;
    default:
      p.literal = c;
      break;
    }
    positions_.push_back(p);
  }
}

bool EditMask::isInput(int pos) const {
  return pos >= 0 && pos < length() && positions_[pos].kind != Kind::Literal;
}

bool EditMask::isRequired(int pos) const {
  return isInput(pos) && positions_[pos].required;
}

int EditMask::nextInput(int from) const {
  for (int i = std::max(from, 0); i < length(); ++i) {
    if (isInput(i))
      return i;
  }
  return -1;
}

int EditMask::prevInput(int before) const {
  // A before past the length is clamped, so any value from length() upward searches from the last
  // position.
  for (int i = std::min(before, length()) - 1; i >= 0; --i) {
    if (isInput(i))
      return i;
  }
  return -1;
}

bool EditMask::accepts(int pos, QChar ch) const {
  // The blank is refused even where the kind would allow it, so in the edit text a blank always
  // means empty.
  if (!isInput(pos) || ch.isNull() || !ch.isPrint() || ch == blank_)
    return false;
  switch (positions_[pos].kind) {
  case Kind::Digit:
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
  case Kind::DigitSign:
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('+') ||
           ch == QLatin1Char('-');
  case Kind::Letter:
    return ch.isLetter();
  case Kind::LetterDigit:
    return ch.isLetterOrNumber();
  case Kind::Any:
    return !ch.isSpace();
  case Kind::Literal:
    break;
  }
  return false;
}

QChar EditMask::convert(int pos, QChar ch) const {
  switch (positions_[pos].letterCase) {
  case Case::Upper:
    return ch.toUpper();
  case Case::Lower:
    return ch.toLower();
  case Case::Keep:
    break;
  }
  return ch;
}

QString EditMask::emptyEditText() const {
  QString edit;
  edit.reserve(length());
  for (const Position& p : positions_)
    edit += p.kind == Kind::Literal ? p.literal : blank_;
  return edit;
}

QString EditMask::textFromEditText(const QString& editText) const {
  // Positions past the end of a short edit text read as blanks.
  const auto at = [&](int i) { return i < editText.size() ? editText[i] : blank_; };
  if (keepLiterals_) {
    QString text = emptyEditText();
    for (int i = 0; i < length(); ++i)
      text[i] = isInput(i) ? (at(i) == blank_ ? QLatin1Char(' ') : at(i)) : positions_[i].literal;
    return text;
  }
  QString data;
  for (int i = 0; i < length(); ++i) {
    if (isInput(i))
      data += at(i);
  }
  // Example: "!999;0;_" with the edit text "_42" trims to "42"; without "!", "42_" gives "42".
  // Blanks left inside become spaces.
  if (alignRight_) {
    int start = 0;
    while (start < data.size() && data[start] == blank_)
      ++start;
    data = data.mid(start);
  } else {
    int end = static_cast<int>(data.size());
    while (end > 0 && data[end - 1] == blank_)
      --end;
    data.truncate(end);
  }
  data.replace(blank_, QLatin1Char(' '));
  return data;
}

QString EditMask::editTextFromText(const QString& text) const {
  QString edit = emptyEditText();
  const auto place = [&](int pos, QChar ch) {
    // Spaces and refused characters leave the blank in place.
    if (ch != QLatin1Char(' ') && accepts(pos, ch))
      edit[pos] = convert(pos, ch);
  };
  if (!keepLiterals_) {
    std::vector<int> inputs;
    for (int i = 0; i < length(); ++i) {
      if (isInput(i))
        inputs.push_back(i);
    }
    // Example: "!999;0" and the text "42" give n 2 and first 1, so the edit text is "_42".
    const int n = std::min(static_cast<int>(text.size()), static_cast<int>(inputs.size()));
    const int first = alignRight_ ? static_cast<int>(inputs.size()) - n : 0;
    for (int k = 0; k < n; ++k)
      place(inputs[first + k], text[k]);
    return edit;
  }
  int j = 0;
  for (int i = 0; i < length() && j < text.size(); ++i) {
    // A literal position consumes a text character only when they match; otherwise the same
    // character is tried at the next position.
    if (!isInput(i)) {
      if (text[j] == positions_[i].literal)
        ++j;
      continue;
    }
    // A character that is the next literal of the mask belongs to it: the
    // input position stays blank ("5г. 6" fills years "5 " and months "6 ").
    const int nextLiteral = [&] {
      for (int k = i + 1; k < length(); ++k) {
        if (!isInput(k))
          return k;
      }
      return -1;
    }();
    if (!accepts(i, text[j]) && nextLiteral >= 0 && text[j] == positions_[nextLiteral].literal)
      continue;
    // Any other character is consumed here; a refused one leaves its position blank.
    place(i, text[j++]);
  }
  return edit;
}

} // namespace korvel::ui
