/*
 * Edits the KIP programmes of the chosen aircraft type on top of TTypeBookForm. A declarative
 * definition supplies the grid columns, the reason field and the panel tree, and BuildClient adds
 * two controls the definition does not hold: an editable combo for the programme number and a list
 * editor for the items checked. ShowRecord loads the number and splits the items column into the
 * list, and WriteRecord writes the number as an integer and joins the list back into one string.
 * WriteRecord relies on Validate having accepted the number. ConfirmDelete raises deleted_, and
 * the next Reload consumes it to show the type again from its first row.
 */
#include "korkip.h"

#include "common/func.h"
#include "common/listentryeditor.h"
#include "common/listintext.h"
#include "common/moduleapplication.h"
#include "common/typedtext.h"

#include "db/adodataset.h"
#include "ui/application.h"
#include "ui/controls/buttonededit.h"
#include "ui/controls/listbox.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QLineEdit>

namespace korvel {
namespace {

// Columns of KIP by position.
enum Column { kNomer = 2, kPrichina = 3, kPunkty = 4 };

// Group names used both by the fields' In() calls and by the editor tree, so each field lands in
// the panel of the same name.
constexpr const char* kProgramme = "grpName";
constexpr const char* kItems = "grpKIP";

// The grid shows a programme's first item.
QString firstItem(TADODataSet& record) {
  // Splits the stored items column, the same string JoinList writes in WriteRecord; an empty
  // column gives an empty cell rather than an error.
  const QStringList items = SplitList(record.Fields(kPunkty).AsString());
  return items.isEmpty() ? QString() : items.first();
}

TTypeBookForm::Def definition() {
  TTypeBookForm::Def def;
  def.tag = "frmKorKIP";
  def.typeList = "frmKorKIP";
  def.caption = "Корвел КИП";
  def.headerText = "Корвелные данные КИП";
  def.gridName = "GridKorKIP";
  def.datasetName = "ADODSKorKIP";
  def.table = "KIP";
  def.selectSql = "Select * From KIP Where TIP_VS = ? Order By NOMER_PROGRAMMY, TIP_KIP;";
  def.generator = "GEN_KIP_ID";
  def.columns = {
      {"№ прог. КИП", 80, cells::At(kNomer)},
      {"Причина КИП", 200, cells::At(kPrichina)},
      {"Проверяется при КИП", 240, firstItem},
  };
  def.fields = {
      TextField("txtPrichina", kPrichina, "Причина КИП")
          .Required()
          .In(kProgramme, 1)
          .Caption("Причина КИП:"),
  };
  def.editor =
      Split("PanEditor", Qt::Horizontal,
            {Split("PanLeft", Qt::Vertical,
                   {Client(Group("PanName", kProgramme, "Программа КИП")), ButtonPanel("PanEdit")}),
             Client(Group("PanKIP", kItems, "Проверяется при КИП"))});
  def.nameField = "";
  def.cancelName = "cmdCancDel";
  def.canDelete = true;
  return def;
}

} // namespace

TfrmKorKIP::TfrmKorKIP(TApplication* application) : TTypeBookForm(application, definition()) {}

TfrmKorKIP::~TfrmKorKIP() = default;

void TfrmKorKIP::BuildClient(QWidget* client) {
  TTypeBookForm::BuildClient(client);
  QWidget* root = EditorRoot();
  cboNumProgr = new QComboBox(root);
  cboNumProgr->setObjectName("cboNumProgr");
  cboNumProgr->setEditable(true);
  cboNumProgr->setInsertPolicy(QComboBox::NoInsert);
  // The descriptor only places the combo at row 0 of the programme group, above the reason at row
  // 1; its value is carried by ShowRecord and WriteRecord, not by the field set.
  Layout().Place(TextField("cboNumProgr", -1, QString()).In(kProgramme, 0).Caption("№ программы:"),
                 cboNumProgr);
  // The reason's control exists only after the base has built the declared fields, which is why
  // this follows the base call.
  QWidget::setTabOrder(cboNumProgr, Fields().Control("txtPrichina"));

  // The callback lets the list editor ask whether the form is editing whenever it needs to know,
  // instead of being told on each state change.
  items_ = new TListEntryEditor(root, "lstKIP", "txtKIP", [this] { return IsEditing(); });
  items_->SetDuplicateMessage("Эта проверка уже есть в списке!");
  Layout().Place(TextField("txtKIP", -1, QString()).In(kItems, 0), items_->Edit());
  Layout().Place(TextField("lstKIP", -1, QString()).In(kItems, 1), items_->List());
  // Called last so that the controls just added take the browse state too.
  Editor().SetBrowseState();
}

void TfrmKorKIP::TableOpened() {
  fillNumbers();
}

void TfrmKorKIP::fillNumbers() {
  // The numbers of every type's programmes; a new one may be typed.
  TADODataSet ds;
  ds.SetConnection(&ADOConZim);
  // No TIP_VS filter, so the list offers the numbers used by every type.
  ds.Open("SELECT DISTINCT NOMER_PROGRAMMY FROM KIP WHERE NOMER_PROGRAMMY IS NOT NULL ORDER BY "
          "NOMER_PROGRAMMY;");
  QStringList numbers;
  for (ds.First(); !ds.Eof(); ds.Next())
    numbers << ds.Fields(0).AsString();
  // The typed text is saved before clear() and put back afterwards; setCurrentIndex(-1) keeps any
  // list entry from being selected over it. For example, a new number 7 typed before a refill
  // survives even though 7 is not yet in the table.
  const QString typed = cboNumProgr->currentText();
  cboNumProgr->clear();
  cboNumProgr->addItems(numbers);
  cboNumProgr->setCurrentIndex(-1);
  cboNumProgr->setEditText(typed);
}

void TfrmKorKIP::ShowRecord() {
  TTypeBookForm::ShowRecord();
  // Set as edit text rather than as a list index, so a number missing from the refilled list still
  // shows.
  cboNumProgr->setEditText(ADODSTable.Fields(kNomer).AsString());
  items_->SetEntries(SplitList(ADODSTable.Fields(kPunkty).AsString()));
}

void TfrmKorKIP::ClearEdit() {
  TTypeBookForm::ClearEdit();
  // The guard covers calls made before BuildClient has created the controls.
  if (!cboNumProgr)
    return;
  cboNumProgr->setCurrentIndex(-1);
  cboNumProgr->setEditText(QString());
  items_->Clear();
}

void TfrmKorKIP::EnteredEdit(bool) {
  // Refilled on each entry into edit, so numbers saved since the table opened are offered.
  fillNumbers();
  cboNumProgr->setFocus();
}

bool TfrmKorKIP::Validate() {
  Fields().Normalise();
  if (!Fields().Check())
    return false;
  // A programme is numbered 1, 2, ...: a whole number above zero.
  cboNumProgr->setEditText(cboNumProgr->currentText().trimmed());
  const std::optional<int> number = IntegerFromText(cboNumProgr->currentText());
  if (!number || *number < 1) {
    FunOK("Номер программы КИП", kWarnNumber);
    cboNumProgr->setFocus();
    cboNumProgr->lineEdit()->selectAll();
    return false;
  }
  // A programme with no items is refused and focus moves to the entry box.
  if (items_->Entries().isEmpty()) {
    FunOK(QString(), kWarnKipItems);
    items_->Edit()->setFocus();
    return false;
  }
  return true;
}

void TfrmKorKIP::WriteRecord(TADODataSet& record, bool adding) {
  TTypeBookForm::WriteRecord(record, adding);
  // The optional is dereferenced without a check because Validate has already refused any text
  // that gives no number.
  record.Fields(kNomer).SetAsInteger(*IntegerFromText(cboNumProgr->currentText()));
  record.Fields(kPunkty).SetAsString(JoinList(items_->Entries()));
}

bool TfrmKorKIP::ConfirmDelete() {
  // The number is read from the current row before asking, so the question names the programme
  // about to be removed.
  const QString number = ADODSTable.Fields(kNomer).AsString();
  if (Application()->MessageBox("Вы уверены, что необходимо удалить запись для события «" + number +
                                    "»?",
                                "Внимание!", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Set only on Yes, so a refused deletion leaves Reload on its ordinary path.
  deleted_ = true;
  return true;
}

void TfrmKorKIP::Reload() {
  if (!deleted_) {
    TTypeBookForm::Reload();
    return;
  }
  // The deleted row is gone: the type is shown again from its first row.
  deleted_ = false;
  // Clearing the current id before ReselectTipVS keeps the reselect from looking for the deleted
  // row's id, and the flag is reset first so that only the next Reload takes this path.
  Editor().SetCurrentId(0);
  ReselectTipVS();
}

} // namespace korvel
