/*
 * Builds the window definition shared by the tail-rotor and propeller books from a
 * RotorWindowTexts. RotorWindowDef sets the grid columns and two factories. One factory makes a
 * TRotorTypePage for the rotor table; the other makes the blade page through MakeBladePage and
 * blades(). The rotor page's definition (rotorPageDef) ties grid cells and editor fields to
 * positions of the rotor table and lays the editor out as nested splits and groups. TRotorTypePage
 * adds the oil controls to the generic page and reads and writes the oil flag and list itself.
 */
#include "rotorwindow.h"

#include "bladepage.h"

#include "common/func.h"
#include "common/listintext.h"
#include "common/oilseditor.h"

#include "ui/controls/edit.h"
#include "ui/controls/listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace korvel {
namespace {

// Columns of KOR_HVOST_VINT and KOR_VOZD_VINT by position (3, 8 and 9 are
// not the windows' own and are never written).
enum Column {
  kName = 2,
  kNaznChas = 4,
  kNaznLet = 5,
  kMegRemChas = 6,
  kMegRemLet = 7,
  kFirstChas = 10,
  kFirstLet = 11,
  kProdlChas = 12,
  kProdlLet = 13,
  kEtapResurs = 14,
  kEtapSrokMin = 15,
  kEtapSrokMax = 16,
  // kMaslo and kUchetMasla have no FieldDef in rotorFields. Only TRotorTypePage::ShowRecord and
  // WriteRecord read and write them.
  kMaslo = 17,
  kUchetMasla = 18,
};

// Columns of KORLOPAST the grid shows.
enum BladeColumn {
  // Used only for the blade grid's cells in blades(). Positions 5 to 10 of KORLOPAST are not
  // shown.
  kBladeName = 2,
  kBladeNaznChas = 3,
  kBladeNaznLet = 4,
  kBladeFirstChas = 11,
  kBladeFirstLet = 12,
  kBladeMegRemChas = 13,
  kBladeMegRemLet = 14,
};

// The lives group. Every life puts its hours in column 0 and its years in column 1, matching the
// {"часов", "лет"} headers of the LivesBlock in rotorEditor.
constexpr const char* kLives = "grpResursVt";

// Each FieldDef ties a control name to a table position and a group cell. The hours and period
// lambdas put a life's pair on the same kLives row, hours at column 0 and period at column 1. The
// group names must match those in rotorEditor.
std::vector<FieldDef> rotorFields() {
  auto hours = [](const char* name, int position, const char* label, LifeRow row) {
    return IntegerField(name, position, label, kWarnNumberOrEmpty).In(kLives, row, 0);
  };
  auto period = [](const char* name, int position, const char* label, LifeRow row) {
    return YearsMonthsField(name, position, label, kWarnYearsMonthsOrEmpty).In(kLives, row, 1);
  };
  std::vector<FieldDef> f;
  f.push_back(TextField("txtNameVt", kName, "Наименование втулки")
                  .Required()
                  .In("grpNameVt")
                  .Caption("Наименование:"));
  // Written out instead of through hours() because it is Required and warns with kWarnNumber,
  // where hours() gives kWarnNumberOrEmpty.
  f.push_back(IntegerField("txtNaznChasVt", kNaznChas, "Назначенный (часов)", kWarnNumber)
                  .Required()
                  .In(kLives, kAssigned, 0));
  f.push_back(period("txtNaznLetVt", kNaznLet, "Назначенный (лет)", kAssigned));
  f.push_back(hours("txtFirstChasVt", kFirstChas, "До 1-го ремонта (часов)", kFirstOverhaul));
  f.push_back(period("txtFirstLetVt", kFirstLet, "До 1-го ремонта (лет)", kFirstOverhaul));
  f.push_back(hours("txtMegRemChasVt", kMegRemChas, "Межремонтный (часов)", kBetweenOverhauls));
  f.push_back(period("txtMegRemLetVt", kMegRemLet, "Межремонтный (лет)", kBetweenOverhauls));
  // Prolongation limits in grpProdVt: hours on row 0, service life on row 1.
  f.push_back(IntegerField("txtProdlChasVt", kProdlChas, "Продление (Ресурс)", kWarnNumberOrEmpty)
                  .In("grpProdVt", 0)
                  .Caption("Ресурс до:")
                  .Suffix("час."));
  f.push_back(YearsMonthsField("txtProdlLetVt", kProdlLet, "Продление (Срок службы)",
                               kWarnYearsMonthsOrEmpty)
                  .In("grpProdVt", 1)
                  .Caption("Срок службы до:"));
  // In grpEtapVt the hours sit at (0,0), and the min and max periods share row 1 at columns 0 and
  // 1. The "..." suffix of the min therefore stands between the two ends of the range.
  f.push_back(
      IntegerField("txtEtapResursVt", kEtapResurs, "Этапы продления (Ресурс)", kWarnNumberOrEmpty)
          .In("grpEtapVt", 0, 0)
          .Caption("Ресурс:")
          .Suffix("час."));
  f.push_back(YearsMonthsField("txtEtapSrokMinVt", kEtapSrokMin, "Этапы продления (Срок службы)",
                               kWarnYearsMonthsOrEmpty)
                  .In("grpEtapVt", 1, 0)
                  .Caption("Срок службы:")
                  .Suffix("..."));
  f.push_back(YearsMonthsField("txtEtapSrokMaxVt", kEtapSrokMax, "Этапы продления (Срок службы)",
                               kWarnYearsMonthsOrEmpty)
                  .In("grpEtapVt", 1, 1));
  return f;
}

// Three columns side by side: name above lives on the left, prolongation above stages in the
// centre, oils above the button panel on the right. grpMasloVt is filled by
// TRotorTypePage::BuildExtras, not by rotorFields.
PanelDef rotorEditor() {
  return Split(
      "PanEditorVt", Qt::Horizontal,
      {Split("PanLeftVt", Qt::Vertical,
             {Group("PanNameVt", "grpNameVt", "Винт"),
              Client(LivesBlock("PanResursVt", kLives, "Ресурсы", {"часов", "лет"}))}),
       Client(Split("PanCenterVt", Qt::Vertical,
                    {Group("PanProdVt", "grpProdVt", "Возможности продления ресурса"),
                     Client(Group("PanEtapVt", "grpEtapVt", "Этапы продления"))})),
       Split("PanRightVt", Qt::Vertical,
             {Client(Group("PanMasloVt", "grpMasloVt", "Масло")), ButtonPanel("PanEditVt")})});
}

RotorPageDef rotorPageDef(const RotorWindowTexts& t) {
  using cells::At;
  using cells::YearsMonthsAt;
  // The select takes the aircraft type as its one parameter and orders by ID.
  RotorPageDef d;
  d.tabName = "TabVint";
  d.tabCaption = t.rotorTab;
  d.datasetName = "ADODSKorVint";
  d.table = t.table;
  // The table is the window's own name, never a user's text.
  d.selectSql = "SELECT * FROM " + t.table + " WHERE Tip_VS = ? ORDER BY ID;";
  d.generator = t.generator;
  d.typeList = t.listPrefix + "Vt";
  d.barItem = t.caption;
  d.headerText = t.caption;
  // Seven cells, in the same order as the seven columns of RotorWindowDef: the name, then hours
  // and years of the assigned, first-overhaul and between-overhaul lives. Year columns go through
  // YearsMonthsAt.
  d.cells = {At(kName),
             At(kNaznChas),
             YearsMonthsAt(kNaznLet),
             At(kFirstChas),
             YearsMonthsAt(kFirstLet),
             At(kMegRemChas),
             YearsMonthsAt(kMegRemLet)};
  d.fields = rotorFields();
  d.editor = rotorEditor();
  d.buttons = "Vt";
  d.nameField = "txtNameVt";
  return d;
}

// Refreshed, ShowRecord and WriteRecord dereference oils_ without a check, so they must run after
// BuildExtras. ClearEdit and EditStateChanged tolerate a null oils_.
class TRotorTypePage : public TRotorPage {
public:
  TRotorTypePage(TRotorBookForm& form, const RotorWindowTexts& texts)
      : TRotorPage(form, rotorPageDef(texts)), question_(texts.rotorQuestion) {}

protected:
  // Creates the oil editor under root and places its controls in grpMasloVt rows 0 to 4; the type
  // combo and the add button share row 2 at columns 0 and 1. The TextFields get position -1 rather
  // than a table position and serve only to place the controls.
  void BuildExtras(QWidget* root) override {
    oils_ = new TOilsEditor(root, {.hoursLead = " "});
    oils_->chkMaslo()->setText("Учет наработки масла");
    Layout().Place(TextField("chkMaslo", -1, QString()).In("grpMasloVt", 0), oils_->chkMaslo());
    Layout().Place(TextField("lstMaslo", -1, QString()).In("grpMasloVt", 1), oils_->lstMaslo());
    Layout().Place(TextField("cboTipMasla", -1, QString()).In("grpMasloVt", 2).Caption("Тип масла"),
                   oils_->cboTipMasla());
    Layout().Place(TextField("cmdAddMaslo", -1, QString()).In("grpMasloVt", 2, 1),
                   oils_->cmdAddMaslo());
    Layout().Place(
        TextField("txtZamMasloChas", -1, QString()).In("grpMasloVt", 3).Caption("Замена (час.)"),
        oils_->txtZamMasloChas());
    Layout().Place(
        TextField("txtZamMasloMes", -1, QString()).In("grpMasloVt", 4).Caption("Замена (мес.)"),
        oils_->txtZamMasloMes());
  }

