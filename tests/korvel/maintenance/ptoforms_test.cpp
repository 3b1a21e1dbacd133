// The periodic maintenance forms of the airframe and engine cycles, through
// their exports: forms added after the last one push the three fixed
// positions along (making a cycle column when the table has too few), only
// the last form can be deleted whatever the grid's order, the timing and
// periods belong to the whole cycle, and a save that fails or meets another
// user's change leaves the cycle as it was.

#include "support/typebookfixture.h"

#include "maintenance/ptoforms.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/listbox.h"

#include <QCheckBox>
#include <QToolButton>

using korvel::TPtoFormsForm;

namespace {

struct Window {
  const char* loader;
  const char* pointer;
  const char* table;
  int firstCycleColumn;
};

const Window kPlaner{"_LoadKorFormPTOPlanerFrm", "_frmKorFormPTOPlaner", "PTO_FORMY", 7};
const Window kDvig{"_LoadKorFormPTODvigFrm", "_frmKorFormPTODvig", "PTO_FORMY_DVIG", 6};

} // namespace

class PtoFormsTest : public TypeBookTest {
protected:
  TPtoFormsForm* open(const Window& w) {
    window = w;
    return static_cast<TPtoFormsForm*>(TypeBookTest::open(w.loader, w.pointer));
  }

  TAdvStringGrid* forms() const { return grid("GridForma"); }
  TButtonedEdit* periodEdit() const { return control<TButtonedEdit>("txtPeriod"); }
  TListBox* periodList() const { return control<TListBox>("lstPeriod"); }

  // The forms the grid shows, in its order.
  QStringList shownForms() const {
    QStringList names;
    for (int r = 2; r < forms()->RowCount(); ++r)
      names << forms()->Cells(2, r);
    return names;
  }
  void selectForm(const QString& name) {
    for (int r = 2; r < forms()->RowCount(); ++r)
      if (forms()->Cells(2, r) == name) {
        forms()->SelectCell(2, r);
        return;
      }
    FAIL() << name.toStdString();
  }

  void addPeriod(const QString& period) {
    type("txtPeriod", period);
    periodEdit()->RightButton()->click();
  }

  // Fills every field of the open editor (the airframe's first-form
  // fields only where the window has them).
  void fill(const QString& name, const QStringList& periods = {"50", "100"}) {
    if (edit("txtTimeF1")) {
      type("txtTimeF1", "50");
      type("txtDopuskF1", "5");
    }
    type("txtTimeForma", "100");
    type("txtDopuskForma", "10");
    type("txtNameForma", name);
    for (const QString& p : periods)
      addPeriod(p);
  }

  // The type's cycle as stored: every CASE column that holds a value, in
  // order, as "CASEn=value".
  QStringList cycle(const QString& tipVS) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select * From " + QString(window.table) + " Where TIP_VS = ?", {tipVS});
    QStringList values;
    if (ds.IsEmpty())
      return values;
    for (int i = window.firstCycleColumn; i < ds.FieldCount(); ++i)
      if (!ds.Fields(i).IsNull())
        values << ds.Fields(i).FieldName() + "=" + ds.Fields(i).AsString();
    return values;
  }
  QString value(const QString& tipVS, const QString& column) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select " + column + " From " + QString(window.table) + " Where TIP_VS = ?", {tipVS});
    return ds.IsEmpty() || ds.Fields(0).IsNull() ? QStringLiteral("<NULL>")
                                                 : ds.Fields(0).AsString();
  }
  bool hasColumn(const QString& column) {
    return count("Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = ? And "
                 "RDB$FIELD_NAME = ?",
                 {window.table, column}) == 1;
  }
  void expectSaved() {
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_TRUE(button("cmdAdd")->isEnabled());
  }

  Window window = kPlaner;
};

