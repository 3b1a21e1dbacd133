#pragma once
// The works that can be tracked on a component of each aircraft type: the
// object (the engines or the main gearbox of the type as one entry, an APU,
// a main-rotor hub type, a tail rotor or an airframe unit), the maintenance
// manual item, when the work falls due and how early to warn, and the text
// of the operation.

#include "common/typebookform.h"

#include <vector>

class QComboBox;
class QPlainTextEdit;

namespace korvel {

class TfrmKorOtslRab : public TTypeBookForm {
  Q_OBJECT

public:
  explicit TfrmKorOtslRab(TApplication* application);
  ~TfrmKorOtslRab() override;

  // One entry of the object lists: both combos show its two lines.
  struct Object {
    QString kind;  // 'DVIGATEL', 'VSU', 'REDUCTOR', 'VTULKA_NV', 'HVOSTOVOY_VINT', 'AGREGAT'
    QString name;  // first line as stored ("Двигатель\n", a unit's name)
    QString chert; // second line as stored
    qint64 idName; // hub type's or unit's own ID_NAME; 0 for the other kinds
  };
  const std::vector<Object>& Objects() const { return objects_; }

  TADODataSet ADODSTemp; // the object lists' statements

protected:
  QList<BarItem> TypeBarItems() const override;
  QString CaptionFor(const QString& type) const override;
  QString HeaderFor(const QString& type) const override;
  void BuildClient(QWidget* client) override;
  void TableOpened() override;

  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void EnteredEdit(bool adding) override;
  bool ConfirmDelete() override;

private:
  std::vector<Object> readObjects();
  void fillObjects();
  void objectChosen(int index);
  void fillUnits();
  int findObject(const Object& wanted) const;
  const Object* chosen() const;

  std::vector<Object> objects_;
  QComboBox* cboName = nullptr;
  QComboBox* cboChertNom = nullptr;
  QComboBox* cboPriNarEdIzm = nullptr;
  QComboBox* cboPreduprEdIzm = nullptr;
  QPlainTextEdit* memOperacia = nullptr;
  Object saving_; // the chosen object as read again for the save
};

} // namespace korvel
