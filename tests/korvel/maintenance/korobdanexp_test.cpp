// The operator's general data through its export: one record per operator,
// made by the first save; the recipients of the statistical forms taken as
// a whole from another operator; dates read in one fixed format; a second
// window never makes a second row; a key that is no number opens nothing.

#include "support/typebookfixture.h"

#include "maintenance/korobdanexp.h"

#include <QComboBox>

using korvel::TfrmKorObDanExp;

class KorObDanExpTest : public TypeBookTest {
protected:
  using LoadFn = void (*)(TApplication*, const char16_t*);

  TfrmKorObDanExp* open(const QString& id) {
    exported<LoadFn>("_LoadKorObDanExplFrm")(app.get(),
                                             reinterpret_cast<const char16_t*>(id.utf16()));
    QApplication::processEvents();
    return pointer<TfrmKorObDanExp>("_frmKorObDanExp");
  }
  QComboBox* owners() const { return control<QComboBox>("cboSobstvennik"); }
  QStringList row(const QString& id) {
    const int key = count("Select ID From OBSHIE Where EXPLUATANT = ?", {id});
    return key ? stored("OBSHIE", key) : QStringList();
  }
};

TEST_F(KorObDanExpTest, TheFirstSaveMakesTheRowAndTakesTheRecipientsOfAnotherOperatorWhole) {
  TfrmKorObDanExp* form = open("3");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Hint(), "frmKorObDanExp_3");
  EXPECT_EQ(form->Caption(),
            "Необходимые данные для отчетов эксплуатанта АО «Авиакомпания «Полярные авиалинии»");
  EXPECT_EQ(shown("txtNameExpluatant"), "АО «Авиакомпания «Полярные авиалинии»");
  EXPECT_EQ(shown("txtNameUGA"), "");
  EXPECT_EQ(owners()->count(), count("Select Count(*) From SOBSTVENNIKI"));
  ASSERT_TRUE(row("3").isEmpty());

  click("cmdEdit");
  owners()->setCurrentIndex(2);
  type("txtNameUGA", "Якутское МТУ Росавиации");
  type("txtSvidData", "050321");
  // Of the 37-ГА recipients one is typed: the group is this operator's own.
  type("txtAdres37GA", "677000, г. Якутск, ул. Быковского, 9");
  click("cmdOK");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  ASSERT_EQ(boxTexts(), QStringList());

  const QStringList saved = row("3");
  ASSERT_EQ(saved.size(), 30);
  EXPECT_EQ(saved[1], "Якутское МТУ Росавиации");
  EXPECT_EQ(saved[2], "3");
  EXPECT_EQ(saved[24], "2");
  EXPECT_EQ(saved[28], "05.03.21");
  EXPECT_EQ(saved[29], "<NULL>");
  // 36-ГА: none typed, so all three come from the one operator that has them.
  const QStringList first = row("1");
  EXPECT_EQ(saved[5], first[5]);
  EXPECT_EQ(saved[6], first[6]);
  EXPECT_EQ(saved[16], first[16]);
  // 37-ГА: kept as typed, nothing mixed in from another operator.
  EXPECT_EQ(saved[7], "<NULL>");
  EXPECT_EQ(saved[10], "<NULL>");
  EXPECT_EQ(saved[8], "677000, г. Якутск, ул. Быковского, 9");
  // Shown again as stored.
  EXPECT_EQ(owners()->currentIndex(), 2);
  EXPECT_EQ(shown("txtSvidData"), "05.03.21");
  EXPECT_EQ(shown("txtName36GA"), first[5]);
}

namespace {

struct OperatorDate {
  const char* name;
  const char* field;
  const char* typed;
  const char* warning; // nullptr: saved
  int position;
  const char* stored;
};

void PrintTo(const OperatorDate& c, std::ostream* out) {
  *out << c.name;
}

} // namespace

class ObDanExpDates : public KorObDanExpTest, public ::testing::WithParamInterface<OperatorDate> {};

TEST_P(ObDanExpDates, AreReadAsDayMonthYearWhateverTheLocale) {
  const OperatorDate& c = GetParam();
  open("1");
  const QStringList before = row("1");
  click("cmdEdit");
  type(c.field, QString::fromUtf8(c.typed));
  click("cmdOK");
  if (c.warning) {
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.warning)});
    EXPECT_EQ(row("1"), before);
    EXPECT_TRUE(button("cmdOK")->isEnabled());
    return;
  }
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(row("1")[c.position], QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObDanExpDates,
    ::testing::Values(OperatorDate{"Blank", "txtSvidData", "", nullptr, 28, "<NULL>"},
                      OperatorDate{"Typed", "txtSertifData", "311220", nullptr, 29, "31.12.20"},
                      OperatorDate{"NoThirtyFirstOfFebruary", "txtSvidData", "310221",
                                   "Введите дату в поле «Дата выдачи свидетельства».", 28, nullptr},
                      OperatorDate{"HalfTyped", "txtSertifData", "1203",
                                   "Введите дату в поле «Дата выдачи сертификата по ТО».", 29,
                                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Two windows of one operator: the second save changes the row the first
// made; Cancel shows what is stored.
TEST_F(KorObDanExpTest, ASecondWindowChangesTheSameRowAndCancelShowsTheStoredValues) {
  foregroundTitle = "Zuv";
  TfrmKorObDanExp* first = open("4");
  click("cmdEdit");
  type("txtBaza", "Внуково");
  TfrmKorObDanExp* second = open("4");
  ASSERT_NE(first, second);
  click("cmdEdit");
  type("txtBaza", "Домодедово");
  click("cmdOK");
  mainForm->MdiArea()->setActiveSubWindow(first->SubWindow());
  QApplication::processEvents();
  click("cmdOK");
  ASSERT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(count("Select Count(*) From OBSHIE Where EXPLUATANT = '4'"), 1);
  EXPECT_EQ(row("4")[23], "Внуково");

  click("cmdEdit");
  type("txtBaza", "Шереметьево");
  click("cmdCancel");
  EXPECT_EQ(shown("txtBaza"), "Внуково");
  EXPECT_FALSE(button("cmdOK")->isEnabled());
}

TEST_F(KorObDanExpTest, AKeyThatIsNoNumberOpensNothing) {
  bool failed = false;
  try {
    open("1' Or '1'='1");
  } catch (const std::exception& e) {
    failed = true;
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Неверный код эксплуатанта"));
  }
  processDeletes();
  EXPECT_TRUE(failed);
  EXPECT_EQ(mainForm->MDIChildCount(), 0);
  EXPECT_EQ(pointer<TfrmKorObDanExp>("_frmKorObDanExp"), nullptr);
}
