// The lists of the airframe unit catalogue: the views (every unit, one
// system, the exports), search as you type with the text bound (an
// apostrophe finds its unit), and the printed report: its rows as the grid
// shows them, its pages, and each user's rows kept apart and gone after.

#include "cataloguefixture.h"

#include "platform/export/readers.h"

#include "shell/openfile.h"

#include <QDir>

using korvel::test::inOrder;

namespace {

// The airframe type every test here opens and adds rows to; the same text is written literally
// into the SQL of the first test, so the two must stay equal.
const QString kType = "Ми-8МТВ-1";

// Collects the combo box's item texts in display order, index 0 to count()-1; an empty box gives
// an empty list.
QStringList items(QComboBox* c) {
  QStringList texts;
  for (int i = 0; i < c->count(); ++i)
    texts << c->itemText(i);
  return texts;
}

} // namespace

// The expected systems are read from the database rather than written out, so the check holds
// whatever order the engine's collation gives mixed-case Cyrillic and Latin names.
TEST_F(CatalogueTest, TheViewsAreTheChosenTypesSystemsAndFollowTheType) {
  // Systems in the letters the database orders in its own way, blanks
  // behind one that do not make it another.
  int number = 7000;
  // Each system gets its own ID_NAME from 7000 upward; the entry of only blanks and "Шасси   "
  // with trailing blanks check that blanks neither add a view nor a second copy of a name.
  for (const char* system :
       {"ёмкости", "Ёмкости", "яблоня", "Яблоня", "Zulu", "alpha", "Шасси   ", "Щит №2", "   "})
    db().Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, KOL_VO, NAZVANIE, "
                 "SYSTEMA, ID_NAME) Values (?, 'С-1', 0, 1, 'Проба', ?, ?)",
                 {kType, QString::fromUtf8(system), number++});
  // The form is kept so the type can be switched at the end of the test.
  korvel::TfrmKorAgregat* form = openAt(kType);
  const QStringList views = items(combo("cboReport"));
  EXPECT_EQ(views.first(), "Все агрегаты системы «Планер»");
  // The list is the whole-airframe view first, the systems, then exactly three exports; so the
  // systems are mid(1, size - 4), e.g. 12 items give 8 systems.
  EXPECT_EQ(views.mid(views.size() - 3),
            (QStringList{"Экспорт таблицы в MS Word (.rtf)", "Экспорт таблицы в MS Excel (.xls)",
                         "Экспорт таблицы в Acrobat (.pdf)"}));
  // As the database lists them (the blanks at the end are not part of a
  // name there either).
  QStringList listed =
      column("Select Distinct SYSTEMA From KORAGREGAT Where TIP_VS = "
             "'Ми-8МТВ-1' And PRINADLEGNOST = 0 And SYSTEMA <> '' Order By SYSTEMA");
  // Only trailing blanks are chopped, so the inserted "Шасси   " compares equal to the view's
  // "Шасси".
  for (QString& system : listed)
    while (system.endsWith(' '))
      system.chop(1);
  EXPECT_EQ(views.mid(1, views.size() - 4), listed);
  // Not the engine units' systems.
  EXPECT_FALSE(views.contains("Топливная система двигателя"));

  // Picking a system view filters the grid to that system; two units of this type are expected in
  // it.
  pick("cboReport", "Гидросистема");
  EXPECT_EQ(gridColumn("Система"), QStringList(2, "Гидросистема"));
  // However many rows carry "Шасси", with or without trailing blanks, the name is offered once.
  EXPECT_EQ(views.count("Шасси"), 1);

  // Switching the type rebuilds the list from the new type's systems and puts the selection back
  // on the first view.
  choose(form, "Ан-2");
  const QStringList other = items(combo("cboReport"));
  EXPECT_TRUE(other.contains("Радиооборудование"));
  EXPECT_FALSE(other.contains("Несущая система"));
  EXPECT_EQ(combo("cboReport")->currentIndex(), 0);
}

