/*
 * Writes a list as one text with each item followed by ";", and checks whether a text can be an
 * item.
 */
#include "listintext.h"

namespace korvel {

QString JoinList(const QStringList& items) {
  QString text;
  for (const QString& item : items)
    text += item + u';';
  return text;
}

bool IsListItem(const QString& text) {
  return !text.contains(u';');
}

} // namespace korvel
