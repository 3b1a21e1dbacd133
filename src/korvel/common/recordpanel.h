#pragma once
// One record edited in panels with "Изменить", "OK" and "Отменить", no list:
// the record a statement reads (its values bound by the window) is shown in
// the editor, checked and written by the shared record-editing machine. The
// first save of a missing record inserts it; the record is read again
// before a save, so one that another window added meanwhile is changed
// rather than doubled, and one deleted meanwhile is added again. Windows
// host it: the per-type record windows and the operator's general data.

#include "editorlayout.h"
#include "fieldset.h"
#include "recordeditor.h"

#include "db/adodataset.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <vector>

class TADOConnection;

namespace korvel {

class TRecordPanel : public QObject, private TRecordHooks {
  Q_OBJECT

public:
  struct Def {
    QString datasetName;          // objectName of the record's dataset
    QString table;                // the record's table (its history)
    QString selectSql;            // "Select * ..." with the values of Owner::SelectValues()
    QString generator;            // of new keys; empty: the database's
    std::vector<FieldDef> fields; // in the order they are checked
    PanelDef editor;              // with one ButtonPanel
    const char* editFocus = "";
  };

  // What the window hosting the panel decides.
  class Owner {
  public:
    virtual ~Owner() = default;
    // The values bound in Def::selectSql.
    virtual QVariantList SelectValues() const = 0;
    // Whether there is a record to change at all (a type is chosen, say).
    virtual bool CanEdit() const { return true; }
    // Checks beyond the fields' own, after them; false stops the save.
    virtual bool ExtraChecks() { return true; }
    // Writes the columns that place the record (its type, its operator)
    // and whatever the fields do not.
    virtual void WriteKeyColumns(TADODataSet& record, bool adding) = 0;
    // After the write: by default the record is read again and shown.
    virtual void AfterSave() = 0;
    // The record was shown (nullptr: there is none) or the editor entered.
    virtual void RecordShown(TADODataSet* /*record*/) {}
    virtual void EnteredEdit() {}
  };

  TRecordPanel(QWidget* form, TADOConnection& connection, Owner& owner, Def def);
  ~TRecordPanel() override;

  // Builds the editor in parent and returns it inside a scrolling panel
  // named scrollName.
  QWidget* Build(QWidget* parent, const char* scrollName);

  void OpenTable();
  // Shows the first record of the statement, or empties the editor.
  void ShowRecord() override;
  void ClearEdit() override;
  // Reads the record again and shows it (after a save or a cancel).
  void Reload() override;
  // The Enter key while editing moves to the next control.
  bool KeyDown(int key);

  TADODataSet& Table() { return table_; }
  const QString& TableName() const { return def_.table; }
  TRecordEditor& Editor() { return editor_; }
  TFieldSet& Fields() { return fields_; }
  TEditorLayout& Layout() { return layout_; }

private:
  bool Validate() override;
  void BeforeWrite() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void AfterSave() override;
  void EnteredEdit(bool adding) override;

  Def def_;
  Owner& owner_;
  QWidget* form_;
  TADODataSet table_;
  TFieldSet fields_;
  TRecordEditor editor_;
  TEditorLayout layout_;
  QWidget* root_ = nullptr;
};

} // namespace korvel
