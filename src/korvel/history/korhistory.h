#pragma once
// The change history of a book, or of one row of it: what the database
// recorded (who, when, which column, the value before and after), newest
// first, filtered by period, user and column, exported like every grid; and
// a change undone by putting its values before back, itself recorded.

#include "common/gridblock.h"
#include "common/korform.h"

#include "db/adodataset.h"

#include <QString>

class QComboBox;
class QPushButton;
class TMaskEdit;

namespace korvel {

class TfrmKorHistory : public TKorForm {
  Q_OBJECT

public:
  // key < 0: every row of the table.
  TfrmKorHistory(TApplication* application, QString table, qint64 key, QString title);
  ~TfrmKorHistory() override;

  void RefreshForm() override;
  TAdvStringGrid* MainGrid() const override;

  // Puts back the values the selected change replaced, after the question.
  void cmdRestoreClick();

  TADODataSet ADODSHistory; // the changes shown

protected:
  void FormCreate() override;

private:
  void checkHistoryShape();
  void fillFilters();
  void fillGrid();
  QString statement(QVariantList& values) const;

  QString table_;
  qint64 key_;
  QString title_;
  TGridBlock* grid_ = nullptr;
  TMaskEdit* txtFrom = nullptr;
  TMaskEdit* txtTo = nullptr;
  QComboBox* cboUser = nullptr;
  QComboBox* cboColumn = nullptr;
  QPushButton* cmdRestore = nullptr;
};

// Opens the history of table (of one row when key >= 0) as an MDI child.
TfrmKorHistory* ShowHistory(TApplication* application, const QString& table, qint64 key,
                            const QString& title);

} // namespace korvel