TEST_F(PtoFormsTest, TheFirstFormOfATypeMakesItsRowWithTheFixedPositionsAfterIt) {
  TPtoFormsForm* form = open(kPlaner);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Перечень форм периодического ТО (планер)");
  EXPECT_FALSE(button("cmdAdd")->isEnabled());
  choose(form, "Ка-32А");
  EXPECT_EQ(form->Caption(), "Перечень форм периодического ТО для Ка-32А (планер)");
  EXPECT_EQ(shownForms(), QStringList());
  // No form to change.
  click("cmdEdit");
  EXPECT_FALSE(form->IsEditing());

  click("cmdAdd");
  fill("Ф-1");
  control<QCheckBox>("chkPravila")->setChecked(true);
  click("cmdOK");
  expectSaved();

  EXPECT_EQ(cycle("Ка-32А"),
            QStringList({"CASE1=Ф-1", "CASE2=АРЗ", "CASE3=Продление", "CASE4=Списание"}));
  EXPECT_EQ(value("Ка-32А", "COL_VO_FORMA"), "4");
  EXPECT_EQ(value("Ка-32А", "DOPUSK_F1_AND_TO"), "5%10");
  EXPECT_EQ(value("Ка-32А", "VREMIA_F1"), "50");
  EXPECT_EQ(value("Ка-32А", "VREMIA_FORMA"), "100");
  EXPECT_EQ(value("Ка-32А", "PERIOD_FORMA"), "50;100;");
  EXPECT_EQ(
      count("Select PTO_PLAN_OT_PRED_NAR From TIPOVYE_DANNYE_VS Where TIP_VS = ?", {"Ка-32А"}), 1);
  EXPECT_EQ(shownForms(), QStringList({"Ф-1"}));
  EXPECT_EQ(forms()->Cells(1, 2), "1");
  // The saved form is shown as stored, the tolerances split again.
  EXPECT_EQ(shown("txtNameForma"), "Ф-1");
  EXPECT_EQ(shown("txtDopuskF1"), "5");
  EXPECT_EQ(shown("txtDopuskForma"), "10");
  EXPECT_EQ(periodList()->Items(), QStringList({"50", "100"}));
  EXPECT_TRUE(control<QCheckBox>("chkPravila")->isChecked());
}

TEST_F(PtoFormsTest, FormsAddedAfterTheLastPushTheFixedPositionsOnAndMakeTheColumnsTheyNeed) {
  TPtoFormsForm* form = open(kPlaner);
  choose(form, "Ми-8Т");
  ASSERT_EQ(shownForms(), QStringList({"Ф-1", "Ф-2", "Ф-3"}));
  ASSERT_FALSE(hasColumn("CASE9"));
  // Ф-4 fills CASE4..7, Ф-5 CASE5..8, Ф-6 needs CASE9.
  for (const char* name : {"Ф-4", "Ф-5", "Ф-6"}) {
    click("cmdAdd");
    // The cycle's timing and periods stay as they are for a new form.
    EXPECT_EQ(shown("txtTimeF1"), "50");
    EXPECT_EQ(periodList()->Items(), QStringList({"50", "100", "300"}));
    type("txtNameForma", name);
    click("cmdOK");
    expectSaved();
  }
  EXPECT_TRUE(hasColumn("CASE9"));
  EXPECT_EQ(cycle("Ми-8Т"),
            QStringList({"CASE1=Ф-1", "CASE2=Ф-2", "CASE3=Ф-3", "CASE4=Ф-4", "CASE5=Ф-5",
                         "CASE6=Ф-6", "CASE7=АРЗ", "CASE8=Продление", "CASE9=Списание"}));
  EXPECT_EQ(value("Ми-8Т", "COL_VO_FORMA"), "9");
  EXPECT_EQ(shownForms(), QStringList({"Ф-1", "Ф-2", "Ф-3", "Ф-4", "Ф-5", "Ф-6"}));
  EXPECT_EQ(forms()->Cells(2, forms()->Row()), "Ф-6");
  // The new column has its history like the others.
  EXPECT_EQ(count("Select Count(*) From KOR_ISTORIA Where TABLITSA = 'PTO_FORMY' And "
                  "Position('5:CASE9' In ZNACHENIA) > 0"),
            1);
}

TEST_F(PtoFormsTest, AColumnAnotherUserMadeWhileTheWindowWasOpenIsUsed) {
  TPtoFormsForm* form = open(kDvig);
  choose(form, "Ми-8МТВ-1");
  ASSERT_EQ(shownForms(), QStringList({"Ф-250", "Ф-500"}));
  db().Execute("ALTER TABLE PTO_FORMY_DVIG ADD CASE9 VARCHAR(50)");
  db().Execute("ALTER TABLE PTO_FORMY_DVIG ADD CASE10 VARCHAR(50)");
  for (const char* name : {"Ф-750", "Ф-1000", "Ф-1250", "Ф-1500", "Ф-1750", "Ф-2000"}) {
    click("cmdAdd");
    type("txtNameForma", name);
    click("cmdOK");
    expectSaved();
  }
  // CASE11 was missing and is made; the two made elsewhere are used.
  EXPECT_TRUE(hasColumn("CASE11"));
  EXPECT_FALSE(hasColumn("CASE12"));
  EXPECT_EQ(cycle("Ми-8МТВ-1").mid(7),
            QStringList({"CASE8=Ф-2000", "CASE9=АРЗ", "CASE10=Продление", "CASE11=Списание"}));
}

