// What is a dictionary's own: deleting leasing contracts and maintenance
// places, the modal operator window, the periodicity of planned works, keys
// drawn from generators, the command counts of recording equipment, and the
// oil list the other windows offer.

#include "dictionarywindows.h"

#include "common/func.h"
#include "ui/mainform.h"

#include <QPointer>

// Checks the rules that belong to single dictionary windows by driving each one as a user through
// DictionaryFixture: withWindow opens a window through its loader, click and fill work its
// controls, and the grid, the widgets and the database rows are checked afterwards. Each message
// box a click raises is recorded in boxes, and a reply queued in answers before the click is what
// that box returns. Parameterized suites run the same steps over several windows: deleting with
// either answer, cancelling an edit, and keys drawn from generators. The other tests cover the
// modal operator window, the planned-works periodicity, the command-count limits and the oil list
// that FillOilTypes builds.
class DictionaryRules : public DictionaryFixture {};

// ---- delete ----

struct DeleteCase {
  // A name looked up with dictionaryWindow; answer is IDYES or IDNO, the reply queued for the
  // confirmation box.
  const char* window;
  int answer;
};

// Lets gtest print a failing case as, for example, "LizDog Yes" instead of raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* out) {
  *out << c.window << (c.answer == IDYES ? " Yes" : " No");
}

class DeleteRows : public DictionaryFixture, public ::testing::WithParamInterface<DeleteCase> {
protected:
  // The expected confirmation text: only the leasing-contract window names the row, with two
  // blanks after "№"; the maintenance-place window asks a fixed sentence.
  static QString question(const char* window, const QString& name) {
    if (QLatin1String(window) == "LizDog")
      return "Вы уверены, что необходимо удалить договор №  " + name + "?";
    return "Вы уверены, что необходимо удалить это место ТО?";
  }
};

TEST_P(DeleteRows, AskOnceAndDeleteOnlyOnYes) {
  const DeleteCase c = GetParam();
  const Window& w = dictionaryWindow(c.window);
  // Counted before the window opens, so it can be compared with the table once the window has
  // closed.
  const int before = rows(w);
  withWindow(w, [&](TDictionaryForm* f) {
    // Row 3 is a data row, because data starts at row 2. Its key comes from the last column and
    // its name from column 1, and both are read before anything is deleted.
    grid()->SelectCell(1, 3);
    const QString id = grid()->Cells(keyColumn(), 3);
    const QString name = grid()->Cells(1, 3);
    const int gridRows = grid()->RowCount();
    EXPECT_EQ(get<QPushButton>("cmdCancDel")->text(), "Удалить");
    // The queued reply is returned by the single box that the click is expected to raise.
    answers.push_back(c.answer);
    click("cmdCancDel");

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, question(c.window, name));
    EXPECT_EQ(boxes[0].Caption, "Внимание!");
    EXPECT_EQ(boxes[0].Flags, 0x24);
    EXPECT_EQ(boxes[0].Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_FALSE(editing());
    EXPECT_EQ(get<QPushButton>("cmdCancDel")->text(), "Удалить");
    // With Yes the grid loses one row and the key is no longer found. With No both stay, and the
    // current record is still the selected one.
    const bool deleted = c.answer == IDYES;
    EXPECT_EQ(grid()->RowCount(), gridRows - (deleted ? 1 : 0));
    // Find gives a row index; anything below 2 is not a data row, so it counts as not found.
    EXPECT_EQ(grid()->Find(id) >= 2, !deleted);
    if (!deleted) {
      EXPECT_EQ(f->CurrentId(), id.toInt());
    }
  });
  EXPECT_EQ(rows(w), before - (c.answer == IDYES ? 1 : 0));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// Crosses both windows with both answers, giving four cases.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteRows,
                         ::testing::Values(DeleteCase{"LizDog", IDYES}, DeleteCase{"LizDog", IDNO},
                                           DeleteCase{"MestoTO", IDYES},
                                           DeleteCase{"MestoTO", IDNO}),
                         [](const auto& info) {
                           // Gives names such as "LizDogYes", built only from letters as gtest
                           // test names require.
                           return std::string(info.param.window) +
                                  (info.param.answer == IDYES ? "Yes" : "No");
                         });

class DeleteButton : public DictionaryFixture, public ::testing::WithParamInterface<const char*> {};

