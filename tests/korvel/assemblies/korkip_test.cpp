// The KIP programmes: the items kept as a list in one column and the first
// of them in the grid, an item refused twice or with the list's separator,
// the programme numbers of every type offered, delete after its question.

#include "smallbookfixture.h"

#include "common/func.h"

// Fixture for the KIP window: it opens the window with a type chosen, reaches the programme grid
// and reads a stored KIP row by type and reason.
class KipTest : public SmallBookTest {
protected:
  // Opens the KIP window through its loader and chooses the aircraft type, so every later click
  // acts on that type's programmes.
  korvel::TTipVSForm* openKip(const QString& type) {
    korvel::TTipVSForm* form = open("_LoadKorKIPFrm", "_frmKorKIP");
    choose(form, type);
    return form;
  }
  TAdvStringGrid* programmes() const { return grid("GridKorKIP"); }
  // The tests index the returned list by stored position: the key is at 0, the programme number at
  // 2 and the item list at 4.
  QStringList row(const QString& type, const QString& reason) {
    return rowOf("KIP", "TIP_KIP", type, reason);
  }
};

TEST_F(KipTest, ItemsAreKeptInTheirOrderAndTheGridShowsTheFirst) {
  openKip("Ка-32А");
  click("cmdAdd");
  // The number is entered with a blank on each side; position 2 holding "4" shows the blanks are
  // dropped before saving.
  enter("cboNumProgr", " 4 ");
  type("txtPrichina", "Грубая посадка");
  // Each "+txtKIP" entry adds one item. The stored list closes every item with ";", so one item is
  // stored as "Осмотр шасси;" while the grid shows the item without it.
  enter("+txtKIP", "Осмотр шасси");
  click("cmdOK");
  ASSERT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(row("Ка-32А", "Грубая посадка")[2], "4");
  EXPECT_EQ(row("Ка-32А", "Грубая посадка")[4], "Осмотр шасси;");
  EXPECT_EQ(gridColumn("GridKorKIP", "Проверяется при КИП"), QStringList{"Осмотр шасси"});

  click("cmdEdit");
  // The second item, typed with blanks around it, is trimmed and appended after the first. The
  // stored text holds both items, each closed by ";", and the list box keeps them in entry order.
  // The grid still shows only the first item.
  enter("+txtKIP", "  Осмотр лопастей  ");
  click("cmdOK");
  EXPECT_EQ(row("Ка-32А", "Грубая посадка")[4], "Осмотр шасси;Осмотр лопастей;");
  EXPECT_EQ(gridColumn("GridKorKIP", "Проверяется при КИП"), QStringList{"Осмотр шасси"});
  EXPECT_EQ(gridColumn("GridKorKIP", "№ прог. КИП"), QStringList{"4"});
  EXPECT_EQ(listed("lstKIP"), (QStringList{"Осмотр шасси", "Осмотр лопастей"}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_F(KipTest, AnItemTwiceOrWithTheSeparatorIsRefusedAndAnEmptyListIsNotSaved) {
  openKip("Ка-32А");
  click("cmdAdd");
  enter("cboNumProgr", "5");
  type("txtPrichina", "Попадание молнии");
  enter("+txtKIP", "Осмотр");
  // Entering the same item a second time raises one message box and leaves the list unchanged.
  enter("+txtKIP", "Осмотр");
  EXPECT_EQ(boxTexts(), QStringList{"Эта проверка уже есть в списке!"});
  // An item holding ";" would split in two when the stored list is read back, so it is refused
  // with a second box naming the separator; the list still holds the one item.
  enter("+txtKIP", "Осмотр; проверка");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[1].Text.contains("«;»")) << boxes[1].Text.toStdString();
  EXPECT_EQ(listed("lstKIP"), QStringList{"Осмотр"});

  // The entry removed: the list is empty, the programme is not saved.
  boxes.clear();
  // The row is made current and itemClicked is emitted by hand, as a user's click would, before
  // the edit's right button removes the chosen item.
  control<TListBox>("lstKIP")->setCurrentRow(0);
  emit control<TListBox>("lstKIP")->itemClicked(control<TListBox>("lstKIP")->item(0));
  control<TButtonedEdit>("txtKIP")->RightButton()->click();
  EXPECT_EQ(listed("lstKIP"), QStringList());
  // With the list empty, OK shows a single box whose text FunOKText gives for 26, checked word for
  // word on the next line, and nothing is written for the type.
  click("cmdOK");
  EXPECT_EQ(boxTexts(), QStringList{korvel::FunOKText(QString(), 26)});
  EXPECT_EQ(boxTexts()[0], "Добавьте хотя бы один пункт к программае КИП.");
  EXPECT_EQ(count("Select Count(*) From KIP Where TIP_VS = 'Ка-32А'"), 0);
}

TEST_F(KipTest, TheNumbersOfEveryTypeAreOfferedAndDeleteAsksFirst) {
  openKip("Ми-8Т");
  click("cmdAdd");
  // Every entry of the number combo is collected; for Ми-8Т it offers 1, 2 and 3.
  QStringList numbers;
  for (int i = 0; i < control<QComboBox>("cboNumProgr")->count(); ++i)
    numbers << control<QComboBox>("cboNumProgr")->itemText(i);
  EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
  click("cmdCancDel");

  const int id = row("Ми-8Т", "Попадание молнии")[0].toInt();
  // The fixture answers message boxes from this list, so the first question is declined and the
  // row must stay stored.
  answers = {IDNO};
  selectRow(programmes(), id);
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList{"Вы уверены, что необходимо удалить запись для события «2»?"});
  EXPECT_EQ(boxes[0].Flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_FALSE(stored("KIP", id).isEmpty());
  // Answering yes removes the row from the table and from the grid. The key, searched in the
  // grid's last column, is no longer found, and only the other reason remains.
  answers = {IDYES};
  selectRow(programmes(), id);
  click("cmdCancDel");
  EXPECT_TRUE(stored("KIP", id).isEmpty());
  EXPECT_EQ(programmes()->FindInColumn(programmes()->ColCount() - 1, QString::number(id)), -1);
  EXPECT_EQ(gridColumn("GridKorKIP", "Причина КИП"), QStringList{"Грубая посадка"});
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

  // Nothing to delete on a type without programmes.
  boxes.clear();
  // On a type without programmes, delete raises no box at all.
  choose(pointer<korvel::TTipVSForm>("_frmKorKIP"), "Ка-32А");
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList());
}
