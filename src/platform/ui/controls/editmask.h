#pragma once
// The rules of an edit mask written as the windows write them:
// "<mask>;<keep literals 0/1>;<blank character>", e.g. "!99г. 99м.;1;_".
//
// Mask characters: "9" an optional digit, "0" a required digit, "#" an optional
// digit or sign, "L"/"l" a required/optional letter, "A"/"a" a required/optional
// letter or digit, "C"/"c" a required/optional character; "/" stands for the
// date separator (".") and ":" for the time separator; "\" makes the next
// character literal; ">" and "<" switch the following characters to upper or
// lower case ("<>" switches back); "!" is a directive and takes no position.
// Every other character is a literal kept in place. The blank character
// (default "_") fills input positions where nothing is typed.
//
// The edit text has one character per position: literals, typed characters
// and blanks. The text keeps every position when literals are kept (";1"),
// with blanks given as spaces: "!99г. 99м.;1;_" has the edit text "__г. __м."
// and the text "  г.   м." when empty. Without kept literals (";0") the text is
// the input characters alone, blanks trimmed at the end, or at the start when
// the mask holds "!" (which aligns short data to the right).

#include <QString>

#include <vector>

namespace korvel::ui {

class EditMask {
public:
  EditMask() = default;
  explicit EditMask(const QString& mask);

  const QString& source() const { return source_; }
  bool isMasked() const { return !positions_.empty(); }
  int length() const { return static_cast<int>(positions_.size()); }
  QChar blank() const { return blank_; }
  bool keepsLiterals() const { return keepLiterals_; }
  bool alignsRight() const { return alignRight_; }

  bool isInput(int pos) const;
  bool isRequired(int pos) const;
  QChar literal(int pos) const { return positions_[pos].literal; }
  // First input position at or after from, last one before before; -1 if none.
  int nextInput(int from) const;
  int prevInput(int before) const;
  // Whether ch may stand at input position pos (a blank is not a character).
  bool accepts(int pos, QChar ch) const;
  // ch as stored at pos (case conversion).
  QChar convert(int pos, QChar ch) const;

  QString emptyEditText() const;
  // The text a program reads (see the class comment).
  QString textFromEditText(const QString& editText) const;
  // The edit text for a text assigned by a program: taken position by
  // position, a literal of the text matching the mask's literal; characters
  // that do not fit an input position leave it blank. Without kept literals the
  // text is input characters only, aligned right under "!".
  QString editTextFromText(const QString& text) const;

private:
  enum class Kind { Literal, Digit, DigitSign, Letter, LetterDigit, Any };
  enum class Case { Keep, Upper, Lower };
  struct Position {
    Kind kind = Kind::Literal;
    bool required = false;
    Case letterCase = Case::Keep;
    QChar literal;
  };

  QString source_;
  std::vector<Position> positions_;
  QChar blank_ = QLatin1Char('_');
  bool keepLiterals_ = true;
  bool alignRight_ = false;
};

} // namespace korvel::ui
