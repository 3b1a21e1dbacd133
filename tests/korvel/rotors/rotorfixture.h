#pragma once
// Works in the rotor windows as a user does: opens one through its export,
// picks a type, turns to the rotor or the blade page, types into the named
// controls, clicks, answers the boxes, and reads back what the database
// holds.

#include "support/typebookfixture.h"

#include "rotors/rotorbook.h"

#include "ui/controls/listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

class RotorTest : public TypeBookTest {
public:
  using TypeBookTest::box;
  using TypeBookTest::click;
  using TypeBookTest::combo;
  using TypeBookTest::pick;
  using TypeBookTest::type;

  // The three windows by their exports.
  struct Window {
    const char* loader;
    const char* pointer;
  };
  static constexpr Window kNesVint{"_LoadKorNesVintFrm", "_frmKorNesVint"};
  static constexpr Window kHvostVint{"_LoadKorHvostVintFrm", "_frmKorHvostVint"};
  static constexpr Window kVozdVint{"_LoadKorVozdVintFrm", "_frmKorVozdVint"};

  korvel::TRotorBookForm* openAt(Window window, const QString& tipVS) {
    auto* form = static_cast<korvel::TRotorBookForm*>(open(window.loader, window.pointer));
    EXPECT_NE(form, nullptr);
    if (form && !tipVS.isEmpty())
      choose(form, tipVS);
    return form;
  }

  // Turns to the blade page (1) or the rotor page (0) as a user does.
  void turnTo(korvel::TRotorBookForm* form, int page) {
    QTabWidget* tabs = form->PageControl;
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    ASSERT_EQ(tabs->currentIndex(), page);
  }

  TAdvStringGrid* rows() const { return grid("GridVint"); }
  TListBox* list(const char* name) const { return control<TListBox>(name); }

  void tick(const char* name, bool on) {
    QCheckBox* b = box(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    if (b->isChecked() != on)
      b->click();
    ASSERT_EQ(b->isChecked(), on) << name;
  }
  // Adds an oil to a list with its editor's controls.
  void addOil(const char* suffix, const QString& oil, const QString& hours, const QString& months) {
    pick(qPrintable(QString("cboTipMasla") + suffix), oil);
    type(qPrintable(QString("txtZamMasloChas") + suffix), hours);
    type(qPrintable(QString("txtZamMasloMes") + suffix), months);
    click(qPrintable(QString("cmdAddMaslo") + suffix));
  }

  // A hub type of the main-rotor window with its required fields typed.
  void typeHub(const QString& name, const QString& drawing, const QString& hours) {
    type("txtNameVt", name);
    type("txtChertNomVt", drawing);
    type("txtFirstChasVt", hours);
    type("txtMegRemChasVt", hours);
    type("txtNaznChasVt", hours);
  }
  // A blade with its required fields.
  void typeBlade(const QString& name, const QString& hours, const QString& count) {
    type("txtNameLop", name);
    type("txtNaznChasLop", hours);
    pick("cboColVoLop", count);
  }

  // The lives an installed hub holds: assigned, between-overhaul and
  // first-overhaul, hours and calendar, "-" for NULL.
  QStringList installedLives(const QString& serial) {
    return column("Select NAZN_CHAS || '/' || Coalesce(NAZN_LET, '-') || '/' || MEGREM_CHAS || "
                  "'/' || Coalesce(MEGREM_LET, '-') || '/' || DO_1_REM_CHAS || '/' || "
                  "Coalesce(DO_1_REM_LET, '-') From VTULKA_NV Where ZAV_NOMER = '" +
                  serial + "'");
  }

  QString lastBox() const { return boxes.empty() ? QString() : boxes.back().Text; }
  int idOf(const QString& table, const QString& nameColumn, const QString& name,
           const QString& tipVS) {
    return count("Select Max(ID) From " + table + " Where " + nameColumn + " = ? And TIP_VS = ?",
                 {name, tipVS});
  }
};
