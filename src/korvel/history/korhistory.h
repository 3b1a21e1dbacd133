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
class QLabel;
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

  // The most changes shown at once, the newest: a book's history grows by
  // thousands of changes with every push of lives, and all of it would take
  // seconds to read and lay out. The period reaches the older ones.
  static constexpr int kMostChanges = 5000;

  TADODataSet ADODSHistory; // the changes shown

protected:
  void FormCreate() override;

private:
  void checkHistoryShape();
  // The condition of the changes of the book, or of its row: the period,
  // user and column filters narrow it further.
  QString shownChanges(QVariantList& values) const;
  void fillFilters();
  // Reads the changes again; unless forced, only when the filters say
  // something else than for the changes shown.
  void fillGrid(bool force = true);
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
  QLabel* lblMore = nullptr; // says that older changes are not shown
  QString shownSql_;         // the statement and values of the changes shown
  QVariantList shownValues_;
};

// Opens the history of table (of one row when key >= 0) as an MDI child.
TfrmKorHistory* ShowHistory(TApplication* application, const QString& table, qint64 key,
                            const QString& title);

} // namespace korvel
