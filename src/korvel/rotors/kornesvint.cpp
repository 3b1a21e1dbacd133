/*
 * Sets up the main-rotor window with a hub page and a blade page. The hub page binds KOR_VTULKA_NV
 * by column position and adds two oil lists under one tracking checkbox and three extension-mode
 * buttons. Each save fills the fixed columns, gives new hubs an ID_NAME number from TIdName and
 * retries when that number was taken. Hubs flagged for all types are copied into the other types
 * within the save. After a save the lives can be pushed into the installed hubs in VTULKA_NV. The
 * blade page comes from MakeBladePage with the main-rotor kind.
 */
#include "kornesvint.h"

#include "bladepage.h"

#include "common/entrycopies.h"
#include "common/func.h"
#include "common/idname.h"
#include "common/listintext.h"
#include "common/livespush.h"
#include "common/oilseditor.h"

#include "common/moduleapplication.h"
#include "errors.h"
#include "ui/application.h"
#include "ui/buttongroup.h"
#include "ui/exceptionguard.h"
#include "ui/messagebox.h"

#include "ui/controls/edit.h"
#include "ui/controls/listbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace korvel {
namespace {

// Columns of KOR_VTULKA_NV by position.
enum Column {
  // Positions in KOR_VTULKA_NV; both the fields and HubLivesPush rely on them.
  kTipVS = 1,
  kChertNomer = 2,
  kPrinadlegnost = 3,
  kPole04 = 4,
  kUchetMasla = 5,
  kPole06 = 6,
  kFirstChas = 7,
  kFirstLet = 8,
  kMegRemChas = 9,
  kMegRemLet = 10,
  kNaznChas = 11,
  kNaznLet = 12,
  kPole13 = 13,
  kName = 14,
  kPole15 = 15,
  kPole16 = 16,
  kPole17 = 17,
  kVidProdl = 18,
  kIndUchet = 19,
  kIdName = 20,
  kProdlMegChas = 21,
  kProdlMegLet = 22,
  kEtapMegResurs = 23,
  kEtapMegSrokMin = 24,
  kEtapMegSrokMax = 25,
  kProdlNazChas = 26,
  kProdlNazLet = 27,
  kEtapNazResurs = 28,
  kEtapNazSrokMin = 29,
  kEtapNazSrokMax = 30,
  kNaVseTipy = 31,
  kMasloOSh = 32,
  kMasloGVSh = 33,
};

// Positions of the installed hubs (VTULKA_NV) the push writes.
enum InstalledColumn {
  // Positions in VTULKA_NV, not in the hub type table; the first and last pairs are far apart.
  kHubNaznChas = 12,
  kHubNaznLet = 13,
  kHubMegRemChas = 14,
  kHubMegRemLet = 15,
  kHubFirstChas = 48,
  kHubFirstLet = 49,
};

constexpr const char* kLives = "grpResursVt";
constexpr const char* kProdMeg = "grpProdMegVt";
constexpr const char* kProdNazn = "grpProdNaznVt";

// All three lives' hours are required, while their year periods are not.
std::vector<FieldDef> hubFields() {
  auto hours = [](const char* name, int position, const char* label, LifeRow row) {
    return IntegerField(name, position, label, kWarnNumber).Required().In(kLives, row, 0);
  };
  auto period = [](const char* name, int position, const char* label, LifeRow row) {
    return YearsMonthsField(name, position, label, kWarnYearsMonths).In(kLives, row, 1);
  };
  auto number = [](const char* name, int position, const char* label, const char* panel, int row,
                   const char* caption) {
    return IntegerField(name, position, label, kWarnNumber)
        .In(panel, row)
        .Caption(caption)
        .Suffix("час.");
  };
  // Bounds of a service-life stage, minimum and maximum, placed side by side in row 3 of the given
  // group.
  auto bound = [](const char* name, int position, const char* label, const char* panel, int col) {
    return YearsMonthsField(name, position, label, kWarnYearsMonths).In(panel, 3, col);
  };
  std::vector<FieldDef> f;
  f.push_back(TextField("txtNameVt", kName, "Название агрегата")
                  .Required()
                  .In("grpNameVt", 0)
                  .Caption("Наименование:"));
  f.push_back(TextField("txtChertNomVt", kChertNomer, "Чертежный номер")
                  .Required()
                  .In("grpNameVt", 1)
                  .Caption("Чертежный номер:"));
  // The captions' line break was lost in the original texts ("r(часов)").
  f.push_back(hours("txtFirstChasVt", kFirstChas, "До 1-го ремонта\r(часов)", kFirstOverhaul));
  f.push_back(period("txtFirstLetVt", kFirstLet, "До 1-го ремонта\r(лет)", kFirstOverhaul));
  f.push_back(hours("txtMegRemChasVt", kMegRemChas, "Межремонтный\r(часов)", kBetweenOverhauls));
  f.push_back(period("txtMegRemLetVt", kMegRemLet, "Межремонтный\r(лет)", kBetweenOverhauls));
  f.push_back(hours("txtNaznChasVt", kNaznChas, "Назначенный\r(часов)", kAssigned));
  f.push_back(period("txtNaznLetVt", kNaznLet, "Назначенный\r(лет)", kAssigned));
  f.push_back(number("txtProdlMegChasVt", kProdlMegChas, "Продление - Межремонтный\r(часов)",
                     kProdMeg, 0, "Ресурс до:"));
  f.push_back(YearsMonthsField("txtProdlMegLetVt", kProdlMegLet, "Продление - Межремонтный\r(лет)",
                               kWarnYearsMonths)
                  .MonthsLabel("Продление - Межремонтный до\r(лет)")
                  .In(kProdMeg, 1)
                  .Caption("Срок службы до:"));
  f.push_back(number("txtEtapMegResursVt", kEtapMegResurs,
                     "Этапы продления (Межремонтный - ресурс)", kProdMeg, 2, "Этап (ресурс):"));
  f.push_back(bound("txtEtapMegSrokMinVt", kEtapMegSrokMin,
                    "Этапы продления (Межремонтный - срок службы)", kProdMeg, 0)
                  .Caption("Этап (срок):")
                  .Suffix("..."));
  f.push_back(bound("txtEtapMegSrokMaxVt", kEtapMegSrokMax,
                    "Этапы продления (Межремонтный - срок службы)", kProdMeg, 1));
  // Typed as digits only; checked so that a number too large for the
  // column is refused with a warning instead of failing the save.
  f.push_back(number("txtProdlNazChasVt", kProdlNazChas, "Продление - Назначенный\r(часов)",
                     kProdNazn, 0, "Ресурс до:"));
  f.push_back(YearsMonthsField("txtProdlNazLetVt", kProdlNazLet, "Продление - Назначенный\r(лет)",
                               kWarnYearsMonths)
                  .MonthsLabel("Продление - Назначенный до\r(лет)")
                  .In(kProdNazn, 1)
                  .Caption("Срок службы до:"));
  f.push_back(number("txtEtapNazResursVt", kEtapNazResurs, "Этапы продления (Назначенный - ресурс)",
                     kProdNazn, 2, "Этап (ресурс):"));
  f.push_back(bound("txtEtapNazSrokMinVt", kEtapNazSrokMin,
                    "Этапы продления (Назначенный - срок службы)", kProdNazn, 0)
                  .Caption("Этап (срок):")
                  .Suffix("..."));
  f.push_back(bound("txtEtapNazSrokMaxVt", kEtapNazSrokMax,
                    "Этапы продления (Назначенный - срок службы)", kProdNazn, 1));
  f.push_back(FlagField("chkIndUchetVt", kIndUchet, "Индивидуальный учет ресурсов агрегата")
                  .In("grpOsobyeVt", 0));
  f.push_back(
      FlagField("chkAllVt", kNaVseTipy, "Устанавливается на все типы ВС").In("grpOsobyeVt", 1));
  // At position -1 this box is not stored; Saved reads it to offer the push and then clears it.
  f.push_back(FlagField("chkResUpVt", -1, "Обновить ресурсы у всех агрегатов этого типа")
                  .In("grpOsobyeVt", 2));
  return f;
}

PanelDef hubEditor() {
  return Split(
      "PanEditorVt", Qt::Horizontal,
      {Split("PanLeftVt", Qt::Vertical,
             {Group("PanLeftTopVt", "grpNameVt", "Втулка"),
              Client(LivesBlock("PanResursVt", kLives, "Ресурсы", {"часов", "лет"})),
              Group("PanOsobyeVt", "grpOsobyeVt", "Особые отметки")}),
       Client(Split(
           "PanCenterVt", Qt::Vertical,
           {Group("PanProdMRVt", kProdMeg, "Возможности продления межремонтного ресурса"),
            Client(Group("PanProdNaznVt", kProdNazn, "Возможности продления назначенного ресурса")),
            Group("PanTipProdlVt", "grpTipProdlVt", "Вид продления")})),
       Split("PanRightVt", Qt::Vertical,
             {Group("PanMasloVt", "grpMasloVt", "Масло"),
              Client(Group("PanMasloOShVt", "grpMasloOShVt", "ОШ")),
              Group("PanMasloGVShVt", "grpMasloGVShVt", "ГШ и ВШ"), ButtonPanel("PanEditVt")})});
}

// The eight cells follow the eight grid columns set in definition().
RotorPageDef hubPageDef() {
  using cells::At;
  using cells::YearsMonthsAt;
  RotorPageDef d;
  d.tabName = "TabVtulka";
  d.tabCaption = "Втулка несущего винта";
  d.datasetName = "ADODSKorVtulka";
  d.table = "KOR_VTULKA_NV";
  d.selectSql = "Select * From KOR_VTULKA_NV Where ((TIP_VS)=?) Order By ID;";
  d.generator = "GEN_KOR_VTULKA_NV_ID";
  d.typeList = "frmKorNesVintVt";
  d.barItem = "Корвел втулок НВ";
  d.headerText = "Корвелные данные втулок несущего винта";
  d.cells = {At(kName),       At(kChertNomer),           At(kFirstChas), YearsMonthsAt(kFirstLet),
             At(kMegRemChas), YearsMonthsAt(kMegRemLet), At(kNaznChas),  YearsMonthsAt(kNaznLet)};
  d.fields = hubFields();
  d.editor = hubEditor();
  d.buttons = "Vt";
  d.nameField = "txtNameVt";
  d.pageHeight = 284;
  return d;
}

// One oil list of the hub: its controls' names.
OilsEditorNames oilNames(const char* list, const char* type, const char* hours, const char* months,
                         const char* button) {
  // The check name is empty because both editors share chkMasloVt, passed to them separately.
  return {.check = "",
          .list = list,
          .type = type,
          .hours = hours,
          .months = months,
          .button = button,
          .hoursLead = " "};
}

class THubPage : public TRotorPage {
public:
  // numbers_ gets the name of the unique constraint on ID_NAME, presumably so that IsTaken can
  // tell a duplicate number from other errors. copies_ uses the drawing number, name and ownership
  // columns to match hubs in other types.
  explicit THubPage(TRotorBookForm& form)
      : TRotorPage(form, hubPageDef()),
        numbers_(form.ADOConZim, "KOR_VTULKA_NV", "UQ_KOR_VTULKA_NV_ID_NAME"),
        copies_(form.ADOConZim, {.table = "KOR_VTULKA_NV",
                                 .typePosition = kTipVS,
                                 .idNamePosition = kIdName,
                                 .sameColumns = {"CHERT_NOMER", "NAZVANIE", "PRINADLEGNOST"}}),
        push_(form.ADOConZim, HubLivesPush()) {}

protected:
  // The oil type lists are reloaded from the database on each refresh.
  void Refreshed() override {
    oilsOSh_->FillTypes(Form().ADOConZim);
    oilsGVSh_->FillTypes(Form().ADOConZim);
  }

