#pragma once
// A single-line edit that can be restricted to digits, as the hour and counter
// fields are: with NumbersOnly a typed or pasted text containing anything but
// the digits 0-9 is refused. A program may still assign any text.

#include <QLineEdit>

class TEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEdit(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& value) { setText(value); }
  bool NumbersOnly() const { return numbersOnly_; }
  void SetNumbersOnly(bool on);

private:
  bool numbersOnly_ = false;
};