  // Refills the oil types from the form's ADOConZim connection.
  void Refreshed() override { oils_->FillTypes(Form().ADOConZim); }

  void ShowRecord() override {
    TRotorPage::ShowRecord();
    TADODataSet& r = Table();
    // A NULL or 0 flag means not tracked, and any other value means tracked. The oil column's text
    // is split into the list shown.
    const bool tracked = !r.Fields(kUchetMasla).IsNull() && r.Fields(kUchetMasla).AsInt64() != 0;
    oils_->Show(tracked, SplitList(r.Fields(kMaslo).AsString()));
  }

  void ClearEdit() override {
    TRotorPage::ClearEdit();
    if (oils_)
      oils_->Clear();
  }

  void EditStateChanged(bool editing) override {
    if (oils_)
      oils_->SetEditing(editing);
  }

  // Positions 3, 8 and 9 are left as they are.
  void WriteRecord(TADODataSet& r, bool adding) override {
    // Base fields first, then the oils. An untracked editor writes an empty list, so the flag
    // becomes 1 only when tracking is on and at least one oil is chosen. For example, tracked with
    // two oils gives flag 1 and their JoinList text; tracked with none gives flag 0 and a NULL
    // list.
    TRotorPage::WriteRecord(r, adding);
    const QStringList oils = oils_->Tracked() ? oils_->Oils() : QStringList();
    r.Fields(kUchetMasla).SetAsInteger(oils.isEmpty() ? 0 : 1);
    r.Fields(kMaslo).SetValue(oils.isEmpty() ? QVariant() : QVariant(JoinList(oils)));
  }

