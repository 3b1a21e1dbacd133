#pragma once
// A single-line edit that can be restricted to digits, as the hour and counter
// fields are: with NumbersOnly a typed or pasted text containing anything but
// the digits 0-9 is refused. A program may still assign any text.
// With a length limit (the length of the column the edit is stored in) a
// typed or pasted text longer than the limit is refused with a warning, the
// text before it kept; a program may still assign a longer text, which the
// window's checks then refuse.

#include <QLineEdit>

class TEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEdit(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& value) { setText(value); }
  bool NumbersOnly() const { return numbersOnly_; }
  void SetNumbersOnly(bool on);
  // 0: no limit.
  int LengthLimit() const { return lengthLimit_; }
  void SetLengthLimit(int characters);

private:
  void refuseOverLong(const QString& text);

  bool numbersOnly_ = false;
  int lengthLimit_ = 0;
  QString accepted_; // the last text within the limit
};