TEST_F(PtoFormsTest, TheEngineCycleKeepsOneToleranceAndListsOnlyTypesWithSeparateForms) {
  TPtoFormsForm* form = open(kDvig);
  EXPECT_EQ(form->Caption(), "Перечень форм периодического ТО (двигатель)");
  QStringList types;
  for (int i = 0; i < form->TypeFrame()->TreeView->topLevelItemCount(); ++i)
    types << form->TypeFrame()->TreeView->topLevelItem(i)->text(0);
  EXPECT_EQ(types, column("Select TIP_VS From TIPOVYE_DANNYE_VS Where PTO_DVIG_SEPAR = 1 And "
                          "Not Upper(TIP_VS) Like Upper('%Hide%') Order By TIP_VS, ID"));
  EXPECT_EQ(edit("txtTimeF1"), nullptr);
  EXPECT_EQ(control<QCheckBox>("chkPravila"), nullptr);

  choose(form, "Ми-171");
  click("cmdAdd");
  fill("Ф-200", {"200"});
  click("cmdOK");
  expectSaved();
  EXPECT_EQ(cycle("Ми-171"),
            QStringList({"CASE1=Ф-200", "CASE2=АРЗ", "CASE3=Продление", "CASE4=Списание"}));
  EXPECT_EQ(value("Ми-171", "DOPUSK_FORMA"), "10");
  EXPECT_EQ(value("Ми-171", "PERIOD_FORMA"), "200;");
  EXPECT_EQ(form->Caption(), "Перечень форм периодического ТО для Ми-171 (двигатель)");
}

namespace {

struct Refusal {
  const char* clear;   // the field left empty (nullptr: none)
  const char* name;    // the form's name
  bool periods;        // periods given
  const char* message; // the box shown
  const char* focused; // where the cursor goes
};

} // namespace

TEST_F(PtoFormsTest, ASaveIsRefusedAtTheFirstMissingFieldAndForAReservedName) {
  const Refusal cases[] = {
      {"txtTimeF1", "Ф-9", true, "Заполните поле «Время Ф-1».", "txtTimeF1"},
      {"txtTimeForma", "Ф-9", true, "Заполните поле «Время формы».", "txtTimeForma"},
      {"txtDopuskF1", "Ф-9", true, "Заполните поле «Допуск Ф-1».", "txtDopuskF1"},
      {"txtDopuskForma", "Ф-9", true, "Заполните поле «Допуск формы».", "txtDopuskForma"},
      {nullptr, "  ", true, "Заполните поле «Название формы».", "txtNameForma"},
      {nullptr, "Ф-9", false, "Добавьте хотя бы один период формы.", "txtPeriod"},
      {nullptr, "АРЗ", true,
       "«АРЗ» обозначает постоянную позицию цикла; дайте форме другое название.", "txtNameForma"},
      {nullptr, "списание", true,
       "«списание» обозначает постоянную позицию цикла; дайте форме другое название.",
       "txtNameForma"},
  };
  TPtoFormsForm* form = open(kPlaner);
  choose(form, "Ан-2");
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.message);
    boxes.clear();
    click("cmdAdd");
    fill(c.name, c.periods ? QStringList{"50"} : QStringList{});
    // Even a missing timing is checked before the name and the periods.
    if (c.clear)
      type(c.clear, "");
    click("cmdOK");
    EXPECT_EQ(boxTexts(), QStringList({c.message}));
    EXPECT_TRUE(form->IsEditing());
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(c.focused));
    click("cmdCancDel");
  }
  EXPECT_EQ(count("Select Count(*) From PTO_FORMY Where TIP_VS = 'Ан-2'"), 0);
}

TEST_F(PtoFormsTest, OnlyTheLastFormIsDeletedWhateverTheGridsOrder) {
  TPtoFormsForm* form = open(kPlaner);
  choose(form, "Ми-8Т");
  forms()->SortByColumn(2, false);
  ASSERT_EQ(shownForms(), QStringList({"Ф-3", "Ф-2", "Ф-1"}));

  // The last row of the grid is the first form: refused.
  selectForm("Ф-1");
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList({"Возможно удалить только последнюю запись."}));
  EXPECT_EQ(cycle("Ми-8Т").size(), 6);

  boxes.clear();
  selectForm("Ф-3");
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(cycle("Ми-8Т"), QStringList({"CASE1=Ф-1", "CASE2=Ф-2", "CASE3=АРЗ", "CASE4=Продление",
                                         "CASE5=Списание"}));
  EXPECT_EQ(value("Ми-8Т", "COL_VO_FORMA"), "5");
  EXPECT_EQ(shownForms(), QStringList({"Ф-1", "Ф-2"}));

  // Down to an empty cycle, after which Delete does nothing.
  for (const char* name : {"Ф-2", "Ф-1"}) {
    selectForm(name);
    click("cmdCancDel");
  }
  EXPECT_EQ(cycle("Ми-8Т"), QStringList({"CASE1=АРЗ", "CASE2=Продление", "CASE3=Списание"}));
  EXPECT_EQ(value("Ми-8Т", "COL_VO_FORMA"), "3");
  EXPECT_EQ(shownForms(), QStringList());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(boxTexts(), QStringList());

  // A form added to the emptied cycle takes the first position again.
  click("cmdAdd");
  fill("Ф-1", {"300"});
  click("cmdOK");
  expectSaved();
  EXPECT_EQ(cycle("Ми-8Т"),
            QStringList({"CASE1=Ф-1", "CASE2=АРЗ", "CASE3=Продление", "CASE4=Списание"}));
}

