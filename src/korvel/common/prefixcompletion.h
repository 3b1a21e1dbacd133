#pragma once
// Completion of a name as it is typed, from a dictionary: when a typed text
// is the beginning of a name (letter case as typed), the edit shows the
// whole name with the completed tail selected, so typing on replaces it
// and Delete or Backspace drops it. A text the user shortened is never
// completed again at once, so that deleting letters works.

#include <QObject>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace korvel {

class TPrefixCompletion : public QObject {
  Q_OBJECT

public:
  // names: the dictionary, asked at each completion; active: whether to
  // complete now (an editor open, a list not yet full, ...).
  TPrefixCompletion(QLineEdit* edit, std::function<QStringList()> names,
                    std::function<bool()> active);

  // The first name that begins with text and is longer than it, or empty.
  static QString Completion(const QStringList& names, const QString& text);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void edited(const QString& text);

  QLineEdit* edit_;
  std::function<QStringList()> names_;
  std::function<bool()> active_;
  int typedLength_ = 0; // of the text the user had typed before the key
};

} // namespace korvel