  void BuildExtras(QWidget* root) override {
    chkMasloVt = new QCheckBox("Учет наработки масла", root);
    chkMasloVt->setObjectName("chkMasloVt");
    Layout().Place(TextField("chkMasloVt", -1, QString()).In("grpMasloVt", 0), chkMasloVt);
    oilsOSh_ = new TOilsEditor(root,
                               oilNames("lstMasloOShVt", "cboTipMaslaOShVt", "txtZamMasloChasOShVt",
                                        "txtZamMasloMesOShVt", "cmdAddMasloOShVt"),
                               chkMasloVt);
    oilsGVSh_ =
        new TOilsEditor(root,
                        oilNames("lstMasloGVShVt", "cboTipMaslaGVShVt", "txtZamMasloChasGVShVt",
                                 "txtZamMasloMesGVShVt", "cmdAddMasloGVShVt"),
                        chkMasloVt);
    placeOils(*oilsOSh_, "grpMasloOShVt");
    placeOils(*oilsGVSh_, "grpMasloGVShVt");
    // One checkbox turns oil tracking on or off for both hub oil lists.
    connectGuarded(chkMasloVt, &QCheckBox::clicked, this, [this] {
      oilsOSh_->chkMasloClick();
      oilsGVSh_->chkMasloClick();
    });

    // Button ids 0, 1 and 2 follow the order below and are the values stored in kVidProdl.
    modes_ = new QButtonGroup(this);
    const std::pair<const char*, const char*> modes[] = {
        {"rbPlanerVt", "Продление ресурсов в составе планера"},
        {"rbIndividVt", "Только индивидуальное продление ресурсов"},
        {"rbNetVt", "Продление ресурсов невозможно"}};
    int row = 0;
    for (const auto& [name, caption] : modes) {
      auto* radio = new QRadioButton(QString::fromUtf8(caption), root);
      radio->setObjectName(QLatin1String(name));
      modes_->addButton(radio, row);
      Layout().Place(TextField(name, -1, QString()).In("grpTipProdlVt", row++), radio);
    }
  }

