#pragma once
// The approved maintenance programme in force for each aircraft type, one
// for the airframe and one for the engines: its designation, edition,
// revision and revision date. The host opens the window for one kind
// ("PLANER" the airframe, anything else the engines).

#include "common/typerecordform.h"

#include <QString>

namespace korvel {

class TfrmKorProgTO : public TTypeRecordForm {
  Q_OBJECT

public:
  explicit TfrmKorProgTO(TApplication* application);
  ~TfrmKorProgTO() override;

  // The programme kind, as the loader passes it.
  const QString& Kind() const { return kind_; }
  void SetKind(const QString& kind) { kind_ = kind; }
  bool IsPlaner() const { return kind_ == QLatin1String("PLANER"); }
  // "Утвержденная программа ТО (планер)" or "... (двигатель)".
  QString KindCaption() const;

  TADODataSet& ADODSProgTO; // the programme row of the type and kind

protected:
  QList<BarItem> TypeBarItems() const override;
  QString CaptionFor(const QString& type) const override;
  QVariantList SelectValues() const override;
  void WriteKeyColumns(TADODataSet& record, bool adding) override;

private:
  QString kind_;
};

} // namespace korvel
