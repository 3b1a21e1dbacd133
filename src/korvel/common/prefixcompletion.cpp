/*
 * Completes typed text in a line edit with the first longer dictionary name that starts with it.
 * The event filter sees each key press before the edit applies it and records how much of the text
 * the user typed. The textEdited handler then compares the new length with that record. A shorter
 * text means letters were deleted, and it is left alone. Otherwise the full name is set and its
 * tail selected.
 */
#include "prefixcompletion.h"

#include "ui/exceptionguard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace korvel {

TPrefixCompletion::TPrefixCompletion(QLineEdit* edit, std::function<QStringList()> names,
                                     std::function<bool()> active)
    : QObject(edit), edit_(edit), names_(std::move(names)), active_(std::move(active)) {
  edit_->installEventFilter(this);
  connectGuarded(edit_, &QLineEdit::textEdited, this, [this](const QString& t) { edited(t); });
}

QString TPrefixCompletion::Completion(const QStringList& names, const QString& text) {
  if (text.isEmpty())
    return QString();
  // Names are matched in dictionary order and letter case counts, and a name equal to the text is
  // skipped. For "Цех" with names "Цех" and "Цех 2", the result is "Цех 2".
  for (const QString& name : names)
    if (name.size() > text.size() && name.startsWith(text))
      return name;
  return QString();
}

bool TPrefixCompletion::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
      // Whatever it takes away, the text gets shorter.
      typedLength_ = int(edit_->text().size());
      return QObject::eventFilter(watched, event);
    }
    // A completed tail is selected and not the user's: it does not count.
    const int tail =
        edit_->hasSelectedText() &&
                edit_->selectionStart() + edit_->selectedText().size() == edit_->text().size()
            ? int(edit_->selectedText().size())
            : 0;
    // Example: in "Цех 2" with "х 2" selected, the user typed 2 characters. Typing "х" then gives
    // "Цех", which is longer than 2, so it is completed again.
    typedLength_ = int(edit_->text().size()) - tail;
  }
  return QObject::eventFilter(watched, event);
}

void TPrefixCompletion::edited(const QString& text) {
  // Without an active test, completion is always on.
  if (text.size() < typedLength_ || (active_ && !active_()))
    return;
  const QString name = Completion(names_(), text);
  if (name.isEmpty())
    return;
  edit_->setText(name);
  // The selection starts after the typed text and covers only the added tail.
  edit_->setSelection(int(text.size()), int(name.size() - text.size()));
}

} // namespace korvel