  void ShowRecord() override {
    TRotorPage::ShowRecord();
    TADODataSet& r = Table();
    // Oil tracking counts as on only when the column is non-null and non-zero.
    const bool tracked = !r.Fields(kUchetMasla).IsNull() && r.Fields(kUchetMasla).AsInt64() != 0;
    oilsOSh_->Show(tracked, SplitList(r.Fields(kMasloOSh).AsString()));
    oilsGVSh_->Show(tracked, SplitList(r.Fields(kMasloGVSh).AsString()));
    // A null or out-of-range stored mode shows as 2, the last button.
    const qint64 mode = r.Fields(kVidProdl).IsNull() ? 2 : r.Fields(kVidProdl).AsInt64();
    CheckButton(*modes_, mode >= 0 && mode <= 2 ? int(mode) : 2);
  }

  void ClearEdit() override {
    TRotorPage::ClearEdit();
    if (!oilsOSh_)
      return; // still being built
    oilsOSh_->Clear();
    oilsGVSh_->Clear();
    // -1 leaves no mode button checked.
    CheckButton(*modes_, -1);
  }

  void EditStateChanged(bool editing) override {
    if (!oilsOSh_)
      return;
    oilsOSh_->SetEditing(editing);
    oilsGVSh_->SetEditing(editing);
  }

