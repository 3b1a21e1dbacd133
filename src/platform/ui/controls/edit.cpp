/*
 * Builds a line edit that can limit length and can restrict input to digits. textChanged records
 * every text within the limit in accepted_, whether typed or assigned. textEdited fires only for
 * user edits and runs refuseOverLong. That method puts back the last accepted text and warns
 * through the application of the enclosing window. Digit-only input uses a regular-expression
 * validator, which Qt applies only to typing and pasting.
 */
#include "ui/controls/edit.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/messagebox.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

// The application of the window that holds widget, which shows its boxes.
TApplication* applicationOf(const QWidget* widget) {
  // Walks up the parent chain to the nearest TForm, and falls back to TApplication::Current() when
  // no form holds the widget.
  for (const QObject* object = widget; object; object = object->parent()) {
    if (const auto* form = qobject_cast<const TForm*>(object))
      return form->Application();
  }
  return TApplication::Current();
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    // An over-limit text assigned by a program leaves accepted_ at its previous value.
    if (lengthLimit_ == 0 || text.size() <= lengthLimit_)
      accepted_ = text;
  });
  connect(this, &QLineEdit::textEdited, this, &TEdit::refuseOverLong);
}

void TEdit::SetLengthLimit(int characters) {
  // Negative values clamp to 0, which means no limit.
  lengthLimit_ = std::max(0, characters);
}

void TEdit::refuseOverLong(const QString& text) {
  if (lengthLimit_ == 0 || text.size() <= lengthLimit_)
    return;
  // Clamps the cursor to the restored text: with a limit of 10, typing at position 11 puts the
  // cursor back at 10.
  const int cursor = std::min<int>(cursorPosition(), int(accepted_.size()));
  // setText emits textChanged but not textEdited, so this call does not run refuseOverLong again.
  setText(accepted_);
  setCursorPosition(cursor);
  if (TApplication* application = applicationOf(this))
    application->MessageBox(QStringLiteral("Текст не помещается в поле: в нём может быть не "
                                           "больше %1 знаков, а получилось %2. Текст не изменён.")
                                .arg(lengthLimit_)
                                .arg(text.size()),
                            QStringLiteral("Внимание!"), MB_ICONWARNING);
}

void TEdit::SetNumbersOnly(bool on) {
  numbersOnly_ = on;
  if (on) {
    // The pattern also matches an empty text, so the field can still be cleared; the validator is
    // owned by the edit.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    setValidator(new QRegularExpressionValidator(digits, this));
  } else {
    setValidator(nullptr);
  }
}
