#pragma once
// The book that keeps one record per aircraft type (and kind): the type bar
// on the left and the record's editor on the right with "Изменить", "OK"
// and "Отменить", run by the shared record-editing machine; no list. The
// first save of a type that has no record inserts it; the record is read
// again before the save, so one that another window added meanwhile is
// changed, not doubled.

#include "editorlayout.h"
#include "fieldset.h"
#include "recordeditor.h"
#include "tipvsform.h"

#include "db/adodataset.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace korvel {

class TTypeRecordForm : public TTipVSForm, protected TRecordHooks {
  Q_OBJECT

public:
  struct Def {
    const char* tag;               // window tag and settings section
    QString typeList;              // the type list the bar shows
    QString datasetName;           // objectName of the table's dataset
    QString selectSql;             // "Select * ..." with the values of SelectValues()
    QString generator;             // of new keys
    std::vector<FieldSpec> fields; // in the order they are checked
    PanelSpec editor;              // the area right of the bar, with one ButtonPanel
    const char* editFocus = "";
    // A refresh chooses the current type again (and highlights it) rather
    // than only building the bar anew.
    bool refreshChoosesType = false;
  };

  TTypeRecordForm(TApplication* application, Def def);
  ~TTypeRecordForm() override;

  void RefreshForm() override;
  void TipVSSelected(const QString& type) override;

  void OpenTable();
  bool IsEditing() const { return editor_.IsEditing(); }

  TADODataSet ADODSTable; // the record of the chosen type

protected:
  void BuildClient(QWidget* client) override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

  // The window's caption without a type, and with the chosen one.
  virtual QString CaptionFor(const QString& type) const = 0;
  // The values bound in Def::selectSql (by default the type).
  virtual QVariantList SelectValues() const;
  // Writes the columns that place the record (by default the type at 1).
  virtual void WriteKeyColumns(TADODataSet& record);

  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void BeforeWrite() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void AfterSave() override;
  void Reload() override;
  void EnteredEdit(bool adding) override;

  TFieldSet& Fields() { return fields_; }
  TRecordEditor& Editor() { return editor_; }
  TEditorLayout& Layout() { return layout_; }

private:
  Def def_;
  TFieldSet fields_;
  TRecordEditor editor_;
  TEditorLayout layout_;
  QWidget* editorRoot_ = nullptr;
};

} // namespace korvel