TEST_F(PtoFormsTest, EditingAFormRewritesTheCyclesTimingAndKeepsItsPosition) {
  TPtoFormsForm* form = open(kPlaner);
  choose(form, "Ан-24РВ");
  selectForm("Ф-1");
  EXPECT_EQ(shown("txtDopuskF1"), "10");
  EXPECT_EQ(shown("txtDopuskForma"), "10");
  click("cmdEdit");
  type("txtNameForma", "Ф-1А");
  type("txtDopuskForma", "15");
  // A period removed: click it, then the button (now "delete").
  periodList()->setCurrentRow(0);
  QTest::mouseClick(periodList()->viewport(), Qt::LeftButton, {},
                    periodList()->visualItemRect(periodList()->item(0)).center());
  EXPECT_EQ(periodEdit()->text(), "Нажмите, чтобы удалить ->");
  periodEdit()->RightButton()->click();
  addPeriod("900");
  click("cmdOK");
  expectSaved();
  EXPECT_EQ(cycle("Ан-24РВ"), QStringList({"CASE1=Ф-1А", "CASE2=Ф-2", "CASE3=АРЗ",
                                           "CASE4=Продление", "CASE5=Списание"}));
  EXPECT_EQ(value("Ан-24РВ", "DOPUSK_F1_AND_TO"), "10%15");
  EXPECT_EQ(value("Ан-24РВ", "PERIOD_FORMA"), "600;900;");
  EXPECT_EQ(value("Ан-24РВ", "COL_VO_FORMA"), "5");
  EXPECT_EQ(forms()->Cells(2, forms()->Row()), "Ф-1А");
}

TEST_F(PtoFormsTest, ASaveThatFailsPartWayLeavesTheCycleAsItWasAndTheInputToRetry) {
  TPtoFormsForm* form = open(kPlaner);
  choose(form, "Ми-8Т");
  const QStringList before = cycle("Ми-8Т");
  // The type's flag is written after the cycle's row, in the same save.
  db().Execute("CREATE EXCEPTION E_TEST_FAULT 'сбой'");
  db().Execute("CREATE TRIGGER T_TEST_FAULT FOR TIPOVYE_DANNYE_VS BEFORE UPDATE AS "
               "BEGIN EXCEPTION E_TEST_FAULT; END");
  click("cmdAdd");
  type("txtNameForma", "Ф-4");
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(cycle("Ми-8Т"), before);
  EXPECT_EQ(value("Ми-8Т", "COL_VO_FORMA"), "6");
  EXPECT_TRUE(form->IsEditing());
  EXPECT_EQ(shown("txtNameForma"), "Ф-4");

  db().Execute("DROP TRIGGER T_TEST_FAULT");
  errors.clear();
  click("cmdOK");
  expectSaved();
  EXPECT_EQ(cycle("Ми-8Т").mid(3, 2), QStringList({"CASE4=Ф-4", "CASE5=АРЗ"}));
}

TEST_F(PtoFormsTest, ACycleAnotherUserChangedMeanwhileIsNotOverwritten) {
  TPtoFormsForm* form = open(kPlaner);
  choose(form, "Ан-24РВ");
  click("cmdAdd");
  type("txtNameForma", "Ф-3");
  // Another user adds a form of their own first.
  db().Execute("Update PTO_FORMY Set CASE3 = 'Ф-3Б', CASE4 = 'АРЗ', CASE5 = 'Продление', "
               "CASE6 = 'Списание' Where TIP_VS = 'Ан-24РВ'");
  const QStringList theirs = cycle("Ан-24РВ");
  click("cmdOK");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("изменил другой пользователь")) << errors[0].toStdString();
  EXPECT_EQ(cycle("Ан-24РВ"), theirs);
  EXPECT_TRUE(form->IsEditing());

  // Cancel shows their cycle; the form is then added after it.
  errors.clear();
  click("cmdCancDel");
  EXPECT_EQ(shownForms(), QStringList({"Ф-1", "Ф-2", "Ф-3Б"}));
  click("cmdAdd");
  type("txtNameForma", "Ф-4");
  click("cmdOK");
  expectSaved();
  EXPECT_EQ(cycle("Ан-24РВ").mid(2, 3), QStringList({"CASE3=Ф-3Б", "CASE4=Ф-4", "CASE5=АРЗ"}));
}
