/*
 * A line edit that enforces an EditMask by building the edit text itself instead of letting
 * QLineEdit insert characters. Typed keys, pastes and input-method commits go through typeText.
 * typeText types one character at a time with typeChar into a copy of the edit text, then writes
 * the result with apply. Cut, Backspace and Delete blank positions through clearRange or directly.
 * text() holds the edit text with blanks; Text() converts it back through the mask.
 */
#include "ui/controls/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
  // Drops and the standard context menu would insert text past the mask.
  setAcceptDrops(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TMaskEdit::SetEditMask(const QString& mask) {
  // The value is read through the old mask and written back through the new one.
  const QString old = Text();
  mask_ = korvel::ui::EditMask(mask);
  SetText(old);
}

QString TMaskEdit::Text() const {
  return IsMasked() ? mask_.textFromEditText(text()) : text();
}

void TMaskEdit::SetText(const QString& value) {
  if (!IsMasked()) {
    setText(value);
    return;
  }
  setText(mask_.editTextFromText(value));
  setCursorPosition(0);
}

void TMaskEdit::SetEditText(const QString& editText) {
  if (!IsMasked()) {
    setText(editText);
    return;
  }
  // Taken position by position: the blank character is kept as a blank.
  QString edit = mask_.emptyEditText();
  for (int i = 0; i < edit.size() && i < editText.size(); ++i) {
    // A position takes the character only if it is an input the mask accepts it at. Literals and
    // refused characters keep the empty edit text's character.
    if (mask_.isInput(i) && mask_.accepts(i, editText[i]))
      edit[i] = mask_.convert(i, editText[i]);
  }
  setText(edit);
  setCursorPosition(0);
}

void TMaskEdit::apply(const QString& edit, int cursor) {
  // The text is replaced only when it differs; the cursor is set in either case.
  if (edit != text())
    setText(edit);
  setCursorPosition(cursor);
}

void TMaskEdit::clearRange(QString& edit, int from, int to) const {
  for (int i = std::max(from, 0); i < to && i < edit.size(); ++i) {
    if (mask_.isInput(i))
      edit[i] = mask_.blank();
  }
}

bool TMaskEdit::typeChar(QString& edit, int& cursor, QChar ch) {
  // Typing the literal under the cursor steps over it.
  if (cursor < mask_.length() && !mask_.isInput(cursor) && ch == mask_.literal(cursor)) {
    ++cursor;
    return true;
  }
  // Any other character goes to the next input position from the cursor, skipping literals. When
  // no input position is left, it is refused.
  const int pos = mask_.nextInput(cursor);
  if (pos < 0)
    return false;
  // A space blanks an optional position. At a required position the space must be accepted like
  // any other character.
  if (ch == QLatin1Char(' ') && !mask_.isRequired(pos))
    edit[pos] = mask_.blank();
  else if (mask_.accepts(pos, ch))
    edit[pos] = mask_.convert(pos, ch);
  else
    return false;
  const int next = mask_.nextInput(pos + 1);
  // The cursor moves to the next input position, or just past the filled one when it was the last.
  cursor = next < 0 ? pos + 1 : next;
  return true;
}

void TMaskEdit::typeText(const QString& typed) {
  QString edit = text();
  int cursor = cursorPosition();
  // The selection is read before any change, because the typed characters replace it.
  const bool selected = hasSelectedText();
  const int selStart = selectionStart();
  const int selEnd = selStart + static_cast<int>(selectedText().size());
  if (selected)
    cursor = selStart;
  bool changed = false;
  for (const QChar ch : typed) {
    QString attempt = edit;
    // The selection is blanked only with the first character, and only in the attempt. If that
    // character is refused, the selected text stays.
    if (!changed && selected)
      clearRange(attempt, selStart, selEnd);
    int at = cursor;
    // The first refused character beeps and stops the loop, but the characters before it are kept.
    // Pasting "12x4" into a digits-only mask keeps "12".
    if (!typeChar(attempt, at, ch)) {
      QApplication::beep();
      break;
    }
    edit = attempt;
    cursor = at;
    changed = true;
  }
  if (changed)
    apply(edit, cursor);
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
  if (!IsMasked()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A paste goes through typeText, so clipboard text obeys the mask like typing.
  if (event == QKeySequence::Paste) {
    typeText(QApplication::clipboard()->text());
    return;
  }
  QString edit = text();
  int cursor = cursorPosition();
  if (event == QKeySequence::Cut) {
    if (hasSelectedText()) {
      // The selected edit text, blanks included, goes to the clipboard before it is blanked.
      copy();
      const int start = selectionStart();
      clearRange(edit, start, start + static_cast<int>(selectedText().size()));
      apply(edit, start);
    }
    return;
  }
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
    if (hasSelectedText()) {
      const int start = selectionStart();
      clearRange(edit, start, start + static_cast<int>(selectedText().size()));
      apply(edit, start);
    } else if (event->key() == Qt::Key_Backspace) {
      // Backspace blanks the input position before the cursor and moves there. Delete blanks the
      // next input position and leaves the cursor where it was.
      const int pos = mask_.prevInput(cursor);
      if (pos >= 0) {
        edit[pos] = mask_.blank();
        apply(edit, pos);
      }
    } else {
      const int pos = mask_.nextInput(cursor);
      if (pos >= 0) {
        edit[pos] = mask_.blank();
        apply(edit, cursor);
      }
    }
    return;
  }
  const QString typed = event->text();
  if (!typed.isEmpty() && typed[0].isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    typeText(typed);
    return;
  }
  // Navigation, selection and copying; any other editing key is undone.
  QLineEdit::keyPressEvent(event);
  // The base class handled the key. If it changed the text (for example through undo or an editing
  // key), the saved text and cursor are restored.
  if (text() != edit) {
    setText(edit);
    setCursorPosition(cursor);
  }
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!IsMasked()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Only committed text is typed; text still being composed is ignored.
  if (!event->commitString().isEmpty())
    typeText(event->commitString());
  event->accept();
}