// The name holds both double and single quotes; picking it must still filter to the single
// inserted unit and put nothing into errors.
TEST_F(CatalogueTest, ASystemNamedWithAnApostropheIsAViewLikeAnyOther) {
  db().Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, KOL_VO, NAZVANIE, "
               "SYSTEMA, ID_NAME) Values (?, 'ЩЭ-1', 0, 1, 'Щиток', ?, 5000)",
               {kType, "Система \"Альфа\" и 'Бета'"});
  openAt(kType);
  pick("cboReport", "Система \"Альфа\" и 'Бета'");
  EXPECT_EQ(gridColumn("Название агрегата"), QStringList{"Щиток"});
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_F(CatalogueTest, SearchAsYouTypeInTheChosenColumnWithAPastedApostrophe) {
  // The doubled quotes in the SQL literals store D'A-7 and Датчик O'Brien.
  db().Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, KOL_VO, NAZVANIE, "
               "SYSTEMA, ID_NAME) Values (?, 'D''A-7', 0, 1, 'Датчик O''Brien', 'Шасси', 5001)",
               {kType});
  openAt(kType);
  pick("cboReport", "Гидросистема");
  // Typing a search puts the view back on index 0 and filters on the chosen search column, here
  // the name; the edit fields follow the one row found.
  type("txtSearch", "гидравл");
  EXPECT_EQ(combo("cboReport")->currentIndex(), 0);
  EXPECT_EQ(gridColumn("Название агрегата"), QStringList{"Насос гидравлический НШ-39М"});
  EXPECT_EQ(edit("txtName")->text(), "Насос гидравлический НШ-39М");

  // Typed quotes are kept out; a pasted one is searched for as it is.
  type("txtSearch", "'\"");
  EXPECT_EQ(edit("txtSearch")->text(), "");
  edit("txtSearch")->setText("O'Brien");
  EXPECT_EQ(gridColumn("Название агрегата"), QStringList{"Датчик O'Brien"});
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

  // Choosing another search column empties the search text, so the next search starts afresh on
  // the drawing number.
  pick("cboSearch", "Чертежный номер");
  EXPECT_EQ(edit("txtSearch")->text(), "");
  edit("txtSearch")->setText("D'A");
  EXPECT_EQ(gridColumn("Чертежный номер"), QStringList{"D'A-7"});

  // Nothing found: the titles only, the editor empty, nothing to change.
  type("txtSearch", "нет такого");
  EXPECT_EQ(units()->RowCount(), 2);
  EXPECT_EQ(edit("txtName")->text(), "");
  // With no current unit, Edit leaves OK disabled, and Cancel must end edit mode without any
  // message box text appearing.
  click("cmdEdit");
  EXPECT_FALSE(button("cmdOK")->isEnabled());
  click("cmdCancDel");
  EXPECT_EQ(boxTexts(), QStringList());
  // The right button of the search box clears the search; the grid then holds every unit of the
  // type, counted with the same PRINADLEGNOST = 0 filter the views use.
  control<TButtonedEdit>("txtSearch")->RightButton()->click();
  EXPECT_EQ(
      gridColumn("Название агрегата").size(),
      rows("Select Count(*) From KORAGREGAT Where TIP_VS = ? And PRINADLEGNOST = 0", {kType}));
}

TEST_F(CatalogueTest, TheExportItemsWriteTheGridAsShownToTheDesktop) {
  QString opened;
  // The open-file hook records the exported path instead of opening it, returning true as if
  // opened; the previous hook is put back straight after the click.
  const auto previous = Shell::SetOpenFileHandler([&](const QString& path) {
    opened = path;
    return true;
  });
  openAt(kType);
  pick("cboReport", "Экспорт таблицы в Acrobat (.pdf)");
  click("cmdPrint");
  Shell::SetOpenFileHandler(previous);
  EXPECT_TRUE(opened.endsWith(".pdf"));
  EXPECT_TRUE(QFileInfo(opened).fileName().contains("Ми-8МТВ-1")) << opened.toStdString();
  // The column title must come before a unit name in the PDF text, so the export carries the
  // grid's titles and then its rows.
  EXPECT_TRUE(inOrder(korvel::test::pdfText(opened), {"Название агрегата", "Автомат перекоса"}));
}

// ---- the printed report ----

class PrintTest : public CatalogueTest {
protected:
  // Every prepared report is exported to a new numbered PDF in the home directory instead of being
  // previewed; pdf stays empty when nothing reaches the preview.
  void SetUp() override {
    CatalogueTest::SetUp();
    previous = TfrxReport::SetPreviewHandler([this](TfrxReport& r) {
      pdf = korvel::test::homeDir() + QString("/printed%1.pdf").arg(++printed);
      r.ExportToPdf(pdf);
    });
  }
  // The handler is restored before the base teardown so this hook does not outlive the fixture.
  void TearDown() override {
    TfrxReport::SetPreviewHandler(previous);
    CatalogueTest::TearDown();
  }
  // Counts REPORT_KORAGREGAT rows as the given connection sees them, so what two connections see
  // can be compared.
  int scratchRows(TADOConnection& conn) {
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.Open("Select Count(*) From REPORT_KORAGREGAT");
    return ds.Fields(0).AsInteger();
  }

  // The handler in place before SetUp, put back in TearDown.
  TfrxReport::PreviewHandler previous;
  QString pdf;
  int printed = 0;
};

