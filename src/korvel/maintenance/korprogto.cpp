#include "korprogto.h"

#include "common/func.h"

#include "ui/controls/maskedit.h"
#include "ui/exceptionguard.h"
#include "ui/focus.h"
#include "ui/panelsize.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace korvel {
namespace {

// Columns of KOR_PROG_TO by position.
constexpr int kId = 0;
constexpr int kTipVS = 1;
constexpr int kKind = 2;
constexpr int kProgramma = 3;
constexpr int kIzdanie = 4;
constexpr int kRevizia = 5;
constexpr int kDataRevizii = 6;

constexpr const char* kSelectSql =
    "Select * From KOR_PROG_TO Where Upper(PLANER_DVIGATEL) like Upper(?) And Upper(TIP_VS) "
    "Like Upper(?) Order By ID;";

// Two-digit years fall in the 50 years before and 49 after the current one.
constexpr int kCenturyWindow = 50;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

QVariant textOrNull(const QLineEdit* edit) {
  const QString text = edit->text().trimmed();
  return text.isEmpty() ? QVariant() : QVariant(text);
}

bool isBlankDate(const QString& text) {
  for (const QChar ch : text)
    if (ch != ' ' && ch != '.')
      return false;
  return true;
}

} // namespace

std::optional<QDate> ShortDateFromText(const QString& text, int currentYear) {
  const QStringList parts = text.split('.');
  if (parts.size() != 3)
    return std::nullopt;
  int numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    const QString part = parts[i].trimmed();
    bool ok = false;
    numbers[i] = part.toInt(&ok);
    if (part.isEmpty() || !ok || numbers[i] < 0)
      return std::nullopt;
  }
  int year = numbers[2];
  if (parts[2].trimmed().size() <= 2) {
    const int start = currentYear - kCenturyWindow;
    year += start / 100 * 100;
    if (year < start)
      year += 100;
  }
  const QDate date(year, numbers[1], numbers[0]);
  if (!date.isValid())
    return std::nullopt;
  return date;
}

TfrmKorProgTO::TfrmKorProgTO(TApplication* application)
    : TTipVSForm(application, "frmKorProgTO", "frmKorProgTO") {
  ADODSProgTO.setObjectName("ADODSProgTO");
  ADODSProgTO.SetConnection(&ADOConZim);
  ADODSProgTO.SetLockType(ltBatchOptimistic);
  SetKeyPreview(true);
  SetMinimiseWhenLeft(true);
}

TfrmKorProgTO::~TfrmKorProgTO() = default;

QString TfrmKorProgTO::KindCaption() const {
  return IsPlaner() ? "Утвержденная программа ТО (планер)"
                    : "Утвержденная программа ТО (двигатель)";
}

QList<TTipVSForm::BarItem> TfrmKorProgTO::TypeBarItems() const {
  return {{KindCaption(), false}, {"Типы воздушных судов", true}};
}

void TfrmKorProgTO::BuildClient(QWidget* client) {
  client_ = client;
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Vertical, client);
  splitter->setObjectName("Splitter1");
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter);

  grpProgTO = new QWidget(splitter);
  grpProgTO->setObjectName("grpProgTO");
  auto* form = new QFormLayout(grpProgTO);
  form->setContentsMargins(6, 6, 6, 6);
  txtProgTO = new QLineEdit(grpProgTO);
  txtProgTO->setObjectName("txtProgTO");
  txtIzdanie = new QLineEdit(grpProgTO);
  txtIzdanie->setObjectName("txtIzdanie");
  tztRevizia = new QLineEdit(grpProgTO);
  tztRevizia->setObjectName("tztRevizia");
  txtDate = new TMaskEdit(grpProgTO);
  txtDate->setObjectName("txtDate");
  txtDate->SetEditMask("!99/99/99;1;_");
  txtDate->setMaximumWidth(90);
  form->addRow("Программа ТО:", txtProgTO);
  form->addRow("Издание:", txtIzdanie);
  form->addRow("Ревизия:", tztRevizia);
  form->addRow("Дата:", txtDate);
  splitter->addWidget(grpProgTO);

  auto* panEdit = new QWidget(splitter);
  panEdit->setObjectName("PanEdit");
  auto* buttons = new QHBoxLayout(panEdit);
  buttons->addStretch(1);
  cmdEdit = makeButton(panEdit, "cmdEdit", "Изменить");
  cmdOK = makeButton(panEdit, "cmdOK", "OK");
  cmdCancel = makeButton(panEdit, "cmdCancel", "Отменить");
  for (QPushButton* b : {cmdEdit, cmdOK, cmdCancel})
    buttons->addWidget(b);
  splitter->addWidget(panEdit);
  SetSplitterClient(splitter, grpProgTO);

  connectGuarded(cmdEdit, &QPushButton::clicked, this, [this] { cmdEditClick(); });
  connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
  connectGuarded(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
  SetBrowseState();
}

