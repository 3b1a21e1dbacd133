#pragma once
// A line edit with an edit mask (rules in editmask.h). The line shows the edit
// text ("__г. __м." when empty); typing overwrites one input position at a
// time and steps over literals; a character the position does not take is
// refused; a space clears an optional position; Backspace clears the input
// position before the cursor and moves there, Delete clears the one at the
// cursor. Nothing shifts, so years stay at characters 1-2 and months at 6-7 of
// Text(): typing "5" leaves the years "5 ", typing " 5" gives " 5".
// Without a mask it is a plain line edit.

#include "ui/controls/editmask.h"

#include <QLineEdit>

class TMaskEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TMaskEdit(QWidget* parent = nullptr);

  QString EditMask() const { return mask_.source(); }
  void SetEditMask(const QString& mask);
  bool IsMasked() const { return mask_.isMasked(); }

  // The text with literals and blanks as spaces ("  г.   м." when empty).
  QString Text() const;
  void SetText(const QString& text);
  // What the line shows, blanks included ("__г. __м." when empty).
  QString EditText() const { return text(); }
  void SetEditText(const QString& editText);
  void Clear() { SetText(QString()); }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

private:
  void typeText(const QString& typed);
  bool typeChar(QString& edit, int& cursor, QChar ch);
  // Blanks the input positions in [from, to).
  void clearRange(QString& edit, int from, int to) const;
  void apply(const QString& edit, int cursor);

  korvel::ui::EditMask mask_;
};
