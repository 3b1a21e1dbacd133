#pragma once
// The approved maintenance programme in force for each aircraft type, one
// for the airframe and one for the engines: its designation, edition,
// revision and revision date. The host opens the window for one kind
// ("PLANER" the airframe, anything else the engines).

#include "common/tipvsform.h"

#include "db/adodataset.h"

#include <QString>

#include <optional>

class QDate;
class QLineEdit;
class QPushButton;
class TMaskEdit;

namespace korvel {

// A date typed as dd.mm.yy (blanks allowed around the numbers), read the way
// the platform reads a short date: a two-digit year falls within the 50
// years before and the 49 after currentYear. nullopt for a date that does
// not exist.
std::optional<QDate> ShortDateFromText(const QString& text, int currentYear);

class TfrmKorProgTO : public TTipVSForm {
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

  void RefreshForm() override;
  void TipVSSelected(const QString& type) override;

  void cmdEditClick();
  void cmdOKClick();
  void cmdCancelClick();

  bool IsEditing() const;

  TADODataSet ADODSProgTO; // the programme row of the type and kind

protected:
  void BuildClient(QWidget* client) override;
  QList<BarItem> TypeBarItems() const override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
  void OpenTable();
  void ShowRecord();
  void ClearEdit();
  void SetBrowseState();
  void SetEditState();
  bool SaveRecord();
  void cleanTexts();

  QString kind_;
  QWidget* client_ = nullptr;
  QWidget* grpProgTO = nullptr;
  QLineEdit* txtProgTO = nullptr;
  QLineEdit* txtIzdanie = nullptr;
  QLineEdit* tztRevizia = nullptr;
  TMaskEdit* txtDate = nullptr;
  QPushButton* cmdEdit = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
};

} // namespace korvel