// While editing, the same button reads "Отменить" and cancels the edit: no box is shown, the panel
// is disabled again, and the typed name never reaches the table.
TEST_P(DeleteButton, WhileEditingItCancelsWithoutAsking) {
  const Window& w = dictionaryWindow(GetParam());
  const QStringList before = column(QString("Select ") + w.nameSql + " From " + w.table);
  withWindow(w, [&](TDictionaryForm*) {
    click("cmdEdit");
    EXPECT_EQ(get<QPushButton>("cmdCancDel")->text(), "Отменить");
    fill(w.fill[0].control, "Не сохранять");
    click("cmdCancDel");
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
    EXPECT_FALSE(editing());
    EXPECT_EQ(get<QPushButton>("cmdCancDel")->text(), "Удалить");
  });
  EXPECT_EQ(column(QString("Select ") + w.nameSql + " From " + w.table), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, DeleteButton, ::testing::Values("LizDog", "MestoTO"));

// ---- the modal operator window ----

TEST_F(DictionaryRules, OperatorWindowIsModalAndItsLoaderReturnsWhenItCloses) {
  // The operator window is the modal one, so withWindow runs the body inside its event loop.
  const Window& w = dictionaryWindow("Expluatant");
  // Records the order of events: "saved" must come before "returned", proving the loader blocked
  // until the window closed.
  QStringList steps;
  // Becomes null once the form object is destroyed, which shows that closing the window also
  // deleted it.
  QPointer<TDictionaryForm> opened;
  withWindow(w, [&](TDictionaryForm* f) {
    opened = f;
    steps << "open";
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), f);
    // A modal window is not counted among the host's MDI children.
    EXPECT_EQ(mainForm->MDIChildCount(), 0);
    click("cmdAdd");
    fill("txtExpl", "АО «Авиакомпания «Восток»");
    click("cmdOK");
    steps << "saved";
    // Leaving a modal window for the host would block the host behind a
    // minimised window: it stays as it is.
    mainForm->activateWindow();
    // Lets the activation be handled before the window state is checked.
    QApplication::processEvents();
    EXPECT_EQ(f->WindowState(), wsNormal);
  });
  // Reached only after the loader returns, which happens once the polling step in withWindow has
  // closed the form.
  steps << "returned";
  EXPECT_EQ(steps, (QStringList{"open", "saved", "returned"}));
  processDeletes();
  EXPECT_TRUE(opened.isNull());
  // The exported pointer read through the module is cleared as well, not left dangling.
  EXPECT_EQ(w.form(module), nullptr);
  EXPECT_EQ(rowsNamed(w, "АО «Авиакомпания «Восток»"), 1);
}

// ---- periodicity of planned works ----

TEST_F(DictionaryRules, PeriodLengthIsOfferedOnlyForAPeriodAfterInstallation) {
  const Window& w = dictionaryWindow("PlanRabot");
  withWindow(w, [&](TDictionaryForm* f) {
    click("cmdAdd");
    // The length list is enabled only while the periodicity is "Спустя период после установки на
    // ВС".
    auto* hour = get<QComboBox>("cboHour");
    EXPECT_FALSE(hour->isEnabled());
    fill("cboPeriod", "Спустя период после установки на ВС");
    EXPECT_TRUE(hour->isEnabled());
    fill("cboHour", "100 часов");
    // Another periodicity drops the length chosen for the first.
    fill("cboPeriod", "В конкретно указанную дату");
    EXPECT_FALSE(hour->isEnabled());
    // An index of -1 means no item is chosen, so the saved row stores a NULL length.
    EXPECT_EQ(hour->currentIndex(), -1);
    fill("txtName", "Проверка аварийного радиомаяка");
    click("cmdOK");
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
    // The date periodicity is stored as 1 and the dropped length as NULL, the same pair the next
    // test feeds back in.
    EXPECT_EQ(storedRow(w, f->CurrentId()),
              (QStringList{"Проверка аварийного радиомаяка", "1", "<NULL>"}));
    const int row = grid()->Row();
    EXPECT_EQ(grid()->Cells(titleColumn("Периодичность исполнения"), row),
              "В конкретно указанную дату");
    EXPECT_EQ(grid()->Cells(titleColumn("Длительность периода"), row), "");
  });
}

// A row written straight into KORVEL_SOBITIA without the window; a null QVariant stores NULL.
struct StoredPeriod {
  QVariant periodicity;
  QVariant length;
  const char* period; // chosen in cboPeriod ("" none) and shown in the grid
  const char* hour;   // chosen in cboHour ("" none)
  const char* cell;   // the grid's length cell
};

