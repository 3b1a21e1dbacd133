/*
 * Provides the blade page shared by the rotor windows. It builds the page from a BladeKind, binds
 * the KORLOPAST fields by column position and lays them out in a lives block and extension groups.
 * TBladePage adds the aircraft type's blade count, kept in the TIPOVYE_DANNYE_VS column named by
 * the kind. Opened reads that count, showCount shows it in the combo on every display or clear,
 * and WithinSave writes it back with the blade save. WriteRecord always stores the page's rotor
 * kind.
 */
#include "bladepage.h"

#include <QComboBox>

namespace korvel {
namespace {

// Columns of KORLOPAST by position.
enum Column {
  // Fields are read and written by position, so these numbers must follow the column order of
  // KORLOPAST.
  kName = 2,
  kNaznChas = 3,
  kNaznLet = 4,
  kKind = 5,
  kProdlChas = 6,
  kProdlLet = 7,
  kEtapResurs = 8,
  kEtapSrokMin = 9,
  kEtapSrokMax = 10,
  kFirstChas = 11,
  kFirstLet = 12,
  kMegRemChas = 13,
  kMegRemLet = 14,
};

constexpr const char* kLives = "grpResursLop";
constexpr const char* kCount = "cboColVoLop";

// Hours go in column 0 and periods in column 1 of each lives row. Only the assigned hours are
// required; the other lives accept an empty entry.
std::vector<FieldDef> fields() {
  auto hours = [](const char* name, int position, const char* label, LifeRow row) {
    return IntegerField(name, position, label, kWarnNumberOrEmpty).In(kLives, row, 0);
  };
  auto period = [](const char* name, int position, const char* label, LifeRow row) {
    return YearsMonthsField(name, position, label, kWarnYearsMonthsOrEmpty).In(kLives, row, 1);
  };
  std::vector<FieldDef> f;
  f.push_back(TextField("txtNameLop", kName, "Наименование втулки")
                  .Required()
                  .In("grpNameLop")
                  .Caption("Наименование:"));
  f.push_back(IntegerField("txtNaznChasLop", kNaznChas, "Назначенный (часов)", kWarnNumber)
                  .Required()
                  .In(kLives, kAssigned, 0));
  f.push_back(period("txtNaznLetLop", kNaznLet, "Назначенный (лет)", kAssigned));
  f.push_back(hours("txtFirstChasLop", kFirstChas, "До 1-го ремонта (часов)", kFirstOverhaul));
  f.push_back(hours("txtMegRemChasLop", kMegRemChas, "Межремонтный (часов)", kBetweenOverhauls));
  f.push_back(period("txtFirstLetLop", kFirstLet, "До 1-го ремонта (лет)", kFirstOverhaul));
  f.push_back(period("txtMegRemLetLop", kMegRemLet, "Межремонтный (лет)", kBetweenOverhauls));
  f.push_back(IntegerField("txtProdlChasLop", kProdlChas, "Продление (Ресурс)", kWarnNumberOrEmpty)
                  .In("grpProdLop", 0)
                  .Caption("Ресурс до:")
                  .Suffix("час."));
  f.push_back(YearsMonthsField("txtProdlLetLop", kProdlLet, "Продление (Срок службы)",
                               kWarnYearsMonthsOrEmpty)
                  .MonthsLabel("Продление (Срок службы) (лет)")
                  .In("grpProdLop", 1)
                  .Caption("Срок службы до:"));
  // The service-life stage is a range: the minimum at column 0 and the maximum at column 1 of row
  // 1, with "..." placed between them.
  f.push_back(
      IntegerField("txtEtapResursLop", kEtapResurs, "Этапы продления (Ресурс)", kWarnNumberOrEmpty)
          .In("grpEtapLop", 0, 0)
          .Caption("Ресурс:")
          .Suffix("час."));
  f.push_back(YearsMonthsField("txtEtapSrokMinLop", kEtapSrokMin, "Этапы продления (Срок службы)",
                               kWarnYearsMonthsOrEmpty)
                  .In("grpEtapLop", 1, 0)
                  .Caption("Срок службы:")
                  .Suffix("..."));
  f.push_back(YearsMonthsField("txtEtapSrokMaxLop", kEtapSrokMax, "Этапы продления (Срок службы)",
                               kWarnYearsMonthsOrEmpty)
                  .In("grpEtapLop", 1, 1));
  // At position -1 the count is not part of the blade row; showCount and WithinSave handle it.
  f.push_back(ChoiceField(kCount, -1, "количество лопастей", BladeCountItems())
                  .Required(kWarnChoose)
                  .In("grpColVoLop"));
  return f;
}

PanelDef editor() {
  return Split(
      "PanEditorLop", Qt::Horizontal,
      {Split("PanLeftLop", Qt::Vertical,
             {Group("PanNameLop", "grpNameLop", "Лопасть"),
              Client(LivesBlock("PanResursLop", kLives, "Ресурсы", {"часов", "лет"}))}),
       Client(Split("PanRightLop", Qt::Vertical,
                    {Split("PanRightTopLop", Qt::Horizontal,
                           {Group("PanProdLop", "grpProdLop", "Возможности продления ресурса"),
                            Group("PanEtapLop", "grpEtapLop", "Этапы продления"),
                            Client(Group("PanColVoLop", "grpColVoLop", "Количество лопастей"))}),
                     Client(ButtonPanel("PanEditLop"))}))});
}

// orderBy is inserted into the SQL as text, so only the kind's fixed values belong there.
RotorPageDef pageDef(const BladeKind& k) {
  RotorPageDef d;
  d.tabName = "Tablopast";
  d.tabCaption = k.tabCaption;
  d.datasetName = "ADODSKorLop";
  d.table = "KORLOPAST";
  d.selectSql = "Select * From KORLOPAST Where (((TIP_VS)=?) And ((TIP_VINTA)= ?)) Order By " +
                k.orderBy + ";";
  d.selectValues = {k.rotorKind};
  d.generator = "GEN_KORLOPAST_ID";
  d.typeList = k.typeList;
  d.barItem = k.barItem;
  d.headerText = k.headerText;
  d.cells = k.cells;
  d.fields = fields();
  d.editor = editor();
  d.buttons = "Lop";
  d.nameField = "txtNameLop";
  d.pageHeight = k.pageHeight;
  return d;
}

class TBladePage : public TRotorPage {
public:
  // The type-settings dataset belongs to the page and uses the form's connection.
  TBladePage(TRotorBookForm& form, BladeKind kind)
      : TRotorPage(form, pageDef(kind)), kind_(std::move(kind)) {
    ADODSTipDanVS.setObjectName("ADODSTipDanVS");
    ADODSTipDanVS.setParent(this);
    ADODSTipDanVS.SetConnection(&form.ADOConZim);
  }

protected:
  // Only ID and the kind's count column are selected, so Fields(0) is the ID and Fields(1) is the
  // count in WithinSave and showCount.
  void Opened() override {
    ADODSTipDanVS.Close();
    // The count column is the window's own name, never a user's text.
    ADODSTipDanVS.Open("Select ID, " + kind_.countColumn +
                           " From TIPOVYE_DANNYE_VS Where TIP_VS=? Order By ID;",
                       {Form().CurrentTipVS()});
    showCount();
  }

