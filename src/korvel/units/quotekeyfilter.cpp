/*
 * Swallows a typed apostrophe or double quote in the edit it is installed on; every other key and
 * event goes on to the edit unchanged.
 */
#include "quotekeyfilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace korvel {

void TQuoteKeyFilter::Install(QWidget* edit) {
  edit->installEventFilter(new TQuoteKeyFilter(edit));
}

bool TQuoteKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text == QLatin1String("'") || text == QLatin1String("\""))
      return true;
  }
  return QObject::eventFilter(watched, event);
}

} // namespace korvel
