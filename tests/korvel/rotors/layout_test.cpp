// The layout of the main-rotor window: the reset of the active window gives
// the page control the height of the page shown (284 or 166 times the
// scale), and a page switch restores that height; the panel keys of both
// editors are stored when the window closes.

#include "rotorfixture.h"

#include "ini/inifile.h"
#include "ui/panelsize.h"

TEST_F(RotorTest, TheLayoutResetGivesThePageControlTheHeightOfThePageShown) {
  TIniFile(iniFile()).WriteFloat("MAIN", "SCALE", 2.0);
  auto* form = openAt(kNesVint, "Ми-8Т");
  auto height = [form] { return PanelExtent(form->PageControl, Qt::Vertical); };
  SetPanelExtent(form->PageControl, Qt::Vertical, 600);
  call("_RestorePositionActiveWindow");
  EXPECT_EQ(height(), 568);
  turnTo(form, 1);
  EXPECT_EQ(height(), 332);
  SetPanelExtent(form->PageControl, Qt::Vertical, 400);
  call("_RestorePositionActiveWindow");
  EXPECT_EQ(height(), 332);
  // Not stored: the settings keep no height of the page control.
  form->Close();
  processDeletes();
  TIniFile settings(iniFile());
  EXPECT_FALSE(settings.ValueExists("frmKorNesVint", "PageControl_Heidht"));
  for (const char* key : {"PanLeftVt_Width", "PanProdMRVt_Heidht", "PanEditVt_Heidht",
                          "PanLeftLop_Width", "PanRightTopLop_Height", "PanEtapLop_Width"})
    EXPECT_TRUE(settings.ValueExists("frmKorNesVint", key)) << key;
}
