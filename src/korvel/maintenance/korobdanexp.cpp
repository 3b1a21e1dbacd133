/*
 * Edits the OBSHIE data of one operator through a record panel built from a field list and a
 * nested group layout. SetOperator must run first, because its integer key is bound into the row
 * select, into the operator-name lookup and into the key column on save. FormCreate builds the
 * panel and adds a read-only operator name. RefreshForm reloads that name, the owner list and the
 * row. Each save writes the key and may borrow empty recipient groups from another operator's row,
 * and AfterSave then reloads what was stored.
 */
#include "korobdanexp.h"

#include "common/typedtext.h"

#include "errors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel {
namespace {

// Columns of OBSHIE by position.
enum Column {
  // Positions follow the column order of OBSHIE, and the fields and recipient groups reach columns
  // only through these, so they must change with any change in that order.
  kNameUGA = 1,
  kExpluatant,
  kAdresPredpr,
  kNameIAS,
  kName36,
  kAdres36,
  kNameDvigatel37,
  kAdres37,
  kNumSvid,
  kNameReductor37,
  kNameZIM,
  kNameRegPLG,
  kKodOtprav,
  kPhoneZIM,
  kEMailPredpr,
  kEMail36,
  kEMailUGA,
  kAdresUGA,
  kDoljnostIAS,
  kSertifOrgTO,
  kNameUGAPASR,
  kNameAPSC,
  kBaza,
  kSobstvennik,
  kDoljnostZIM,
  kEMailZIM,
  kAdresVladelets,
  kSvidData,
  kSertifData,
};

// The recipients of each statistical form: taken as a whole from another
// operator's row when this operator has none of them, so that a name never
// travels without its address.
const std::vector<std::vector<int>> kRecipientGroups = {
    {kName36, kAdres36, kEMail36},
    {kNameDvigatel37, kNameReductor37, kAdres37},
};

constexpr const char* kOwner = "grpVladelets";
constexpr const char* kOperator = "grpExpluatant";
constexpr const char* kIAS = "grpIAS";
constexpr const char* kUGA = "grpRegUGA";
constexpr const char* kPASR = "grpPASR";
constexpr const char* k36 = "grp36GA";
constexpr const char* k37 = "grp37GA";

FieldDef text(const char* name, int position, const char* group, int row, const char* caption) {
  return TextField(name, position, QString()).In(group, row).Caption(QString::fromUtf8(caption));
}

// The operator group's rows start at 1 because row 0 takes the read-only operator name placed in
// FormCreate; both dates are kept in text columns.
std::vector<FieldDef> fields() {
  return {
      ChoiceField("cboSobstvennik", kSobstvennik, "Владелец", {})
          .In(kOwner, 0)
          .Caption("Владелец:"),
      text("txtAdresVladelets", kAdresVladelets, kOwner, 1, "Юридический адрес:"),
      text("txtAdresPredpr", kAdresPredpr, kOperator, 1, "Юридический адрес:"),
      text("txtEMailPredpr", kEMailPredpr, kOperator, 2, "Электронный адрес эксплуатанта:"),
      text("txtNumSvid", kNumSvid, kOperator, 3, "Свидетельство эксплуатанта №:"),
      DateField("txtSvidData", kSvidData, "Дата выдачи свидетельства", kWarnDate)
          .StoredAsText()
          .In(kOperator, 4)
          .Caption("Дата выдачи свидетельства:"),
      text("txtSrtifOrgTO", kSertifOrgTO, kOperator, 5, "Сертификат организации по ТО:"),
      DateField("txtSertifData", kSertifData, "Дата выдачи сертификата по ТО", kWarnDate)
          .StoredAsText()
          .In(kOperator, 6)
          .Caption("Дата выдачи сертификата по ТО:"),
      text("txtBaza", kBaza, kOperator, 7, "Аэродром базирования:"),
      text("txtKodOtprav", kKodOtprav, kOperator, 8, "Код отправителя:"),
      text("txtNameIAS", kNameIAS, kIAS, 0, "И.О. Фамилия руководителя:"),
      text("txtDoljnostIAS", kDoljnostIAS, kIAS, 1, "Должность руководителя:"),
      text("txtNameZIM", kNameZIM, kIAS, 2, "И.О. Фамилия оператора:"),
      text("txtDoljnostZIM", kDoljnostZIM, kIAS, 3, "Должность оператора:"),
      text("txtPhoneZIM", kPhoneZIM, kIAS, 4, "Контактный телефон оператора:"),
      text("txtEMailZIM", kEMailZIM, kIAS, 5, "Электронный адрес оператора:"),
      text("txtNameUGA", kNameUGA, kUGA, 0, "Наименование УГА:"),
      text("txtAdresUGA", kAdresUGA, kUGA, 1, "Почтовый адрес УГА:"),
      text("txtEMailUGA", kEMailUGA, kUGA, 2, "Электронный адрес УГА:"),
      text("txtNameUGA_PASR", kNameUGAPASR, kPASR, 0, "Наименование управления:"),
      text("txtNameAPSC", kNameAPSC, kPASR, 1, "Авиационный поисково- спасательный центр:"),
      text("txtNameRegPLG", kNameRegPLG, kPASR, 2, "Наименование ОПЛГ:"),
      text("txtName36GA", kName36, k36, 0, "Получатель:"),
      text("txtAdres36GA", kAdres36, k36, 1, "Почтовый адрес:"),
      text("txtEMail36GA", kEMail36, k36, 2, "Электронный адрес:"),
      text("txtNameDvigatel37GA", kNameDvigatel37, k37, 0, "Получатель (двигатели):"),
      text("txtNameReductor37GA", kNameReductor37, k37, 1, "Получатель (редукторы):"),
      text("txtAdres37GA", kAdres37, k37, 2, "Почтовый адрес:"),
  };
}

// The single placeholder of the select is filled from SelectValues, so the panel reads only the
// current operator's rows; the left column stacks owner, operator, staff and buttons, the right
// one authority, rescue and both form recipients.
TRecordPanel::Def definition() {
  TRecordPanel::Def def;
  def.datasetName = "ADODSObshie";
  def.table = "OBSHIE";
  def.selectSql = "Select * From OBSHIE Where EXPLUATANT = ? Order By ID;";
  def.fields = fields();
  def.editor = Split(
      "PanClient", Qt::Horizontal,
      {Split("PanLeft", Qt::Vertical,
             {Group("PanVladelets", kOwner, "Владелец"),
              Group("PanLeftTop", kOperator, "Эксплуатант"),
              Client(Group("PanIAS", kIAS, "Инженерный состав ИАС")), ButtonPanel("PanEdit")}),
       Client(Split("PanRight", Qt::Vertical,
                    {Group("PanRegUGA", kUGA, "Региональное УГА"),
                     Group("PanRightTop", kPASR, "Данные для отчетов по ПАСР"),
                     Group("Pan36GA", k36, "Данные для формы 36-ГА (СВ)"),
                     Client(Group("Pan37GA", k37, "Данные для формы 37-ГА (СВ)"))}))});
  def.editFocus = "cboSobstvennik";
  return def;
}

} // namespace

