#include "ui/controls/edit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::SetNumbersOnly(bool on) {
  numbersOnly_ = on;
  if (on) {
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    setValidator(new QRegularExpressionValidator(digits, this));
  } else {
    setValidator(nullptr);
  }
}