  void ShowRecord() override {
    TRotorPage::ShowRecord();
    showCount();
  }

  void ClearEdit() override {
    TRotorPage::ClearEdit();
    showCount();
  }

  // The rotor kind is written after the base write, so every saved blade keeps the page's kind.
  void WriteRecord(TADODataSet& record, bool adding) override {
    TRotorPage::WriteRecord(record, adding);
    record.Fields(kKind).SetAsString(kind_.rotorKind);
  }

  // The count is the type's, saved with the blade.
  void WithinSave(TADODataSet&, bool) override {
    if (!ADODSTipDanVS.Active() || ADODSTipDanVS.IsEmpty())
      return;
    Form().ADOConZim.Execute("Update TIPOVYE_DANNYE_VS Set " + kind_.countColumn +
                                 " = ? Where ID = ?",
                             {countCombo()->currentIndex() + 1, ADODSTipDanVS.Fields(0).Value()});
  }

  QString DeleteQuestion() override {
    return kind_.question + Table().Fields(kName).AsString() + "?";
  }
  QString DeleteCaption() const override { return kind_.questionCaption; }

private:
  QComboBox* countCombo() { return qobject_cast<QComboBox*>(Fields().Control(kCount)); }

  // A stored 3 selects index 2; a null, a 0 or anything above the item count leaves the combo with
  // no selection.
  void showCount() {
    QComboBox* combo = countCombo();
    if (!combo)
      return;
    int index = -1;
    if (ADODSTipDanVS.Active() && !ADODSTipDanVS.IsEmpty() && !ADODSTipDanVS.Fields(1).IsNull())
      index = ADODSTipDanVS.Fields(1).AsInteger() - 1;
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  }

  BladeKind kind_;
  TADODataSet ADODSTipDanVS;
};

} // namespace

// The first item is a set rather than a blade count and is stored as 1.
QStringList BladeCountItems() {
  return {"1 комплект", "2 лопасти",  "3 лопасти",  "4 лопасти",
          "5 лопастей", "6 лопастей", "7 лопастей", "8 лопастей"};
}

std::unique_ptr<TRotorPage> MakeBladePage(TRotorBookForm& form, BladeKind kind) {
  return std::make_unique<TBladePage>(form, std::move(kind));
}

} // namespace korvel