  // Each save attempt starts without a reserved number, so a retry takes a fresh one.
  void BeforeWrite() override { numbers_.Forget(); }

  void WriteRecord(TADODataSet& r, bool adding) override {
    TRotorPage::WriteRecord(r, adding);
    // These positions get the same fixed values on every save, whatever was stored before.
    r.Fields(kPrinadlegnost).SetAsInteger(0);
    r.Fields(kPole04).SetAsInteger(0);
    r.Fields(kPole06).SetAsInteger(1);
    r.Fields(kPole13).Clear();
    r.Fields(kPole15).Clear();
    r.Fields(kPole16).SetAsInteger(0);
    r.Fields(kPole17).Clear();
    const int mode = modes_->checkedId();
    // With no button checked, 2 is saved, matching what ShowRecord shows for a null mode.
    r.Fields(kVidProdl).SetAsInteger(mode >= 0 ? mode : 2);
    // Only a new hub gets a number; an edit keeps its own.
    if (adding)
      r.Fields(kIdName).SetAsInteger(numbers_.Next());
    const bool on = chkMasloVt->isChecked();
    const QStringList osh = on ? oilsOSh_->Oils() : QStringList();
    const QStringList gvsh = on ? oilsGVSh_->Oils() : QStringList();
    // With tracking off both lists are saved as null, and tracking is stored as on only when at
    // least one list has oils.
    r.Fields(kUchetMasla).SetAsInteger(osh.isEmpty() && gvsh.isEmpty() ? 0 : 1);
    r.Fields(kMasloOSh).SetValue(osh.isEmpty() ? QVariant() : QVariant(JoinList(osh)));
    r.Fields(kMasloGVSh).SetValue(gvsh.isEmpty() ? QVariant() : QVariant(JoinList(gvsh)));
  }