TEST_F(DictionaryRules, StoredPeriodsAreShownAsTheirChoices) {
  const Window& w = dictionaryWindow("PlanRabot");
  // Example: periodicity 2 with "75" matches no cboHour item, so the list shows nothing while the
  // grid cell still reads "75 часов".
  const std::vector<StoredPeriod> cases = {
      {2, "150", "Спустя период после установки на ВС", "150 часов", "150 часов"},
      {0, QVariant(), "При наработке планера ППР", "", ""},
      // A length left behind by an earlier periodicity is not offered.
      {1, "100", "В конкретно указанную дату", "", ""},
      {QVariant(), QVariant(), "", "", ""},
      // A length that is not one of the choices selects none.
      {2, "75", "Спустя период после установки на ВС", "", "75 часов"},
      {2, QVariant(), "Спустя период после установки на ВС", "", ""},
  };
  QStringList ids;
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each row gets ID_SOBITIE 100 + i to tell it apart; its ID, given by the table, is read back
    // next.
    db().Execute(
        "Insert Into KORVEL_SOBITIA (ID_SOBITIE, NAME_SOBITIE, PERIODICHNOST, PERIOD) "
        "Values (?, ?, ?, ?)",
        {int(100 + i), "Работа " + QString::number(i), cases[i].periodicity, cases[i].length});
    ids << column("Select ID From KORVEL_SOBITIA Where ID_SOBITIE = " + QString::number(100 + i))
               .value(0);
  }
  withWindow(w, [&](TDictionaryForm*) {
    for (size_t i = 0; i < cases.size(); ++i) {
      // Each case finds its row by key, must land on a data row, and is then selected so the
      // editor shows it.
      const int row = grid()->Find(ids[int(i)]);
      ASSERT_GE(row, 2);
      grid()->SelectCell(1, row);
      EXPECT_EQ(shown("cboPeriod"), QString::fromUtf8(cases[i].period)) << i;
      EXPECT_EQ(shown("cboHour"), QString::fromUtf8(cases[i].hour)) << i;
      EXPECT_EQ(grid()->Cells(titleColumn("Периодичность исполнения"), row),
                QString::fromUtf8(cases[i].period))
          << i;
      EXPECT_EQ(grid()->Cells(titleColumn("Длительность периода"), row),
                QString::fromUtf8(cases[i].cell))
          << i;
    }
  });
}

// ---- keys drawn from generators ----

struct GeneratorCase {
  // trigger is dropped before the test; generator is read without being advanced.
  const char* window;
  const char* trigger;
  const char* generator;
};

void PrintTo(const GeneratorCase& c, std::ostream* out) {
  *out << c.window;
}

class GeneratorKeys : public DictionaryFixture,
                      public ::testing::WithParamInterface<GeneratorCase> {
protected:
  // Gen_Id with a step of 0 returns the generator's current value without drawing a new one.
  qint64 generator(const char* name) {
    return column(QString("Select Gen_Id(") + name + ", 0) From RDB$DATABASE")
        .value(0)
        .toLongLong();
  }
};

