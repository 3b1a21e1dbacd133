#pragma once
// Keeps typed apostrophes and double quotes out of a search edit, as the
// searches always have; a pasted text is searched for as it is (the
// statements bind it).

#include <QObject>

class QWidget;

namespace korvel {

class TQuoteKeyFilter : public QObject {
public:
  // Installs itself on edit, which owns it.
  static void Install(QWidget* edit);

protected:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace korvel
