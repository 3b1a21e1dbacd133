#pragma once
// Works in a unit catalogue (the airframe's, the engines' or the APU's) as
// a user of a host does: the window opened through its export with an
// access code and the host's report objects (a report dataset on the report
// database), a type picked, fields typed, places and oils added with their
// buttons, boxes answered.

#include "support/typebookfixture.h"

#include "common/oilseditor.h"
#include "units/koragrdvig.h"
#include "units/koragregat.h"
#include "units/koragrvsu.h"

#include "report/frxreport.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

class CatalogueTest : public TypeBookTest {
public:
  // The steps are public: tables of cases call them.
  using TypeBookTest::box;
  using TypeBookTest::button;
  using TypeBookTest::click;
  using TypeBookTest::combo;
  using TypeBookTest::edit;
  using TypeBookTest::pick;
  using TypeBookTest::type;
  using Loader = void (*)(TApplication*, const char16_t*, TfrxReport*, TADODataSet*);

  // The host's report objects: a dataset on the report database.
  TADOConnection& reportDb() {
    if (!reportConnection) {
      reportConnection = std::make_unique<TADOConnection>();
      reportConnection->SetConnectionString("User ID=SYSDBA;Location=" + reportPath);
      reportConnection->SetConnected(true);
      reportData.SetConnection(reportConnection.get());
      report.SetDataSet(&reportData);
    }
    return *reportConnection;
  }

  korvel::TfrmKorAgregat* openCatalogue(const char16_t* access = u"2") {
    return openBook<korvel::TfrmKorAgregat>("_LoadKorAgregatFrm", "_frmKorAgregat", access);
  }
  template <class Form>
  Form* openBook(const char* loader, const char* pointerName, const char16_t* access = u"2") {
    reportDb();
    exported<Loader>(loader)(app.get(), access, &report, &reportData);
    QApplication::processEvents();
    return pointer<Form>(pointerName);
  }
  korvel::TfrmKorAgrDvig* openEnginesAt(const QString& type) {
    auto* form = openBook<korvel::TfrmKorAgrDvig>("_LoadKorAgrDvigFrm", "_frmKorAgrDvig");
    choose(form, type);
    return form;
  }
  korvel::TfrmKorAgrVSU* openApuAt(const QString& type) {
    auto* form = openBook<korvel::TfrmKorAgrVSU>("_LoadKorAgrVSUFrm", "_frmKorAgrVSU");
    choose(form, type);
    return form;
  }
  korvel::TfrmKorAgregat* openAt(const QString& type, const char16_t* access = u"2") {
    korvel::TfrmKorAgregat* form = openCatalogue(access);
    choose(form, type);
    return form;
  }

  TAdvStringGrid* units() const { return grid("GridKorAgregat"); }

  void tick(const char* name, bool on) {
    QCheckBox* b = box(name);
    ASSERT_NE(b, nullptr) << name;
    if (b->isChecked() != on)
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    ASSERT_EQ(b->isChecked(), on) << name;
  }
  void typeSystem(const QString& text) {
    QComboBox* c = combo("cboSystem");
    c->setEditText(QString());
    c->lineEdit()->setFocus();
    korvel::test::typeText(c->lineEdit(), text);
  }

  // A place typed into txtMesto and added with its right button.
  void addPlace(const QString& place) {
    type("txtMesto", place);
    control<TButtonedEdit>("txtMesto")->RightButton()->click();
  }
  QStringList places() const { return control<TListBox>("lstMesto")->Items(); }
  void addOil(const QString& oil, const QString& hours = {}, const QString& months = {}) {
    pick("cboTipMasla", oil);
    type("txtZamMasloChas", hours);
    type("txtZamMasloMes", months);
    click("cmdAddMaslo");
  }
  QStringList oils() const { return control<TListBox>("lstMaslo")->Items(); }

  // Add, then a unit that passes every check: a name, a drawing number, the
  // equipment, one piece counted in hours.
  void startMinimal(const QString& name = "Датчик давления ДД-10",
                    const QString& drawing = "ДД-10-001") {
    click("cmdAdd");
    type("txtName", name);
    type("txtChertNom", drawing);
    typeSystem("Гидросистема");
    pick("cboTipOborud", "АиРЭО");
    type("txtMaxCol", "1");
    pick("cboChasPosCaledar", "Часы");
  }

  int rows(const QString& sql, const QVariantList& values = {}) { return count(sql, values); }
  // Every column of the entry of a type with this drawing number.
  QStringList entry(const QString& type, const QString& drawing) {
    const int id = rows("Select Max(ID) From KORAGREGAT Where TIP_VS = ? And CHERT_NOMER = ?",
                        {type, drawing});
    return stored("KORAGREGAT", id);
  }
  int idOf(const QString& type, const QString& drawing) {
    return rows("Select Max(ID) From KORAGREGAT Where TIP_VS = ? And CHERT_NOMER = ? And "
                "PRINADLEGNOST = 0",
                {type, drawing});
  }

  // The cell texts of a grid column by its title, top to bottom.
  QStringList gridColumn(const QString& title) const {
    TAdvStringGrid* g = units();
    int col = -1;
    for (int c = 1; c < g->ColCount(); ++c)
      if (g->Cells(c, 0) == title)
        col = c;
    QStringList texts;
    if (col < 0)
      return texts;
    for (int r = 2; r < g->RowCount(); ++r)
      texts << g->Cells(col, r);
    return texts;
  }

  std::unique_ptr<TADOConnection> reportConnection;
  TADODataSet reportData;
  TfrxReport report;
};
