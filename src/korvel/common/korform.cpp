#include "korform.h"

#include "formlayout.h"
#include "func.h"
#include "layoutdefaults.h"

#include "ui/application.h"
#include "ui/controls/advstringgrid.h"
#include "ui/mainform.h"

#include <QFileInfo>

namespace korvel {

TKorForm::TKorForm(TApplication* application, const char* section)
    : TForm(application), layout_(findLayoutSection(QLatin1String(section))) {
  ADOConZim.setObjectName("ADOConZim");
}

TKorForm::~TKorForm() = default;

QString TKorForm::IniFile() const {
  return GetSettingsDir() + iniFileName;
}

void TKorForm::FormCreate() {
  iniFileName = QFileInfo(GetIniFileName()).fileName();
  scale = ReadScale(IniFile());
  ConnectBase(ADOConZim);
}

void TKorForm::FormShow() {
  if (layout_)
    RestoreLayout(*this, *layout_, IniFile(), scale);
}

void TKorForm::FormClose() {
  if (!layout_)
    return;
  // A window closed while minimised (as a dictionary is once the user has
  // gone to another window) keeps the sizes it had before, not its icon's.
  if (WindowState() == wsMinimized)
    SetWindowState(wsNormal);
  StoreLayout(*this, *layout_, IniFile());
}

void TKorForm::ResetLayout(float newScale) {
  if (layout_)
    ApplyDefaultLayout(*this, *layout_, newScale);
  if (TAdvStringGrid* grid = MainGrid())
    grid->AutoFitColumns(false);
}

// Leaving the window for any window but the host itself or the two tool
// windows minimises it; coming back restores it. Inside the host the
// foreground window while the user moves between books is the host's main
// window, so books left there stay as they are, side by side.
bool TKorForm::IsHostTitle(const QString& title) const {
  if (title == QLatin1String("Zuv") || title == QLatin1String("RudoDodev"))
    return true;
  const TMainForm* main = Application() ? Application()->MainForm() : nullptr;
  return main && !title.isEmpty() && title == main->windowTitle();
}

void TKorForm::FormDeactivate() {
  if (!minimiseWhenLeft_)
    return;
  if (!IsHostTitle(GetForegroundTitle())) {
    keepWindowState = false;
    SetWindowState(wsMinimized);
  } else {
    keepWindowState = true;
  }
}

void TKorForm::FormActivate() {
  if (!minimiseWhenLeft_)
    return;
  if (keepWindowState) {
    keepWindowState = false;
    return;
  }
  SetWindowState(wsNormal);
}

} // namespace korvel
