// The history window over what the database recorded: a row's changes
// newest first with their values before and after, narrowed by column and
// period, and a change undone by putting its values back (itself recorded).

#include "support/typebookfixture.h"

#include "errors.h"
#include "history/korhistory.h"
#include "ui/controls/popupmenu.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>

using korvel::TfrmKorHistory;

class HistoryWindowTest : public TypeBookTest {
protected:
  void SetUp() override {
    TypeBookTest::SetUp();
    call("_RefreshWindow"); // the host's application becomes the module's
    engine = count("Select ID From KORDVIG Where NAZVANIE_DVIGATELIA = 'ГТД-350'");
    db().Execute("Update KORDVIG Set MEGREM_CHAS = 1100, MEGREM_LET = '06.00' Where ID = ?",
                 {engine});
    db().Execute("Update KORDVIG Set MEGREM_CHAS = 1200 Where ID = ?", {engine});
  }
  TfrmKorHistory* openHistory(qint64 key) {
    TfrmKorHistory* form = korvel::ShowHistory(app.get(), "KORDVIG", key, "Двигатели");
    QApplication::processEvents();
    return form;
  }
  QStringList rows(int from = 2) {
    TAdvStringGrid* g = grid("GridHistory");
    QStringList lines;
    for (int r = from; r < g->RowCount(); ++r)
      lines << g->Cells(5, r) + ": " + g->Cells(6, r) + " -> " + g->Cells(7, r);
    return lines;
  }
  int engine = 0;
};