TEST_P(GeneratorKeys, NewRowsDrawTheirKeyChangedRowsKeepIt) {
  const GeneratorCase c = GetParam();
  const Window& w = dictionaryWindow(c.window);
  // Without the table's trigger only the window can give a new row its key.
  db().Execute(QString("Drop Trigger ") + c.trigger);
  // Taken after the trigger is dropped, so a new key of start + 1 can only come from one draw by
  // the window.
  const qint64 start = generator(c.generator);
  withWindow(w, [&](TDictionaryForm* f) {
    click("cmdAdd");
    fillAll(w);
    click("cmdOK");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
    EXPECT_EQ(f->CurrentId(), start + 1);
    EXPECT_EQ(storedRow(w, int(start + 1)), texts(w.stored));

    // Editing an existing row must keep its key; the final generator check shows that the edit
    // drew nothing.
    grid()->SelectCell(1, 2);
    const int id = f->CurrentId();
    click("cmdEdit");
    fill(w.fill[0].control, "Новое наименование");
    click("cmdOK");
    EXPECT_EQ(f->CurrentId(), id);
    EXPECT_EQ(column(QString("Select ") + w.nameSql + " From " + w.table +
                     " Where ID = " + QString::number(id)),
              QStringList{"Новое наименование"});
  });
  EXPECT_EQ(generator(c.generator), start + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GeneratorKeys,
    ::testing::Values(GeneratorCase{"Expluatant", "EXPLUATANTY_BI", "GEN_EXPLUATANTY_ID"},
                      GeneratorCase{"Maslo", "TIP_MASLA_BI", "GEN_TIP_MASLA_ID"},
                      GeneratorCase{"MestoBazVS", "RASPOLOGENIA_BI", "GEN_RASPOLOGENIA_ID"},
                      GeneratorCase{"Sobst", "SOBSTVENNIKI_BI", "GEN_SOBSTVENNIKI_ID"}),
    [](const auto& info) { return std::string(info.param.window); });

// A window whose keys the database assigns never draws one itself.
TEST_F(DictionaryRules, DatabaseAssignedKeysComeFromTheTrigger) {
  // The trigger stays in place here. If the window drew a key too, the generator would end at
  // start + 2 instead of start + 1.
  const Window& w = dictionaryWindow("LizDog");
  const qint64 start =
      column("Select Gen_Id(GEN_LIZING_ID, 0) From RDB$DATABASE").value(0).toLongLong();
  withWindow(w, [&](TDictionaryForm* f) {
    click("cmdAdd");
    fillAll(w);
    click("cmdOK");
    EXPECT_EQ(f->CurrentId(), start + 1);
  });
  EXPECT_EQ(column("Select Gen_Id(GEN_LIZING_ID, 0) From RDB$DATABASE").value(0).toLongLong(),
            start + 1);
}

// ---- command counts of recording equipment ----

TEST_F(DictionaryRules, CommandCountsAreDigitsOnlyAndWithinRange) {
  const Window& w = dictionaryWindow("SOK");
  const int before = rows(w);
  withWindow(w, [&](TDictionaryForm* f) {
    click("cmdAdd");
    fill("txtName", "МСРП-256");
    fill("txtZavodIzgot", "АО «Кировский завод «Маяк»");
    auto* analog = get<QLineEdit>("txtAnalog");
    // Only digits are accepted, so the letter, the minus and the blank are dropped, leaving "48".
    korvel::test::typeText(analog, "4a-8 ");
    EXPECT_EQ(analog->text(), "48");

    // "123456" is refused. Later cases show that 9999 and 0 are accepted and 10000 is not.
    fill("txtAnalog", "123456");
    fill("txtRazov", "64");
    click("cmdOK");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Введите число в поле «Аналоговых».");
    EXPECT_EQ(boxes[0].Flags, MB_ICONWARNING);
    // The warning leaves the focus on the field that failed.
    EXPECT_EQ(form->focusWidget(), analog);

    fill("txtAnalog", "9999");
    fill("txtRazov", "10000");
    click("cmdOK");
    // boxes collects every box raised so far, so the second warning is at index 1.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Text, "Введите число в поле «Разовых».");
    EXPECT_TRUE(editing());
    // Nothing is saved while a warning stands.
    EXPECT_EQ(rows(w), before);

    fill("txtRazov", "0");
    click("cmdOK");
    // Still two boxes, so the valid save raised none.
    EXPECT_EQ(boxes.size(), 2u) << boxTexts().join("|").toStdString();
    // Stored in the order name, maker, one-shot count, analog count.
    EXPECT_EQ(storedRow(w, f->CurrentId()),
              (QStringList{"МСРП-256", "АО «Кировский завод «Маяк»", "0", "9999"}));
    const int row = grid()->Row();
    EXPECT_EQ(grid()->Cells(titleColumn("Аналоговых команд"), row), "9999");
    EXPECT_EQ(grid()->Cells(titleColumn("Разовых команд"), row), "0");
  });
  EXPECT_EQ(rows(w), before + 1);
}

// ---- the oil list ----

TEST_F(DictionaryRules, FillOilTypesListsTheOilsOfTheOilWindowInNumberOrder) {
  // The first oil moves to the end of the numbering; the one added next
  // follows it.
  db().Execute("Update TIP_MASLA Set NOMER = 20 Where TIP_MASLA = ?", {"Б-3В"});
  // The new oil is added through the window, so the window assigns its number.
  withWindow(dictionaryWindow("Maslo"), [&](TDictionaryForm*) {
    click("cmdAdd");
    fill("txtMaslo", "ТМ-5-18");
    click("cmdOK");
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
  });
  // A standalone combo box, filled outside any window the way the other windows fill theirs.
  QComboBox combo;
  korvel::FillOilTypes(db(), &combo);
  QStringList items;
  for (int i = 0; i < combo.count(); ++i)
    items << combo.itemText(i);
  // Б-3В, renumbered to 20, moves behind the others; the new oil follows it, and "Очистить поле"
  // comes last.
  EXPECT_EQ(items,
            (QStringList{"ЛЗ-240", "ИПМ-10", "МС-8П", "АМГ-10", "ЦИАТИМ-201", "Turbonycoil 600",
                         "Aeroshell Fluid 41", "Б-3В", "ТМ-5-18", "Очистить поле"}));
  // The window numbers a new oil one past the highest: 20 + 1 = 21.
  EXPECT_EQ(column("Select NOMER From TIP_MASLA Where TIP_MASLA = 'ТМ-5-18'"), QStringList{"21"});
}