  // The prompt is question_, the current record's name and "?".
  QString DeleteQuestion() override { return question_ + Table().Fields(kName).AsString() + "?"; }

private:
  // The delete prompt's leading text, from RotorWindowTexts::rotorQuestion.
  QString question_;
  TOilsEditor* oils_ = nullptr;
};

// The blade page's data: its rotor kind and blade-count column from the texts, ordered by name
// then ID. Its grid shows the same seven lives as the rotor grid, taken from KORLOPAST positions.
BladeKind blades(const RotorWindowTexts& t) {
  using cells::At;
  using cells::YearsMonthsAt;
  return {.rotorKind = t.rotorKind,
          .countColumn = t.countColumn,
          .orderBy = "NAZVANIE, ID",
          .typeList = t.listPrefix + "Lop",
          .tabCaption = t.bladesTab,
          .barItem = t.bladesItem,
          .headerText = t.bladesHeader,
          .cells = {At(kBladeName), At(kBladeNaznChas), YearsMonthsAt(kBladeNaznLet),
                    At(kBladeFirstChas), YearsMonthsAt(kBladeFirstLet), At(kBladeMegRemChas),
                    YearsMonthsAt(kBladeMegRemLet)},
          .question = t.bladeQuestion,
          .questionCaption = "Внимание!"};
}

} // namespace

TRotorBookForm::Def RotorWindowDef(const RotorWindowTexts& t) {
  TRotorBookForm::Def d;
  d.tag = t.tag;
  d.caption = t.caption;
  d.barHeading = t.caption;
  // Each title's "\r" breaks it onto two lines in the header. The last string is the same title on
  // one line, used in the column menu.
  d.columns = {{"Наименование", 200, {}},
               {"Назначенный\r(часов)", 70, {}, "Назначенный (часов)"},
               {"Назначенный\r(лет)", 70, {}, "Назначенный (лет)"},
               {"До 1-го ремонта\r(часов)", 70, {}, "До 1-го ремонта (часов)"},
               {"До 1-го ремонта\r(лет)", 70, {}, "До 1-го ремонта (лет)"},
               {"Межремонтный\r(часов)", 70, {}, "Межремонтный (часов)"},
               {"Межремонтный\r(лет)", 70, {}, "Межремонтный (лет)"}};
  // Both lambdas capture t by value, so the texts stay alive after RotorWindowDef returns, for
  // each page made later.
  d.rotor = [t](TRotorBookForm& form) { return std::make_unique<TRotorTypePage>(form, t); };
  d.blade = [t](TRotorBookForm& form) { return MakeBladePage(form, blades(t)); };
  return d;
}

} // namespace korvel