// ADODSObshie is a reference to the dataset the panel owns, not a second dataset, so whatever is
// read or saved through it is the panel's row.
TfrmKorObDanExp::TfrmKorObDanExp(TApplication* application)
    : TKorForm(application, "frmKorObDanExp"),
      panel_(new TRecordPanel(this, ADOConZim, *this, definition())), ADODSObshie(panel_->Table()) {
  setObjectName("frmKorObDanExp");
  SetKeyPreview(true);
  SetMinimiseWhenLeft(true);
}

TfrmKorObDanExp::~TfrmKorObDanExp() = default;

void TfrmKorObDanExp::SetOperator(const QString& id) {
  // The key goes into statements only as a bound value, and only as the
  // integer it must be.
  const std::optional<int> key = IntegerFromText(id.trimmed());
  // A failed parse throws before the assignment, so the previous operator stays in place.
  if (!key)
    throw Exception("Неверный код эксплуатанта: «" + id + "».");
  // Kept as the parsed integer written out again, so any accepted spelling of the same number ends
  // up as one canonical text.
  operatorId_ = QString::number(*key);
}

void TfrmKorObDanExp::FormCreate() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_->Build(this, "PanScroll"));
  // The operator's name, shown from the operator dictionary, never stored.
  txtNameExpluatant = new QLineEdit(this);
  txtNameExpluatant->setObjectName("txtNameExpluatant");
  txtNameExpluatant->setReadOnly(true);
  // Placed in row 0 of the operator group, above the stored operator fields that start at row 1.
  panel_->Layout().Place(
      TextField("txtNameExpluatant", -1, QString()).In(kOperator, 0).Caption("Эксплуатант:"),
      txtNameExpluatant);
  TKorForm::FormCreate();
}