// Beyond the printed text, the scratch table, the template's dataset and the settings tmp folder
// must be empty afterwards, so one print leaves nothing for the next.
TEST_F(PrintTest, TheReportPrintsTheGridRowsOfTheViewAndLeavesNoRowsBehind) {
  openAt(kType);
  pick("cboReport", "Гидросистема");
  click("cmdPrint");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  ASSERT_FALSE(pdf.isEmpty());
  const QString text = korvel::test::pdfText(pdf);
  // Expected order: the title with system and type, then each unit's cells as the grid formats
  // them, then the total of 2.
  EXPECT_TRUE(inOrder(text, {"Гидросистема (Ми-8МТВ-1)", "Гидроусилитель КАУ-30Б", "КАУ-30Б",
                             "Гидросистема", "Насос гидравлический НШ-39М", "НШ-39М", "1000",
                             "05г. 00м.", "4000", "15г. 06м.", "Всего агрегатов: 2"}))
      << text.toStdString();
  EXPECT_FALSE(text.contains("Автомат перекоса"));
  // What the template read: the grid's texts, one row per grid row.
  EXPECT_EQ(report.PreparedTitle(), "Корвелные данные агрегатов. Гидросистема (Ми-8МТВ-1)");
  EXPECT_EQ(scratchRows(reportDb()), 0);
  // Active yet empty: the rows are gone but the dataset stays open.
  EXPECT_TRUE(reportData.Active());
  EXPECT_TRUE(reportData.IsEmpty());
  EXPECT_TRUE(QDir(settingsDir + "tmp/").isEmpty());
}

TEST_F(PrintTest, ALongListGoesOnSeveralPages) {
  // Zero-padded numbers 001 to 080 make text order match insertion order, so inOrder can check all
  // 80 names.
  for (int i = 1; i <= 80; ++i)
    db().Execute("Insert Into KORAGREGAT (TIP_VS, CHERT_NOMER, PRINADLEGNOST, KOL_VO, NAZVANIE, "
                 "SYSTEMA, RESURS_NAZN, ID_NAME) Values (?, ?, 0, 1, ?, 'Освещение', ?, ?)",
                 {"Ан-26", QString("ЛС-%1").arg(i, 3, 10, QChar('0')),
                  QString("Лампа сигнальная %1").arg(i, 3, 10, QChar('0')), 100 + i, 6000 + i});
  openAt("Ан-26");
  pick("cboReport", "Освещение");
  click("cmdPrint");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_GE(report.PreparedPageCount(), 2);
  // The PDF must have as many pages as the report prepared, and the second page repeats the column
  // title.
  EXPECT_EQ(korvel::test::pdfPageCount(pdf), report.PreparedPageCount());
  QStringList names;
  for (int i = 1; i <= 80; ++i)
    names << QString("Лампа сигнальная %1").arg(i, 3, 10, QChar('0'));
  EXPECT_TRUE(inOrder(korvel::test::pdfText(pdf), names));
  EXPECT_TRUE(korvel::test::pdfText(pdf, 2, 2).contains("Название агрегата"));
}

// Another user is printing too: their rows are theirs, on their own
// connection; this print neither shows nor removes them.
TEST_F(PrintTest, TwoUsersPrintingAtOnceEachPrintTheirOwnRows) {
  // A second connection to the report database stands for another user; its one row must stay out
  // of this PDF and still be there after the print.
  TADOConnection other;
  other.SetConnectionString("User ID=SYSDBA;Location=" + reportPath);
  other.SetConnected(true);
  other.Execute("Insert Into REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, "
                "ZAGOLOVOK) Values ('Ан-2', 'Планер', 'Чужой агрегат', 'Ч-1!Чужая', 'Чужой')");
  openAt(kType);
  click("cmdPrint");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  const QString text = korvel::test::pdfText(pdf);
  EXPECT_TRUE(text.contains("Автомат перекоса"));
  EXPECT_FALSE(text.contains("Чужой агрегат"));
  EXPECT_EQ(scratchRows(other), 1);
  EXPECT_EQ(scratchRows(reportDb()), 0);
}

// Loaded through its exported loader without the host's report objects, the form must report the
// missing report object on print and produce no PDF.
TEST_F(PrintTest, WithoutTheHostsReportObjectsPrintingSaysSo) {
  reportDb();
  exported<Loader>("_LoadKorAgregatFrm")(app.get(), u"2", nullptr, nullptr);
  QApplication::processEvents();
  choose(pointer<korvel::TfrmKorAgregat>("_frmKorAgregat"), kType);
  click("cmdPrint");
  EXPECT_EQ(errors, QStringList{"Нет объекта отчета."});
  EXPECT_TRUE(pdf.isEmpty());
}
