/*
 * Gives the type-record book its behaviour on top of the type bar: the form supplies the record
 * panel's key and reacts when the panel saves, and each choice of a type reopens the panel's table
 * and shows its record in browse state. The panel is built before ADODSTable binds to its table,
 * as the initialiser order requires.
 */
#include "typerecordform.h"

#include <QVBoxLayout>

namespace korvel {

TTypeRecordForm::TTypeRecordForm(TApplication* application, Def def)
    : TTipVSForm(application, def.tag, def.typeList),
      panel_(new TRecordPanel(this, ADOConZim, *this, std::move(def.record))),
      ADODSTable(panel_->Table()), refreshChoosesType_(def.refreshChoosesType) {
  SetKeyPreview(true);
}

TTypeRecordForm::~TTypeRecordForm() = default;

void TTypeRecordForm::BuildClient(QWidget* client) {
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_->Build(client, "PanScroll"));
}

QVariantList TTypeRecordForm::SelectValues() const {
  return {CurrentTipVS()};
}

void TTypeRecordForm::WriteKeyColumns(TADODataSet& record, bool) {
  // Column 1 gets the chosen type whether the record is new or already stored.
  record.Fields(1).SetAsString(CurrentTipVS());
}

void TTypeRecordForm::AfterSave() {
  ReselectTipVS();
}

void TTypeRecordForm::RefreshForm() {
  SetCaption(CaptionFor(QString()));
  TRecordEditor& editor = panel_->Editor();
  // The table reopen is handed to KeepEdit as a callback. When KeepEdit returns true, the caption
  // has already been reset and nothing else in the form changes.
  if (editor.KeepEdit([this] { panel_->OpenTable(); }))
    return;
  editor.SetAdding(false);
  // With refreshChoosesType_ set, choosing the type again (TipVSSelected) does the reopen and
  // show, so the bar is not rebuilt here.
  if (refreshChoosesType_) {
    panel_->ClearEdit();
    editor.SetBrowseState();
    ReselectTipVS();
    return;
  }
  RebuildTypeBar();
  panel_->OpenTable();
  panel_->ClearEdit();
  editor.SetBrowseState();
  panel_->ShowRecord();
}

void TTypeRecordForm::TipVSSelected(const QString& type) {
  TTipVSForm::TipVSSelected(type);
  SetCaption(CaptionFor(type));
  panel_->OpenTable();
  panel_->ClearEdit();
  panel_->Editor().SetBrowseState();
  panel_->ShowRecord();
}

bool TTypeRecordForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
  return panel_->KeyDown(key);
}

} // namespace korvel