  // The copies go with the hub type, all or nothing.
  void WithinSave(TADODataSet& record, bool) override {
    if (record.Fields(kNaVseTipy).IsNull() || record.Fields(kNaVseTipy).AsInt64() == 0)
      return;
    // The copies go to the other types that copies_ considers visible and use the same numbers_,
    // so a taken number fails the whole save.
    copies_.CopyInto(record, copies_.OtherVisibleTypes(Form().CurrentTipVS()), numbers_);
  }

  void SaveUndone() override { numbers_.Forget(); }
  // A save is retried only when the error shows that the ID_NAME number was already taken.
  bool RetrySave(const Exception& error) override { return numbers_.IsTaken(error); }

  void Saved() override {
    numbers_.Forget();
    auto* resUp = qobject_cast<QCheckBox*>(Fields().Control("chkResUpVt"));
    if (!resUp || !resUp->isChecked())
      return;
    // The box is cleared after the offer whatever the outcome, so the next save does not offer
    // again unless it is ticked anew.
    offerPush();
    resUp->setChecked(false);
  }

  // The hub type holding the largest number is never deleted.
  bool ConfirmDelete() override {
    // The largest ID_NAME number is compared against the selected hub's own number.
    if (numbers_.IsLargest(Table().Fields(kIdName).Value())) {
      Application()->MessageBox("Этот агрегат удалить нельзя.", "Внимание!", MB_ICONINFORMATION);
      return false;
    }
    return TRotorPage::ConfirmDelete();
  }

  QString DeleteQuestion() override {
    return "Вы уверены, что необходимо удалить\r" + Table().Fields(kName).AsString() + " " +
           Table().Fields(kChertNomer).AsString() + "?";
  }

private:
  // List at row 0, type at row 1 with the add button beside it, hours at row 2 and months at row
  // 3.
  void placeOils(TOilsEditor& oils, const char* group) {
    Layout().Place(TextField("", -1, QString()).In(group, 0), oils.lstMaslo());
    Layout().Place(TextField("", -1, QString()).In(group, 1).Caption("Тип масла"),
                   oils.cboTipMasla());
    Layout().Place(TextField("", -1, QString()).In(group, 1, 1), oils.cmdAddMaslo());
    Layout().Place(TextField("", -1, QString()).In(group, 2).Caption("Замена (час.)"),
                   oils.txtZamMasloChas());
    Layout().Place(TextField("", -1, QString()).In(group, 3).Caption("Замена (мес.)"),
                   oils.txtZamMasloMes());
  }

  // The push of the saved hub type's lives into the installed hubs of its
  // own number: the hubs it will change are named in the question.
  void offerPush() {
    TADODataSet& r = Table();
    // The question names the hub type by name and drawing number; "Выполнено." is shown only when
    // the push was actually made.
    if (OfferPush(*Application(), push_, r, r.Fields(kTipVS).AsString(), r.Fields(kIdName).Value(),
                  r.Fields(kName).AsString() + " " + r.Fields(kChertNomer).AsString(),
                  "Запись сохранена.") != PushOutcome::Pushed)
      return;
    Application()->MessageBox("Выполнено.", "Внимание!", MB_ICONINFORMATION);
  }

