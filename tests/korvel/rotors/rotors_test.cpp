// The rotor windows at work: what a save writes, the push of a hub type's
// lives into its installed hubs, the copies in other types, the delete
// guard, blades kept apart by rotor kind, the page switch, the oil lists and
// the positions the tail-rotor and propeller windows leave alone.

#include "rotorfixture.h"

namespace {

// Column positions the tests read back.
constexpr int kHubIdName = 20;

TEST_F(RotorTest, AHubTypeIsSavedAsTheTableLaysItOut) {
  openAt(kNesVint, "Ми-8Т");
  const int largest = count("Select Max(ID_NAME) From KOR_VTULKA_NV");
  click("cmdAddVt");
  typeHub("Втулка НВ опытная", "8-1930-500", "1500");
  type("txtFirstLetVt", " 1 3");
  type("txtNaznLetVt", "");
  control<QRadioButton>("rbIndividVt")->click();
  tick("chkMasloVt", true);
  addOil("OShVt", "Б-3В", "100", "");
  addOil("GVShVt", "МС-8П", "", "6");
  click("cmdOKVt");
  ASSERT_TRUE(boxes.empty()) << lastBox().toStdString();
  const QStringList row =
      stored("KOR_VTULKA_NV", idOf("KOR_VTULKA_NV", "NAZVANIE", "Втулка НВ опытная", "Ми-8Т"));
  ASSERT_EQ(row.size(), 34);
  EXPECT_EQ(row[1], "Ми-8Т");
  EXPECT_EQ(row[2], "8-1930-500");
  EXPECT_EQ(row.mid(3, 4), (QStringList{"0", "0", "1", "1"})); // belonging, 0, oils, 1
  EXPECT_EQ(row.mid(7, 6), (QStringList{"1500", "01.03", "1500", "<NULL>", "1500", "<NULL>"}));
  EXPECT_EQ(row[13], "<NULL>");
  EXPECT_EQ(row[14], "Втулка НВ опытная");
  EXPECT_EQ(row.mid(15, 5), (QStringList{"<NULL>", "0", "<NULL>", "1", "0"}));
  EXPECT_EQ(row[kHubIdName], QString::number(largest + 1));
  EXPECT_EQ(row[32], "Б-3В 100 час.  /  - мес.;");
  EXPECT_EQ(row[33], "МС-8П  - час.  /  6 мес.;");
  // The saved row is the one selected, shown in the grid as stored.
  EXPECT_EQ(rows()->Cells(1, rows()->Row()), "Втулка НВ опытная");
  EXPECT_EQ(rows()->Cells(4, rows()->Row()), "01г. 03м.");
}

// The push after editing an older hub type: only the installed hubs of its
// own number change, the question names them first.
TEST_F(RotorTest, APushAfterEditingAnOlderHubTypeChangesOnlyItsOwnHubs) {
  openAt(kNesVint, "Ми-8Т");
  // A newer hub type of the same aircraft type, with a hub of its own.
  click("cmdAddVt");
  typeHub("Втулка НВ новая", "8-1930-600", "2500");
  click("cmdOKVt");
  const int newer = count("Select Max(ID_NAME) From KOR_VTULKA_NV");
  db().Execute("Insert Into VTULKA_NV (TIP_VS, ID_NAME, BORT_NOMER, ZAV_NOMER, NAZN_CHAS) "
               "Values ('Ми-8Т', ?, 'RA-24999', '4000001', 777)",
               {newer});

  selectRow(rows(), idOf("KOR_VTULKA_NV", "CHERT_NOMER", "8-1930-000", "Ми-8Т"));
  click("cmdEditVt");
  type("txtNaznChasVt", "9000");
  type("txtNaznLetVt", "3000");
  tick("chkResUpVt", true);
  boxes.clear();
  answers = {IDYES};
  click("cmdOKVt");

  ASSERT_EQ(boxes.size(), 2u) << boxTexts().join(" | ").toStdString();
  EXPECT_EQ(boxes[0].Text, "Действительно обновить ресуры всем агрегатам типа\rВтулка несущего "
                           "винта 8-1930-000, предназначенным для Ми-8Т?");
  EXPECT_TRUE(boxes[0].Details.contains("RA-24512")) << boxes[0].Details.toStdString();
  EXPECT_TRUE(boxes[0].Details.contains("RA-24633"));
  EXPECT_FALSE(boxes[0].Details.contains("RA-24999"));
  EXPECT_EQ(boxes[1].Text, "Выполнено.");
  for (const char* serial : {"3091407", "3091822"})
    EXPECT_EQ(installedLives(serial), QStringList{"9000/30.00/2000/08.00/2000/08.00"});
  EXPECT_EQ(column("Select NAZN_CHAS From VTULKA_NV Where ZAV_NOMER = '4000001'"),
            QStringList{"777"});
  // The same number in another aircraft type is another hub type.
  EXPECT_EQ(installedLives("5130611"), QStringList{"9000/25.00/2000/08.00/2000/08.00"});
  EXPECT_FALSE(box("chkResUpVt")->isChecked());
}

TEST_F(RotorTest, ADeclinedPushLeavesTheHubTypeSavedAndTheHubsAsTheyWere) {
  openAt(kNesVint, "Ми-8Т");
  const int id = idOf("KOR_VTULKA_NV", "CHERT_NOMER", "8-1930-000", "Ми-8Т");
  selectRow(rows(), id);
  click("cmdEditVt");
  type("txtNaznChasVt", "9100");
  tick("chkResUpVt", true);
  answers = {IDNO};
  click("cmdOKVt");
  ASSERT_EQ(boxes.size(), 1u) << boxTexts().join(" | ").toStdString();
  EXPECT_EQ(stored("KOR_VTULKA_NV", id)[11], "9100");
  EXPECT_EQ(installedLives("3091407"), QStringList{"8000/25.00/2000/08.00/2000/08.00"});
  EXPECT_EQ(installedLives("3091822"), QStringList{"7000/20.00/1800/07.00/1800/07.00"});
}

// A push the database refuses for one hub changes none of them; the hub
// type stays saved and the user is told.
TEST_F(RotorTest, APushThatFailsForOneHubChangesNoneAndSaysSo) {
  db().Execute("Create Exception HUB_LOCKED 'Втулка на ремонте'");
  db().Execute("Create Trigger VTULKA_NV_LOCKED For VTULKA_NV Before Update As Begin If "
               "(New.ZAV_NOMER = '3091822') Then Exception HUB_LOCKED; End");
  openAt(kNesVint, "Ми-8Т");
  const int id = idOf("KOR_VTULKA_NV", "CHERT_NOMER", "8-1930-000", "Ми-8Т");
  selectRow(rows(), id);
  click("cmdEditVt");
  type("txtNaznChasVt", "9200");
  tick("chkResUpVt", true);
  answers = {IDYES};
  click("cmdOKVt");
  ASSERT_EQ(boxes.size(), 2u) << boxTexts().join(" | ").toStdString();
  EXPECT_EQ(boxes[1].Caption, "Ошибка!");
  EXPECT_TRUE(boxes[1].Text.startsWith("Ресурсы установленных агрегатов не обновлены"));
  EXPECT_TRUE(boxes[1].Details.contains("Втулка на ремонте")) << boxes[1].Details.toStdString();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(stored("KOR_VTULKA_NV", id)[11], "9200");
  EXPECT_EQ(installedLives("3091407"), QStringList{"8000/25.00/2000/08.00/2000/08.00"});
  EXPECT_EQ(installedLives("3091822"), QStringList{"7000/20.00/1800/07.00/1800/07.00"});
  EXPECT_FALSE(button("cmdOKVt")->isEnabled()) << "the save is over";
}

// Saved twice with "on every type": one copy in every listed type, each
// with a number of its own; a hidden type gets none.
TEST_F(RotorTest, CopyingTwiceLeavesOneCopyPerVisibleType) {
  openAt(kNesVint, "Ми-8Т");
  click("cmdAddVt");
  typeHub("Втулка НВ общая", "ОБЩ-1", "1000");
  tick("chkAllVt", true);
  click("cmdOKVt");
  const int id = idOf("KOR_VTULKA_NV", "NAZVANIE", "Втулка НВ общая", "Ми-8Т");
  selectRow(rows(), id);
  click("cmdEditVt");
  type("txtNaznChasVt", "1200");
  click("cmdOKVt");
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

  const QStringList visible = column("Select TIP_VS From TIPOVYE_DANNYE_VS Where Not "
                                     "Upper(TIP_VS) Like Upper('%Hide%') Order By TIP_VS");
  const QStringList copied = column("Select TIP_VS From KOR_VTULKA_NV Where CHERT_NOMER = "
                                    "'ОБЩ-1' Order By TIP_VS");
  EXPECT_EQ(copied, visible);
  EXPECT_EQ(count("Select Count(Distinct ID_NAME) From KOR_VTULKA_NV Where CHERT_NOMER = 'ОБЩ-1'"),
            visible.size());
  // The copies were made from the first save; the edit changed its own row.
  EXPECT_EQ(column("Select NAZN_CHAS From KOR_VTULKA_NV Where CHERT_NOMER = 'ОБЩ-1' And TIP_VS = "
                   "'Ми-2'"),
            QStringList{"1000"});
}

TEST_F(RotorTest, TheHubTypeWithTheLargestNumberIsNotDeletedUntilANewerOneExists) {
  openAt(kNesVint, "Ми-2");
  const int id = idOf("KOR_VTULKA_NV", "CHERT_NOMER", "2-1930-000", "Ми-2");
  selectRow(rows(), id);
  answers = {IDYES};
  click("cmdCancDelVt");
  EXPECT_EQ(lastBox(), "Этот агрегат удалить нельзя.");
  EXPECT_EQ(stored("KOR_VTULKA_NV", id).size(), 34);

  click("cmdAddVt");
  typeHub("Втулка НВ Ми-2М", "2-1930-100", "1300");
  click("cmdOKVt");
  selectRow(rows(), id);
  boxes.clear();
  answers = {IDYES};
  click("cmdCancDelVt");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Вы уверены, что необходимо удалить\rВтулка несущего винта 2-1930-000?");
  EXPECT_TRUE(stored("KOR_VTULKA_NV", id).isEmpty());
  // Its installed hubs and the type's blades are not touched.
  EXPECT_EQ(rows()->Cells(1, 2), "Втулка НВ Ми-2М");
}

// A blade of one rotor kind is listed only in its own window; the same name
// may be a blade of each kind.
TEST_F(RotorTest, BladesAreKeptApartByRotorKind) {
  auto* tail = openAt(kHvostVint, "Ми-8Т");
  turnTo(tail, 1);
  click("cmdAddLop");
  typeBlade("Лопасть 246-3922-50", "2200", "4 лопасти");
  click("cmdOKLop");
  ASSERT_TRUE(boxes.empty()) << lastBox().toStdString();
  EXPECT_EQ(rows()->FindInColumn(1, "Лопасть 246-3922-50"), rows()->Row());
  tail->Close();
  processDeletes();

  auto* main = openAt(kNesVint, "Ми-8Т");
  turnTo(main, 1);
  EXPECT_LT(rows()->FindInColumn(2, "Лопасть 246-3922-50"), 0);
  EXPECT_GE(rows()->FindInColumn(2, "8АТ-2710-00"), 2);
  click("cmdAddLop");
  typeBlade("Лопасть 246-3922-50", "2400", "1 комплект");
  click("cmdOKLop");
  ASSERT_TRUE(boxes.empty()) << lastBox().toStdString();

  EXPECT_EQ(column("Select TIP_VINTA || '/' || NAZN_CHAS From KORLOPAST Where NAZVANIE = "
                   "'Лопасть 246-3922-50' Order By TIP_VINTA"),
            (QStringList{"Несущий/2400", "Хвостовой/2200"}));
  // The counts are the type's, one per rotor kind; the first item stores 1.
  EXPECT_EQ(column("Select KOL_VO_LOPAST_NES || '/' || KOL_VO_LOPAST_HVOST From "
                   "TIPOVYE_DANNYE_VS Where TIP_VS = 'Ми-8Т'"),
            QStringList{"1/4"});
  main->Close();
  processDeletes();

  auto* propeller = openAt(kVozdVint, "Ан-2");
  turnTo(propeller, 1);
  EXPECT_LT(rows()->FindInColumn(1, "Лопасть 246-3922-50"), 0);
  EXPECT_GE(rows()->FindInColumn(1, "Лопасть АВ-2"), 2);
}

TEST_F(RotorTest, TurningThePageDropsAnEditInProgress) {
  auto* form = openAt(kNesVint, "Ми-8Т");
  const int hubs = count("Select Count(*) From KOR_VTULKA_NV");
  click("cmdAddVt");
  typeHub("Втулка НВ брошенная", "8-1930-900", "1500");
  turnTo(form, 1);
  EXPECT_TRUE(button("cmdAddLop")->isEnabled());
  EXPECT_TRUE(rows()->isEnabled());
  EXPECT_EQ(rows()->Cells(1, 2), "Лопасть НВ");
  turnTo(form, 0);
  EXPECT_FALSE(button("cmdOKVt")->isEnabled());
  EXPECT_EQ(button("cmdCancDelVt")->text(), "Удалить");
  EXPECT_EQ(count("Select Count(*) From KOR_VTULKA_NV"), hubs);
  EXPECT_LT(rows()->FindInColumn(1, "Втулка НВ брошенная"), 0);
  EXPECT_EQ(form->TypeList(), "frmKorNesVintVt");
  turnTo(form, 1);
  EXPECT_EQ(form->TypeList(), "frmKorNesVintLop");
}

// An oil type is refused only when that very type is listed: "МС-8" is not
// "МС-8П".
TEST_F(RotorTest, AnOilTypeIsADuplicateOnlyWhenTheSameTypeIsListed) {
  db().Execute("Insert Into TIP_MASLA (NOMER, TIP_MASLA) Values (9, 'МС-8')");
  openAt(kNesVint, "Ми-8Т");
  const int id = idOf("KOR_VTULKA_NV", "CHERT_NOMER", "8-1930-000", "Ми-8Т");
  selectRow(rows(), id);
  click("cmdEditVt");
  ASSERT_TRUE(box("chkMasloVt")->isChecked());
  addOil("GVShVt", "МС-8", "50", "");
  EXPECT_TRUE(boxes.empty()) << lastBox().toStdString();
  addOil("GVShVt", "МС-8П", "", "");
  EXPECT_EQ(lastBox(), "Это тип масла уже добавлен. Сперва удалите старую запись.");
  // The other list is its own: the type may be listed there too.
  addOil("OShVt", "МС-8П", "", "");
  click("cmdOKVt");
  const QStringList row = stored("KOR_VTULKA_NV", id);
  EXPECT_EQ(row[33], "МС-8П 100 час.  /  6 мес.;МС-8 50 час.  /  - мес.;");
  EXPECT_EQ(row[32], "ЦИАТИМ-201  - час.  /  12 мес.;МС-8П  - час.  /  - мес.;");
}

// The tail rotor and propeller tables keep positions 3, 8 and 9 for the
// rest of the system: an edit leaves them as they were.
TEST_F(RotorTest, TheRotorWindowsLeaveTheirPlaceholderPositionsAlone) {
  for (const auto& [window, tipVS, table] : {std::tuple{kHvostVint, "Ми-8Т", "KOR_HVOST_VINT"},
                                             std::tuple{kVozdVint, "Ан-2", "KOR_VOZD_VINT"}}) {
    const int id = count(QString("Select Max(ID) From ") + table + " Where TIP_VS = ?", {tipVS});
    db().Execute(QString("Update ") + table +
                     " Set POLE_03 = 'три', POLE_08 = 'восемь', POLE_09 = 'девять' Where ID = ?",
                 {id});
    auto* form = openAt(window, tipVS);
    selectRow(rows(), id);
    click("cmdEditVt");
    type("txtNaznChasVt", "6500");
    type("txtProdlLetVt", "25 6");
    tick("chkMaslo", false);
    click("cmdOKVt");
    ASSERT_TRUE(boxes.empty()) << lastBox().toStdString();
    const QStringList row = stored(table, id);
    EXPECT_EQ(row[3], "три") << table;
    EXPECT_EQ(row[8], "восемь") << table;
    EXPECT_EQ(row[9], "девять") << table;
    EXPECT_EQ(row[4], "6500") << table;
    EXPECT_EQ(row[13], "25.06") << table;
    EXPECT_EQ(row.mid(17, 2), (QStringList{"<NULL>", "0"})) << table;
    form->Close();
    processDeletes();
  }
}

// "Учет наработки масла" on with nothing listed keeps no list.
TEST_F(RotorTest, OilTrackingWithAnEmptyListStoresNoList) {
  openAt(kVozdVint, "Ан-26");
  click("cmdAddVt");
  type("txtNameVt", "Воздушный винт АВ-72Т-2");
  type("txtNaznChasVt", "12000");
  tick("chkMaslo", true);
  click("cmdOKVt");
  ASSERT_TRUE(boxes.empty()) << lastBox().toStdString();
  EXPECT_EQ(column("Select Coalesce(MASLO, '<NULL>') || '/' || UCHET_MASLA From KOR_VOZD_VINT "
                   "Where NAZVANIE_VINTA = 'Воздушный винт АВ-72Т-2'"),
            QStringList{"<NULL>/0"});
}

TEST_F(RotorTest, TheDeleteQuestionsNameTheRotorKind) {
  auto* form = openAt(kHvostVint, "Ми-2");
  answers = {IDNO};
  click("cmdCancDelVt");
  turnTo(form, 1);
  EXPECT_EQ(rows()->Cells(1, 2), QString()); // Ми-2 keeps no tail-rotor blades
  form->Close();
  processDeletes();
  auto* propeller = openAt(kVozdVint, "Ан-2");
  turnTo(propeller, 1);
  answers = {IDYES};
  click("cmdCancDelLop");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Text, "Вы уверены, что необходимо удалить рулевой винт Рулевой винт "
                           "2-3904-000?");
  EXPECT_EQ(boxes[1].Text, "Вы уверены, что необходимо удалить лопасти воздушного винта "
                           "Лопасть АВ-2?");
  EXPECT_EQ(boxes[1].Caption, "Внимание!");
  EXPECT_EQ(count("Select Count(*) From KORLOPAST Where NAZVANIE = 'Лопасть АВ-2'"), 0);
  EXPECT_EQ(count("Select Count(*) From KOR_HVOST_VINT Where TIP_VS = 'Ми-2'"), 1);
}

TEST_F(RotorTest, TheMainRotorBladeQuestionHasItsOwnCaption) {
  auto* form = openAt(kNesVint, "Ка-32А");
  turnTo(form, 1);
  answers = {IDNO};
  click("cmdCancDelLop");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text,
            "Вы уверены в том, что необходимо удалить лопасть\rЛопасть НВ Ка-32 (КМ)?");
  EXPECT_EQ(boxes[0].Caption, "Внимание");
  EXPECT_EQ(count("Select Count(*) From KORLOPAST Where TIP_VS = 'Ка-32А'"), 1);
}

} // namespace
