#pragma once
// The possible installation places of a catalogue entry: the list of its
// places (lstMesto) and the edit that picks or types a place (txtMesto) with
// its right button, "add" or, after a place in the list is clicked while
// editing, "delete". A typed place is completed from the place dictionary
// (MESTO_USTANOVKI); an entry holds no more places than its quantity; the
// same place is never listed twice; a place the dictionary lacks (compared
// without regard to letter case) is added to it as typed.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class TADODataSet;
class TButtonedEdit;
class TListBox;
class QWidget;

namespace korvel {

class TPlacesEditor : public QObject {
  Q_OBJECT

public:
  // dictionary: the window's dataset over "Select * From MESTO_USTANOVKI
  // Order By ID;" (position 1: the name), in batch mode. quantity: the text
  // of the quantity field; editing: whether the editor is open.
  TPlacesEditor(QWidget* parent, TADODataSet& dictionary, std::function<QString()> quantity,
                std::function<bool()> editing);

  TListBox* lstMesto() const { return list_; }
  TButtonedEdit* txtMesto() const { return edit_; }

  QStringList Places() const;
  void SetPlaces(const QStringList& places);
  void Clear();
  // The edit is usable while the editor is open; the list always.
  void SetEditing(bool editing);

  // The handlers, as the controls call them.
  void txtMestoRightButtonClick();
  void lstMestoClick();
  void txtMestoClick();

  // The edit's text while a place is marked for deletion.
  static constexpr const char* kDeletePrompt = "Нажмите, чтобы удалить ->";

private:
  void addPlace();
  void setDeleteMode(bool on);
  bool deleteMode() const;
  int quantity() const;
  QStringList dictionaryNames() const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  TADODataSet& dictionary_;
  std::function<QString()> quantity_;
  std::function<bool()> editing_;
  TListBox* list_;
  TButtonedEdit* edit_;
};

} // namespace korvel