  TIdName numbers_;
  TEntryCopies copies_;
  TLivesPush push_;
  QCheckBox* chkMasloVt = nullptr;
  TOilsEditor* oilsOSh_ = nullptr;
  TOilsEditor* oilsGVSh_ = nullptr;
  QButtonGroup* modes_ = nullptr;
};

// These positions match the KORLOPAST columns the blade page binds; the first cell shows the same
// fixed text on every row.
BladeKind mainRotorBlades() {
  using cells::At;
  using cells::YearsMonthsAt;
  // Positions in KORLOPAST.
  enum { kBlade = 2, kBladeNaznChas = 3, kBladeNaznLet = 4 };
  enum { kBladeFirstChas = 11, kBladeFirstLet = 12, kBladeMegRemChas = 13, kBladeMegRemLet = 14 };
  return {.rotorKind = "Несущий",
          .countColumn = "KOL_VO_LOPAST_NES",
          .orderBy = "NAZVANIE",
          .typeList = "frmKorNesVintLop",
          .tabCaption = "Лопасти несущего винта",
          .barItem = "Лопасти НВ",
          .headerText = "Корвелные данные лопастей несущих винтов",
          .cells = {[](TADODataSet&) { return QStringLiteral("Лопасть НВ"); }, At(kBlade),
                    At(kBladeFirstChas), YearsMonthsAt(kBladeFirstLet), At(kBladeMegRemChas),
                    YearsMonthsAt(kBladeMegRemLet), At(kBladeNaznChas),
                    YearsMonthsAt(kBladeNaznLet)},
          .question = "Вы уверены в том, что необходимо удалить лопасть\r",
          .questionCaption = "Внимание",
          .pageHeight = 166};
}

// Eight grid columns, matching the eight cells of hubPageDef.
TRotorBookForm::Def definition() {
  TRotorBookForm::Def d;
  d.tag = "frmKorNesVint";
  d.caption = "Корвел несущих винтов";
  d.barHeading = "Корвел несущих винтов";
  d.columns = {{"Название агрегата", 160, {}},
               {"Чертежный номер", 160, {}},
               {"До 1-го\r(часов)", 60, {}, "До 1-го час/пос"},
               {"До 1-го\r(лет)", 60, {}, "До 1-го лет"},
               {"Межрем.\r(часов)", 60, {}, "Межрем. час/пос"},
               {"Межрем.\r(лет)", 60, {}, "Межрем. лет"},
               {"Назнач.\r(часов)", 60, {}, "Назнач. час/пос"},
               {"Назнач.\r(лет)", 60, {}, "Назнач. лет"}};
  // Each window gets its own pages, both bound to the form passed in.
  d.rotor = [](TRotorBookForm& form) { return std::make_unique<THubPage>(form); };
  d.blade = [](TRotorBookForm& form) { return MakeBladePage(form, mainRotorBlades()); };
  return d;
}

} // namespace

// Each pair copies a hub type position into an installed hub position: VTULKA_NV position 12 gets
// KOR_VTULKA_NV position 11. The installed hubs are listed by board number, then serial number,
// then ID, with each part's label before it.
LivesPushDef HubLivesPush() {
  return {.table = "VTULKA_NV",
          .lives = {{kHubNaznChas, kNaznChas},
                    {kHubNaznLet, kNaznLet},
                    {kHubMegRemChas, kMegRemChas},
                    {kHubMegRemLet, kMegRemLet},
                    {kHubFirstChas, kFirstChas},
                    {kHubFirstLet, kFirstLet}},
          .describe = {{"BORT_NOMER", "борт "}, {"ZAV_NOMER", "зав. № "}},
          .order = "BORT_NOMER, ZAV_NOMER, ID"};
}

// All the window's behaviour comes from the definition; the class adds no state.
TfrmKorNesVint::TfrmKorNesVint(TApplication* application)
    : TRotorBookForm(application, definition()) {}

TfrmKorNesVint::~TfrmKorNesVint() = default;

} // namespace korvel
