/*
 * Adds an hours combo to the generic dictionary editor over KORVEL_SOBITIA. Each override first
 * calls TDictionaryForm and then handles the combo, which is not a defined field. The combo is
 * enabled only for the third periodicity. It is shown from column 4, checked before a save, and
 * written back as the bare number of hours.
 */
#include "korplanrabot.h"

#include "ui/exceptionguard.h"

#include <QComboBox>

namespace korvel {
namespace {

// Columns of KORVEL_SOBITIA by position. The periodicity is stored as the
// index of its choice (NULL when none); the period length only for the
// third choice, as the number of hours in text ("100"), NULL otherwise.
constexpr int kName = 2;
constexpr int kPeriodicity = 3;
constexpr int kLength = 4;

constexpr int kAfterInstallation = 2; // the choice that takes a length
const QString kHours = " часов";

const QStringList kPeriods = {"При наработке планера ППР", "В конкретно указанную дату",
                              "Спустя период после установки на ВС"};
const QStringList kLengths = {"50 часов", "100 часов", "150 часов"};

// True only for a non-null periodicity equal to 2. A NULL periodicity or any other index means no
// length applies.
bool takesLength(TADODataSet& r) {
  const TField& period = r.Fields(kPeriodicity);
  return !period.IsNull() && period.AsInt64() == kAfterInstallation;
}

TDictionaryForm::Def definition() {
  TDictionaryForm::Def def;
  def.tag = "frmKorPlanRabot";
  def.caption = "Доступные для планирования работы";
  def.headerText = "Доступные для планирования работы";
  def.gridName = "GridPlanRabot";
  def.editPanelName = "grpPlanRabot";
  def.datasetName = "ADODSPlanRabot";
  def.table = "KORVEL_SOBITIA";
  def.selectSql = "Select * From KORVEL_SOBITIA Order By ID_SOBITIE;";
  def.columns = {
      {"Виды работ по ТО", 220, TDictionaryForm::TextAt(kName)},
      {"Периодичность исполнения", 180, TDictionaryForm::IndexText(kPeriodicity, kPeriods, {})},
      {"Длительность периода", 90,
       [](TADODataSet& r) {
         // For periodicity 2 with length "100", the cell reads "100 часов". Any other periodicity
         // leaves the cell empty, even if a stale length is stored.
         return takesLength(r) && !r.Fields(kLength).IsNull()
                    ? r.Fields(kLength).AsString() + kHours
                    : QString();
       }},
  };
  def.fields = {
      TextField("txtName", kName, "Наименование работы").Required().Caption("Наименование работы:"),
      ChoiceField("cboPeriod", kPeriodicity, "Периодичность исполнения", kPeriods)
          .Required(kWarnChoose)
          .Caption("Периодичность исполнения:"),
  };
  // Works of the same name may recur with different periods.
  def.orderField = "ID_SOBITIE";
  return def;
}

} // namespace

TfrmKorPlanRabot::TfrmKorPlanRabot(TApplication* application)
    : TDictionaryForm(application, definition()) {}

TfrmKorPlanRabot::~TfrmKorPlanRabot() = default;

// The base builds the defined fields first, so cboPeriod exists to be found. The hours combo
// starts with no choice and disabled until a periodicity of 2 is picked.
void TfrmKorPlanRabot::BuildEditor(QWidget* panel) {
  TDictionaryForm::BuildEditor(panel);
  cboPeriod = FieldControl<QComboBox>("cboPeriod");
  cboHour = new QComboBox(panel);
  cboHour->setObjectName("cboHour");
  cboHour->addItems(kLengths);
  cboHour->setCurrentIndex(-1);
  cboHour->setEnabled(false);
  AddEditRow(panel, "Длительность периода:", cboHour);
  // The guarded connection runs cboPeriodChange on every change of the periodicity index,
  // including changes made by code.
  connectGuarded(cboPeriod, &QComboBox::currentIndexChanged, this, [this] { cboPeriodChange(); });
}

// Only a period after installation has a length; any other choice drops it.
void TfrmKorPlanRabot::cboPeriodChange() {
  // Leaving the third choice clears the hours first, so a disabled combo never keeps an old
  // length.
  const bool length = cboPeriod->currentIndex() == kAfterInstallation;
  if (!length)
    cboHour->setCurrentIndex(-1);
  cboHour->setEnabled(length);
}

void TfrmKorPlanRabot::ShowRecord() {
  TDictionaryForm::ShowRecord();
  // The base shows the periodicity first, so any clearing it sets off through cboPeriodChange
  // happens before the hours are set here. A stored length outside kLengths, such as "75", gives
  // findText -1 and no choice.
  int hour = -1;
  if (takesLength(ADODSTable) && !ADODSTable.Fields(kLength).IsNull())
    hour = cboHour->findText(ADODSTable.Fields(kLength).AsString() + kHours);
  cboHour->setCurrentIndex(hour);
}

void TfrmKorPlanRabot::ClearEdit() {
  TDictionaryForm::ClearEdit();
  // The hours combo is not a defined field, so the base clear does not reach it.
  cboHour->setCurrentIndex(-1);
}

bool TfrmKorPlanRabot::CheckFields() {
  if (!TDictionaryForm::CheckFields())
    return false;
  // A record with the third periodicity and no hours is refused. Other periodicities need no
  // hours.
  if (cboPeriod->currentIndex() == kAfterInstallation && cboHour->currentIndex() < 0)
    return Warn(cboHour, "длительность периода", 6);
  return true;
}

void TfrmKorPlanRabot::WriteFields(TADODataSet& record, bool adding) {
  TDictionaryForm::WriteFields(record, adding);
  TField& length = record.Fields(kLength);
  // "100 часов" minus the length of " часов" stores "100". Any other periodicity, or no hours,
  // stores NULL, so the rule in takesLength holds in the data.
  if (cboPeriod->currentIndex() == kAfterInstallation && cboHour->currentIndex() >= 0)
    length.SetAsString(cboHour->currentText().chopped(kHours.size()));
  else
    length.Clear();
}

} // namespace korvel