bool TfrmKorProgTO::IsEditing() const {
  return grpProgTO && grpProgTO->isEnabled();
}

void TfrmKorProgTO::RefreshForm() {
  SetCaption(KindCaption());
  // An edit in progress stays as the user left it.
  if (IsEditing())
    return;
  ClearEdit();
  SetBrowseState();
  ReselectTipVS();
}

void TfrmKorProgTO::TipVSSelected(const QString& type) {
  TTipVSForm::TipVSSelected(type);
  OpenTable();
  ClearEdit();
  ShowRecord();
  SetBrowseState();
}

void TfrmKorProgTO::OpenTable() {
  ADODSProgTO.Close();
  ADODSProgTO.Open(kSelectSql, {kind_, CurrentTipVS()});
}

void TfrmKorProgTO::ShowRecord() {
  if (!ADODSProgTO.Active() || ADODSProgTO.IsEmpty()) {
    ClearEdit();
    return;
  }
  ADODSProgTO.First();
  txtProgTO->setText(ADODSProgTO.Fields(kProgramma).AsString());
  txtIzdanie->setText(ADODSProgTO.Fields(kIzdanie).AsString());
  tztRevizia->setText(ADODSProgTO.Fields(kRevizia).AsString());
  const TField& date = ADODSProgTO.Fields(kDataRevizii);
  if (date.IsNull())
    txtDate->Clear();
  else
    txtDate->SetText(date.AsDateTime().date().toString("dd.MM.yy"));
}

void TfrmKorProgTO::ClearEdit() {
  txtProgTO->clear();
  txtIzdanie->clear();
  tztRevizia->clear();
  txtDate->Clear();
}

void TfrmKorProgTO::SetBrowseState() {
  grpProgTO->setEnabled(false);
  // Nothing to change until a type is chosen.
  cmdEdit->setEnabled(!CurrentTipVS().isEmpty());
  cmdOK->setEnabled(false);
  cmdCancel->setEnabled(false);
}

void TfrmKorProgTO::SetEditState() {
  grpProgTO->setEnabled(true);
  cmdEdit->setEnabled(false);
  cmdOK->setEnabled(true);
  cmdCancel->setEnabled(true);
}

void TfrmKorProgTO::cmdEditClick() {
  if (CurrentTipVS().isEmpty())
    return;
  SetEditState();
  txtProgTO->setFocus();
}

void TfrmKorProgTO::cmdCancelClick() {
  ADODSProgTO.CancelBatch();
  OpenTable();
  ShowRecord();
  SetBrowseState();
}

void TfrmKorProgTO::cmdOKClick() {
  SaveRecord();
}

void TfrmKorProgTO::cleanTexts() {
  for (QLineEdit* edit : {txtProgTO, txtIzdanie, tztRevizia}) {
    QString text = edit->text();
    if (text.contains('"') || text.contains('\'')) {
      text.replace('"', ' ').replace('\'', ' ');
      edit->setText(text);
    }
  }
}

bool TfrmKorProgTO::SaveRecord() {
  cleanTexts();
  QVariant date;
  const QString dateText = txtDate->Text();
  if (!isBlankDate(dateText)) {
    const std::optional<QDate> typed = ShortDateFromText(dateText, QDate::currentDate().year());
    if (!typed) {
      FunOK("Дата ревизии", 7);
      txtDate->setFocus();
      return false;
    }
    date = *typed;
  }
  // Read afresh, so a row another window added meanwhile is changed rather
  // than doubled.
  OpenTable();
  if (ADODSProgTO.IsEmpty()) {
    ADODSProgTO.Insert();
  } else {
    ADODSProgTO.First();
    ADODSProgTO.Edit();
  }
  TField& id = ADODSProgTO.Fields(kId);
  if (id.IsNull() || id.AsInt64() == 0)
    id.SetAsInt64(GenId(ADOConZim, "GEN_KOR_PROG_TO_ID"));
  ADODSProgTO.Fields(kTipVS).SetAsString(CurrentTipVS());
  ADODSProgTO.Fields(kKind).SetAsString(kind_);
  ADODSProgTO.Fields(kProgramma).SetValue(textOrNull(txtProgTO));
  ADODSProgTO.Fields(kIzdanie).SetValue(textOrNull(txtIzdanie));
  ADODSProgTO.Fields(kRevizia).SetValue(textOrNull(tztRevizia));
  ADODSProgTO.Fields(kDataRevizii).SetValue(date);
  ADODSProgTO.Post();
  ADODSProgTO.UpdateBatch();
  ReselectTipVS();
  return true;
}

bool TfrmKorProgTO::FormKeyDown(int key, Qt::KeyboardModifiers) {
  if (!IsEditing())
    return false;
  return EnterMovesFocus(client_, key);
}

} // namespace korvel
