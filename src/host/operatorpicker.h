#pragma once
// The choice of an operator for the operator general-data window: a list of
// the operators of the operator dictionary (EXPLUATANTY: ID_NAME, NAME).

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class TADOConnection;

namespace host {

struct OperatorEntry {
  QString id; // ID_NAME, the key the window is opened for
  QString name;
};

// The operators by name. Columns are read by name, so the table may grow.
// Raises Exception with a message for the user when the dictionary is not in
// the database, EDatabaseError for other database faults.
QList<OperatorEntry> ReadOperators(TADOConnection& conn);

class TOperatorPicker : public QDialog {
  Q_OBJECT

public:
  explicit TOperatorPicker(const QList<OperatorEntry>& operators, QWidget* parent = nullptr);

  // The chosen operator's key, empty when none is chosen.
  QString SelectedId() const;
  QListWidget* List() const { return list_; }

private:
  QListWidget* list_;
};

} // namespace host
