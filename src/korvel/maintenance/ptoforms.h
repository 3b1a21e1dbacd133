#pragma once
// The periodic maintenance forms of each aircraft type's cycle (airframe or
// engine): the forms in order, the common timing of the cycle (time to the
// first form, time between forms, their tolerances) and the form periods.
// The table keeps one row per type with a column per position of the cycle
// (CASE1, CASE2, ...): the forms, then the fixed positions 'АРЗ',
// 'Продление' and 'Списание'; a cycle that needs another column gets it
// (ALTER TABLE, committed before the data change). Only the last form can
// be deleted. The two windows differ only in data.

#include "common/editorlayout.h"
#include "common/fieldset.h"
#include "common/gridblock.h"
#include "common/recordeditor.h"
#include "common/tipvsform.h"

#include "db/adodataset.h"

#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;

namespace korvel {

class TListEntryEditor;

class TPtoFormsForm : public TTipVSForm, protected TRecordHooks {
  Q_OBJECT

public:
  struct Def {
    const char* tag;      // window tag and settings section
    QString table;        // "PTO_FORMY" or "PTO_FORMY_DVIG" (never from input)
    QString kind;         // " (планер)", " (двигатель)"
    QString barTitle;     // the bar's first item
    bool firstForm;       // the airframe's time and tolerance to the first form
    bool typeFlag;        // the airframe's plan-from-previous flag of the type
    int firstCycleColumn; // position of CASE1
  };

  TPtoFormsForm(TApplication* application, Def def);
  ~TPtoFormsForm() override;

  void RefreshForm() override;
  void TipVSSelected(const QString& type) override;
  TAdvStringGrid* MainGrid() const override;
  QString HistoryTable() const override { return def_.table; }

  bool IsEditing() const { return editor_.IsEditing(); }

  // The cycle's positions as stored: CASE column number -> value.
  struct Cycle {
    std::vector<std::pair<int, QString>> forms; // by column number
    int lastColumn = 0;                         // of the last form; 0: none
    QStringList values;                         // every CASE value, for comparisons
  };

  TADODataSet ADOQueryForma; // the type's row
  TADODataSet ADODSTipDanVS; // the type's settings (airframe only)

protected:
  void BuildClient(QWidget* client) override;
  QList<BarItem> TypeBarItems() const override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void BeforeAdd() override;
  void BeforeWrite() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void WithinSave(TADODataSet& record, bool added) override;
  void AfterSave() override;
  void Reload() override;
  void EnteredEdit(bool adding) override;
  bool DeleteInstead() override;

private:
  QString caption() const;
  void openTable();
  void fillGrid();
  Cycle readCycle(TADODataSet& row) const;
  void ensureColumns(int from, int to);
  void showRow(int gridRow);

  Def def_;
  TFieldSet fields_;
  TRecordEditor editor_;
  TEditorLayout layout_;
  TGridBlock* grid_ = nullptr;
  QWidget* editorRoot_ = nullptr;
  TListEntryEditor* periods_ = nullptr;
  QCheckBox* chkPravila = nullptr;

  QString column_;          // the cycle column being edited ("CASE3")
  bool addingForm_ = false; // Add: a form after the last one
  QStringList shownCycle_;  // the cycle as the edit began, to see others' changes
  int formsBefore_ = 0;     // forms stored as the save began
};

} // namespace korvel