TEST_F(HistoryWindowTest, ShowsARowsChangesNewestFirstNarrowedByColumn) {
  TfrmKorHistory* form = openHistory(engine);
  EXPECT_EQ(form->Caption(), "История изменений: Двигатели");
  EXPECT_EQ(rows(), (QStringList{"MEGREM_CHAS: 1100 -> 1200", "MEGREM_CHAS: 1000 -> 1100",
                                 "MEGREM_LET: 05.00 -> 06.00"}));
  EXPECT_EQ(grid("GridHistory")->Cells(2, 2), "SYSDBA");
  EXPECT_EQ(grid("GridHistory")->Cells(3, 2), "Изменение");
  QComboBox* columns = control<QComboBox>("cboColumn");
  columns->setCurrentIndex(columns->findText("MEGREM_LET"));
  emit columns->activated(columns->currentIndex());
  EXPECT_EQ(rows(), QStringList{"MEGREM_LET: 05.00 -> 06.00"});
  // A period that ended before today shows nothing.
  type("txtTo", "010120");
  EXPECT_EQ(rows(), QStringList());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_F(HistoryWindowTest, RestoringAChangePutsItsValuesBackAsANewChange) {
  openHistory(engine);
  // The older change (two columns) is the second and third row.
  grid("GridHistory")->SelectCell(1, 3);
  answers = {IDYES};
  click("cmdRestore");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(count("Select MEGREM_CHAS From KORDVIG Where ID = ?", {engine}), 1000);
  EXPECT_EQ(column("Select MEGREM_LET From KORDVIG Where ID = " + QString::number(engine)),
            QStringList{"05.00"});
  EXPECT_EQ(rows().mid(0, 2),
            (QStringList{"MEGREM_CHAS: 1200 -> 1000", "MEGREM_LET: 06.00 -> 05.00"}));

  // Answering No changes nothing.
  grid("GridHistory")->SelectCell(1, 2);
  answers = {IDNO};
  click("cmdRestore");
  EXPECT_EQ(count("Select MEGREM_CHAS From KORDVIG Where ID = ?", {engine}), 1000);
}

TEST_F(HistoryWindowTest, ADeletedRowComesBackAndAnInsertIsNotUndoneHere) {
  const QStringList before = stored("KORDVIG", engine);
  db().Execute("Delete From KORDVIG Where ID = ?", {engine});
  openHistory(engine);
  grid("GridHistory")->SelectCell(1, 2);
  answers = {IDYES};
  click("cmdRestore");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(stored("KORDVIG", engine), before);

  db().Execute("Insert Into KORDVIG (TIP_VS, NAZVANIE_DVIGATELIA, MEGREM_CHAS) "
               "Values ('Ми-2', 'ГТД-350Б', 900)");
  const int added = lastId("KORDVIG");
  activeForm()->Close();
  processDeletes();
  openHistory(added);
  grid("GridHistory")->SelectCell(1, 2);
  boxes.clear();
  click("cmdRestore");
  EXPECT_EQ(boxTexts(),
            QStringList{"Добавление записи так не отменить: удалите запись в её окне."});
  EXPECT_EQ(count("Select Count(*) From KORDVIG Where ID = ?", {added}), 1);
}

// Every grid's cell menu opens the history of the row; the host's window
// menu (through its export) that of the active book.
TEST_F(HistoryWindowTest, OpenedFromAGridsMenuForTheRowAndFromTheHostForTheBook) {
  auto* form = open("_LoadKorDvigatelFrm", "_frmKorDvigatel");
  choose(form, "Ми-2");
  selectRow(grid("GridDvigatel"), engine);
  TPopupMenu* menu = form->findChild<TPopupMenu*>("PMGridExport");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->FindItem("MnHistory"), nullptr);
  menu->FindItem("MnHistory")->Click();
  QApplication::processEvents();
  ASSERT_EQ(activeForm()->Hint(), "frmKorHistory");
  const QStringList rowLines = rows();
  EXPECT_EQ(rowLines.size(), 3);

  mainForm->MdiArea()->setActiveSubWindow(form->SubWindow());
  QApplication::processEvents();
  call("_ShowHistoryActiveWindow");
  QApplication::processEvents();
  ASSERT_EQ(activeForm()->Hint(), "frmKorHistory");
  EXPECT_EQ(activeForm()->Caption(), "История изменений: " + form->Caption());
  // The whole book: the demo changed nothing else in it, so the same lines.
  EXPECT_EQ(rows(), rowLines);
  EXPECT_EQ(count("Select Count(Distinct KLUCH) From KOR_ISTORIA Where TABLITSA = 'KORDVIG'"), 1);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// A book's history is shown in its newest changes, with a word that older
// ones exist; the period reaches them. Its column filter offers the book's
// columns, also those never changed.
TEST_F(HistoryWindowTest, ABooksLongHistoryShowsItsNewestChangesAndThePeriodTheOlder) {
  const int many = TfrmKorHistory::kMostChanges + 10;
  // Changes made years ago, recorded after the two of today (higher IDs).
  db().Execute(
      QStringLiteral("Execute Block As Declare I Integer = 0; Begin While (I < %1) Do Begin "
                     "Insert Into KOR_ISTORIA (ID, TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, VREMIA, "
                     "ZNACHENIA) Values (Next Value For GEN_KOR_ISTORIA_ID, 'KORDVIG', 1, 'U', "
                     "'SYSDBA', Dateadd(:I Minute To Timestamp '2019-01-01 00:00'), "
                     "'8:REZERV_1-' || Char_Length(:I) || ':' || :I); I = I + 1; End End")
          .arg(many));
  openHistory(-1);
  QStringList lines = rows();
  ASSERT_EQ(lines.size(), TfrmKorHistory::kMostChanges);
  EXPECT_EQ(lines.front(), "REZERV_1:  -> " + QString::number(many - 1));
  EXPECT_EQ(lines.back(), "REZERV_1:  -> 10");
  EXPECT_TRUE(control<QLabel>("lblMore")->isVisibleTo(activeForm()));

  // From today: the two changes of today, and nothing more to say.
  type("txtFrom", QDate::currentDate().toString("ddMMyy"));
  EXPECT_EQ(rows(), (QStringList{"MEGREM_CHAS: 1100 -> 1200", "MEGREM_CHAS: 1000 -> 1100",
                                 "MEGREM_LET: 05.00 -> 06.00"}));
  EXPECT_FALSE(control<QLabel>("lblMore")->isVisibleTo(activeForm()));
  // Up to the oldest minutes: the oldest changes, which did not fit before.
  type("txtFrom", "");
  type("txtTo", "010119");
  lines = rows();
  ASSERT_EQ(lines.size(), 24 * 60);
  EXPECT_EQ(lines.back(), "REZERV_1:  -> 0");

  QComboBox* columns = control<QComboBox>("cboColumn");
  EXPECT_GE(columns->findText("REZERV_5"), 1);
  EXPECT_GE(columns->findText("MEGREM_LET"), 1);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// Restore puts back exactly what was there: NULL and an empty text apart,
// and texts made of the characters the history's stored form uses.
TEST_F(HistoryWindowTest, RestorePutsBackNullEmptyAndAnyTextExactly) {
  const std::vector<std::pair<QVariant, QVariant>> cases{
      {QString(""), QVariant()},
      {QVariant(), QString("")},
      {QString("12:ab-,3:x-"), QString("y")},
      {QString("строка\nвторая"), QVariant()},
      {QString(" "), QString("")},
      {QString("-"), QString("0:")},
  };
  for (const auto& [before, after] : cases) {
    db().Execute("Update KORDVIG Set REZERV_1 = ? Where ID = ?", {before, engine});
    db().Execute("Update KORDVIG Set REZERV_1 = ? Where ID = ?", {after, engine});
    openHistory(engine);
    // The newest change first: before -> after.
    EXPECT_EQ(rows().front(), "REZERV_1: " + before.toString() + " -> " + after.toString());
    grid("GridHistory")->SelectCell(1, 2);
    answers = {IDYES};
    click("cmdRestore");
    ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
    const QStringList now =
        column("Select REZERV_1 From KORDVIG Where ID = " + QString::number(engine));
    EXPECT_EQ(now, QStringList{before.isNull() ? "<NULL>" : before.toString()})
        << before.toString().toStdString();
    activeForm()->Close();
    processDeletes();
  }
}

// The column filter: a value that merely holds a column's name does not
// bring its change in, and a change too long for ZNACHENIA (kept in the
// blob) is found like any other.
TEST_F(HistoryWindowTest, TheColumnFilterFindsExactlyTheChangesOfTheColumn) {
  db().Execute("Update KORDVIG Set REZERV_1 = '11:MEGREM_CHAS4:1000' Where ID = ?", {engine});
  const QString update = "Update KORDVIG Set MEGREM_CHAS = MEGREM_CHAS + 100, REZERV_2 = ?, "
                         "REZERV_3 = ?, REZERV_4 = ?, REZERV_5 = ?, NAZVANIE_DVIGATELIA = ? "
                         "Where ID = ?";
  for (const QChar c : {u'а', u'б'})
    db().Execute(update, {QString(100, c), QString(100, c), QString(100, c), QString(100, c),
                          QString(250, c), engine});
  EXPECT_EQ(count("Select Count(*) From KOR_ISTORIA Where KLUCH = ? And TABLITSA = 'KORDVIG' And "
                  "ZNACHENIA_DLINNYE Is Not Null",
                  {engine}),
            1); // the second: both values of five texts
  openHistory(engine);
  EXPECT_EQ(rows().size(), 16);
  QComboBox* columns = control<QComboBox>("cboColumn");
  for (const auto& [name, expected] : std::vector<std::pair<QString, QStringList>>{
           {"MEGREM_CHAS",
            {"MEGREM_CHAS: 1300 -> 1400", "MEGREM_CHAS: 1200 -> 1300", "MEGREM_CHAS: 1100 -> 1200",
             "MEGREM_CHAS: 1000 -> 1100"}},
           {"REZERV_1", {"REZERV_1:  -> 11:MEGREM_CHAS4:1000"}},
           {"REZERV_4",
            {"REZERV_4: " + QString(100, u'а') + " -> " + QString(100, u'б'),
             "REZERV_4:  -> " + QString(100, u'а')}}}) {
    columns->setCurrentIndex(columns->findText(name));
    ASSERT_GT(columns->currentIndex(), 0) << name.toStdString();
    emit columns->activated(columns->currentIndex());
    EXPECT_EQ(rows(), expected) << name.toStdString();
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

// A text longer than the history keeps was recorded cut short: it is not
// put back so; a value kept whole still is.
TEST_F(HistoryWindowTest, AValueKeptOnlyInPartIsNotPutBack) {
  db().Execute("Create Table KOR_DLINNYI_TEKST (ID Integer Not Null Primary Key, A Varchar(6000), "
               "B Integer)");
  db().Execute("Execute Procedure KOR_ISTORIA_TRIGGERS");
  db().Execute("Insert Into KOR_DLINNYI_TEKST (ID, A, B) Values (3, ?, 1)",
               {QString(4000, u'д') + "конец"});
  db().Execute("Update KOR_DLINNYI_TEKST Set A = 'коротко', B = 2 Where ID = 3");
  korvel::ShowHistory(app.get(), "KOR_DLINNYI_TEKST", 3, "Текст");
  QApplication::processEvents();
  grid("GridHistory")->SelectCell(1, 2);
  answers = {IDYES};
  click("cmdRestore");
  EXPECT_EQ(errors, QStringList{"Значение поля A до изменения сохранено не полностью (первые 4000 "
                                "знаков); вернуть его нельзя."});
  EXPECT_EQ(column("Select A || '|' || B From KOR_DLINNYI_TEKST"), QStringList{"коротко|2"});

  errors.clear();
  db().Execute("Update KOR_DLINNYI_TEKST Set A = 'ещё', B = 3 Where ID = 3");
  activeForm()->Close();
  processDeletes();
  korvel::ShowHistory(app.get(), "KOR_DLINNYI_TEKST", 3, "Текст");
  QApplication::processEvents();
  grid("GridHistory")->SelectCell(1, 2);
  answers = {IDYES};
  click("cmdRestore");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(column("Select A || '|' || B From KOR_DLINNYI_TEKST"), QStringList{"коротко|2"});
}

// A database made before the history, or with its history still kept a row
// per column, opens no history window and says what brings it up to date.
TEST_F(HistoryWindowTest, ADatabaseWithoutThePresentHistoryIsToldWhatToRun) {
  const auto refusal = [this]() -> QString {
    try {
      openHistory(engine);
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  };
  db().Execute("EXECUTE BLOCK AS DECLARE T VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$TRIGGER_NAME) "
               "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'H$' INTO :T DO EXECUTE "
               "STATEMENT 'DROP TRIGGER \"' || T || '\"'; END");
  db().Execute("DROP TABLE KOR_ISTORIA");
  EXPECT_EQ(refusal(), "В этой базе история изменений не ведётся: выполните для неё сценарий "
                       "db/history.sql.");
  db().Execute("CREATE TABLE KOR_ISTORIA (ID BIGINT, TABLITSA VARCHAR(63), KLUCH BIGINT, "
               "POLE VARCHAR(63), STAROE VARCHAR(4000), NOVOE VARCHAR(4000))");
  EXPECT_TRUE(refusal().startsWith("История изменений этой базы хранится в прежнем виде"));
  EXPECT_EQ(activeForm() ? activeForm()->Hint() : QString(), QString());
}
