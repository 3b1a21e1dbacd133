#pragma once
// Typing as a user types: one key press and release per character, with the
// character as the event's text, so that any letter (Cyrillic too) arrives
// the way a keyboard delivers it. QTest::keyClicks handles ASCII only.

#include <QString>
#include <QTest>
#include <QWidget>

namespace korvel::test {

inline void typeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

} // namespace korvel::test
