#pragma once
// The search across the unit catalogues: units whose name, drawing number or
// system holds the typed text, in every catalogue (airframe and engine
// units, then APU units) of every aircraft type that is not hidden, each
// with its type and its catalogue. Read only: a hit is only selected.

#include "common/gridblock.h"
#include "common/korform.h"

#include "db/adodataset.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace korvel {

class TfrmSearchKorAgr : public TKorForm {
  Q_OBJECT

public:
  explicit TfrmSearchKorAgr(TApplication* application);
  ~TfrmSearchKorAgr() override;

  void RefreshForm() override;
  TAdvStringGrid* MainGrid() const override;

  // The handlers, as the controls call them.
  void txtSearchChange();
  void cmdClearClick();
  void cmdExitClick();

  TADODataSet ADODSSearch;    // the airframe and engine hits
  TADODataSet ADODSSearchVSU; // the APU hits

  // How long the text must rest before it is searched: a search over a
  // fleet's catalogues is read and laid out whole, so one is run when the
  // typing pauses, not one for every letter on the way.
  static constexpr int kTypingPauseMs = 250;

protected:
  void FormCreate() override;
  void FormResize() override;

private:
  void buildWindow();
  void search();

  TGridBlock* grid_ = nullptr;
  QComboBox* cboSearch = nullptr;
  QLineEdit* txtSearch = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdExit = nullptr;
  QTimer* tmrSearch = nullptr;
};

} // namespace korvel
