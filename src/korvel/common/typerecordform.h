#pragma once
// The book that keeps one record per aircraft type (and kind): the type bar
// on the left and the record's editor (a record panel) on the right.

#include "recordpanel.h"
#include "tipvsform.h"

#include <QString>
#include <QVariantList>

namespace korvel {

class TTypeRecordForm : public TTipVSForm, protected TRecordPanel::Owner {
  Q_OBJECT

  // Made before the members that refer to it.
  TRecordPanel* panel_;

public:
  struct Def {
    const char* tag;  // window tag and settings section
    QString typeList; // the type list the bar shows
    TRecordPanel::Def record;
    // A refresh chooses the current type again (and highlights it) rather
    // than only building the bar anew.
    bool refreshChoosesType = false;
  };

  TTypeRecordForm(TApplication* application, Def def);
  ~TTypeRecordForm() override;

  void RefreshForm() override;
  void TipVSSelected(const QString& type) override;

  bool IsEditing() const { return panel_->Editor().IsEditing(); }
  QString HistoryTable() const override { return panel_->TableName(); }

  TADODataSet& ADODSTable; // the record of the chosen type

protected:
  void BuildClient(QWidget* client) override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

  // The window's caption without a type, and with the chosen one.
  virtual QString CaptionFor(const QString& type) const = 0;

  // TRecordPanel::Owner: the type bound (by default), the type written at
  // position 1 (by default), and after a save the type chosen again.
  QVariantList SelectValues() const override;
  bool CanEdit() const override { return !CurrentTipVS().isEmpty(); }
  void WriteKeyColumns(TADODataSet& record, bool adding) override;
  void AfterSave() override;

  TRecordPanel& Panel() { return *panel_; }

private:
  bool refreshChoosesType_;
};

} // namespace korvel
