/*
 * Edits the approved maintenance-programme data of an aircraft type, for either the airframe or
 * the engines, on the shared type record form. The data are the programme, edition, revision and
 * revision date. Rows are selected by kind and type, and a new row gets both written into its key
 * columns, so what is saved here is found again by the same select.
 */
#include "korprogto.h"

namespace korvel {
namespace {

// Columns of KOR_PROG_TO by position.
constexpr int kTipVS = 1;
constexpr int kKind = 2;
constexpr int kProgramma = 3;
constexpr int kIzdanie = 4;
constexpr int kRevizia = 5;
constexpr int kDataRevizii = 6;

TTypeRecordForm::Def definition() {
  TTypeRecordForm::Def def;
  def.tag = "frmKorProgTO";
  def.typeList = "frmKorProgTO";
  def.record.datasetName = "ADODSProgTO";
  def.record.table = "KOR_PROG_TO";
  // Kind and type match in any letter case, but as whole values: a type
  // named with "_" or "%" is no pattern for others.
  def.record.selectSql = "Select * From KOR_PROG_TO Where Upper(PLANER_DVIGATEL) = Upper(?) And "
                         "Upper(TIP_VS) = Upper(?) Order By ID;";
  def.record.generator = "GEN_KOR_PROG_TO_ID";
  // Programme, edition, revision and date take rows 0 to 3 of the one group, matching the four row
  // captions below.
  def.record.fields = {
      TextField("txtProgTO", kProgramma, "Программа ТО").In("grpProgTO", 0),
      TextField("txtIzdanie", kIzdanie, "Издание").In("grpProgTO", 1),
      TextField("tztRevizia", kRevizia, "Ревизия").In("grpProgTO", 2),
      DateField("txtDate", kDataRevizii, "Дата ревизии", kWarnDate).In("grpProgTO", 3),
  };
  def.record.editor = Split("Splitter1", Qt::Vertical,
                            {Client(Group("PanProgTO", "grpProgTO", QString(),
                                          {"Программа ТО:", "Издание:", "Ревизия:", "Дата:"})),
                             ButtonPanel("PanEdit")});
  def.record.editFocus = "txtProgTO";
  def.refreshChoosesType = true;
  return def;
}

} // namespace

// ADODSProgTO names the base form's table dataset, not a second dataset.
TfrmKorProgTO::TfrmKorProgTO(TApplication* application)
    : TTypeRecordForm(application, definition()), ADODSProgTO(ADODSTable) {
  SetMinimiseWhenLeft(true);
}

TfrmKorProgTO::~TfrmKorProgTO() = default;

// Both the type bar and the caption follow the kind, so one class serves the airframe and the
// engines.
QString TfrmKorProgTO::KindCaption() const {
  return IsPlaner() ? "Утвержденная программа ТО (планер)"
                    : "Утвержденная программа ТО (двигатель)";
}

QList<TTipVSForm::BarItem> TfrmKorProgTO::TypeBarItems() const {
  return {{KindCaption(), false}, {"Типы воздушных судов", true}};
}

QString TfrmKorProgTO::CaptionFor(const QString&) const {
  return KindCaption();
}

// The order matches the placeholders of the select: kind first, then type.
QVariantList TfrmKorProgTO::SelectValues() const {
  return {kind_, CurrentTipVS()};
}

// The values written here are the ones SelectValues binds, so a new row falls within the current
// select.
void TfrmKorProgTO::WriteKeyColumns(TADODataSet& record, bool) {
  record.Fields(kTipVS).SetAsString(CurrentTipVS());
  record.Fields(kKind).SetAsString(kind_);
}

} // namespace korvel
