#pragma once
// The base of every window of the module: its settings file and scale, its
// own connection to the main database, the sizes kept between openings, and
// the minimise-when-left window behaviour.

#include "db/adoconnection.h"
#include "ui/form.h"

#include <QString>

class TAdvStringGrid;

namespace korvel {

struct LayoutSection;

class TKorForm : public TForm {
  Q_OBJECT

public:
  // section: the window's layout section by tag (not the Hint, which may
  // carry more, as the operator window's does).
  TKorForm(TApplication* application, const char* section);
  ~TKorForm() override;

  // Sets the caption, loads or reloads the data unless the user is in the
  // middle of an edit, and reselects the current row.
  virtual void RefreshForm() = 0;

  // The table whose change history the window shows, or empty.
  virtual QString HistoryTable() const { return {}; }
  // The grid the layout reset fits, or nullptr.
  virtual TAdvStringGrid* MainGrid() const { return nullptr; }
  // Sets the sizes on screen to the scaled defaults (the layout reset).
  virtual void ResetLayout(float scale);

  const LayoutSection* Layout() const { return layout_; }
  // The layout scale ("SCALE" of the settings, else the desktop's scale;
  // read at creation).
  float Scale() const { return scale; }
  QString IniFile() const;

  TADOConnection ADOConZim;

protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void FormActivate() override;
  void FormDeactivate() override;

  // Whether a foreground window with this caption keeps the window as it is
  // when the user leaves it: the host's main window or a designed tool window.
  bool IsHostTitle(const QString& title) const;
  // Whether leaving the window minimises it (the dictionaries do).
  void SetMinimiseWhenLeft(bool on) { minimiseWhenLeft_ = on; }

  QString iniFileName;
  float scale = 1.0f;
  bool keepWindowState = false;

private:
  const LayoutSection* layout_;
  bool minimiseWhenLeft_ = false;
};

} // namespace korvel