void TfrmKorObDanExp::RefreshForm() {
  TADODataSet name;
  name.SetConnection(&ADOConZim);
  // The name is looked up by the bound key; with no match the caption ends after its fixed text
  // and the field is blank, and with several matches the first by ID is shown.
  name.Open("Select NAME From EXPLUATANTY Where ID_NAME = ? Order By ID;", {operatorId_.toInt()});
  const QString operatorName = name.IsEmpty() ? QString() : name.Fields(0).AsString();
  SetCaption("Необходимые данные для отчетов эксплуатанта " + operatorName);
  txtNameExpluatant->setText(operatorName);
  TRecordEditor& editor = panel_->Editor();
  // KeepEdit is handed a way to reopen the table; when it returns true, the editor state, the
  // owner list and the shown record are left as they are.
  if (editor.KeepEdit([this] { panel_->OpenTable(); }))
    return;
  editor.SetAdding(false);
  // Owners are refilled before the reload, so the combo already holds the current names when the
  // record is shown.
  fillOwners();
  editor.SetBrowseState();
  panel_->Reload();
}

void TfrmKorObDanExp::fillOwners() {
  auto* combo = qobject_cast<QComboBox*>(panel_->Fields().Control("cboSobstvennik"));
  TADODataSet owners;
  owners.SetConnection(&ADOConZim);
  owners.Open("Select * From SOBSTVENNIKI Order By ID_NAME;");
  QStringList names;
  for (owners.First(); !owners.Eof(); owners.Next())
    names << owners.FieldByName("NAME").AsString();
  combo->clear();
  combo->addItems(names);
  // Owners come in ID_NAME order, names only, and nothing is left selected until the record's
  // value is shown.
  combo->setCurrentIndex(-1);
}

QVariantList TfrmKorObDanExp::SelectValues() const {
  return {operatorId_};
}

// Runs for new and changed rows alike: the key column is always rewritten from operatorId_, and
// then any empty recipient group is filled.
void TfrmKorObDanExp::WriteKeyColumns(TADODataSet& record, bool) {
  record.Fields(kExpluatant).SetAsString(operatorId_);
  copyRecipients(record);
}

void TfrmKorObDanExp::copyRecipients(TADODataSet& record) {
  for (const std::vector<int>& group : kRecipientGroups) {
    // A group is borrowed only when every one of its columns is null; a single filled column, even
    // the name alone, keeps the group as typed.
    const bool empty = std::all_of(group.begin(), group.end(),
                                   [&record](int c) { return record.Fields(c).IsNull(); });
    if (!empty)
      continue;
    QStringList columns;
    QStringList any;
    for (int c : group) {
      columns << record.Fields(c).FieldName();
      any << record.Fields(c).FieldName() + " Is Not Null";
    }
    TADODataSet other;
    other.SetConnection(&ADOConZim);
    // Column names come from the table itself, never from what was typed.
    other.Open("Select First 1 " + columns.join(", ") + " From OBSHIE Where EXPLUATANT <> ? And (" +
                   any.join(" Or ") + ") Order By ID;",
               {operatorId_});
    // No other operator has any of the group, so it stays empty.
    if (other.IsEmpty())
      continue;
    // The one-row result lists the columns in group order, so result column i belongs to group[i].
    for (size_t i = 0; i < group.size(); ++i)
      record.Fields(group[i]).SetValue(
          other.Fields(int(i)).IsNull() ? QVariant() : QVariant(other.Fields(int(i)).AsString()));
  }
}

// Returns to browsing and reloads, so the saved row, with any borrowed recipients, is what is
// shown.
void TfrmKorObDanExp::AfterSave() {
  panel_->Editor().SetBrowseState();
  panel_->Reload();
}

bool TfrmKorObDanExp::FormKeyDown(int key, Qt::KeyboardModifiers) {
  return panel_->KeyDown(key);
}

} // namespace korvel
