#pragma once
// The unit catalogues kept per aircraft type (the units of the airframe, of
// the engines and of the APU): one window built from a definition per
// catalogue. The type bar, the type's entries in a grid with its views
// (every unit, the units of one system, the three exports), search by name,
// drawing number or system, the printed report; the editor of an entry with
// its passport, lives, installation places, tracked oils, remarks and the
// possibilities of extending its lives; the checks in their order; the
// save in one transaction with the entry number, the new places and the
// copies in other types (in every type, or in the types whose engine or APU
// is of the same model, kept alike after each edit); the push of the lives into the installed
// units; the guard that keeps the entry with the largest number.

#include "common/entrycopies.h"
#include "common/idname.h"
#include "common/livespush.h"
#include "common/typebookform.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TButtonedEdit;
class TfrxReport;

namespace korvel {

class TOilsEditor;
class TPlacesEditor;

// Where the catalogue table keeps what the window reads and writes besides
// its fields (-1: the table has no such column).
struct CatalogueColumns {
  int type = 1;
  int name = -1;
  int drawing = -1;
  int belonging = -1;
  int system = -1;
  int equipment = -1; // stored as the chosen text
  int quantity = -1;
  int oilFlag = -1;
  int oils = -1;
  int places = -1;
  int mark = -1;          // written 0, never read
  int extensionMode = -1; // index of the checked extension radio
  int idName = -1;
  int allTypes = -1; // copied into every other type when set
  int remarks = -1;
};

// An item of the unit-of-measure selector: its text, the title of the hours
// column of the lives with it, and whether the lives are calendar only.
// The extension fields every catalogue has, at the ten columns from
// firstColumn: the between-overhaul extension (hours, years), its stages
// (hours, years from and to), then the same of the assigned life; they are
// checked assigned life first. megremHoursLabel names the between-overhaul
// extension hours in their warnings.
std::vector<FieldDef> ExtensionFields(int firstColumn, const QString& megremHoursLabel);

// The editor's groups the definitions place their fields in.
inline constexpr const char* kPassportGroup = "grpPassport";
inline constexpr const char* kLivesGroup = "grpResurs";

// The passport's name, drawing number and equipment type, as every catalogue
// has them (rows 0, 1 and 3 of the passport).
std::vector<FieldDef> PassportFields(int namePosition, int drawingPosition);

// The editor every catalogue has: passport, lives (headed by lifeUnits) and
// special marks; places, oils and remarks; the buttons and the extensions.
PanelDef CatalogueEditor(const QStringList& lifeUnits);

// The three ways of extending a unit's lives; inUnit names the first (the
// unit extended with what it is installed in).
std::vector<std::pair<const char*, QString>> ExtensionModes(const QString& inUnit);

struct UnitOfMeasure {
  QString item;
  QString header;
  bool calendar = false;
};

// One step of the checks that run when the quantity is above 0.
struct CheckStep {
  enum Kind {
    Field,              // the field's own rules
    Hours,              // the field's rules unless the unit is calendar only
    CalendarNeedsField, // calendar only: the field may not be empty
    PlaceCount,         // with 2 or more a piece, a place for each
  };
  Kind kind;
  const char* field = "";
};

// The extension fields checked in the catalogues' order: the
// between-overhaul extension and its stages, then the assigned life's.
std::vector<CheckStep> ExtensionChecks();

// A grid row of a printed report, as its template reads it.
struct ReportRowSource {
  std::function<QString(int logicalColumn)> text; // the cell the user sees
  QString type;
  QString belonging; // the catalogue's label ("Планер")
  QString title;     // view item, " (", type, ")"
};

// The units of an engine or an APU are the same in every aircraft type
// fitted with one of that model: an entry added goes, as a copy with a
// number of its own, into each such type that lacks it, and an edit changes
// the copies with it.
struct ModelSharing {
  QString table;  // the models of each type ("KORDVIG")
  QString column; // the model's name there ("NAZVANIE_DVIGATELIA")
};

struct UnitCatalogueDef {
  const char* tag; // window tag, settings section, owner of the report
  QString table;
  QString generator;        // of new keys
  QString idNameConstraint; // the unique constraint on the entry numbers
  int belonging = 0;        // PRINADLEGNOST of the window's entries
  QString belongingLabel;   // "Планер"
  QString caption;          // without a type
  QString captionWithType;  // followed by the type
  QString headerText;       // header strip; with a type + " для " + type
  QString allUnitsView;     // the first view
  QString gridName;
  QString datasetName;
  CatalogueColumns at;
  std::vector<UnitOfMeasure> units; // empty: no selector
  std::vector<TGridBlock::Column> columns;
  // Always written, checked first, in this order: name, drawing number,
  // equipment type, quantity (and flags shown with them).
  std::vector<FieldDef> passport;
  // The passport fields checked, in order; every catalogue checks these.
  std::vector<const char*> passportChecks = {"txtName", "txtChertNom", "cboTipOborud", "txtMaxCol"};
  // Written with a quantity above 0; cleared (NULL, flags 0) without one.
  std::vector<FieldDef> lives;
  std::vector<CheckStep> lifeChecks;
  // The extension radios (rbPlaner, rbIndivid, rbNone) and their captions.
  std::vector<std::pair<const char*, QString>> extensionModes;
  PanelDef editor;
  QString reportTable;
  std::function<QStringList(const ReportRowSource&)> reportRow;
  LivesPushDef push;
  bool copyToAllTypes = false; // an entry flagged so goes into every type
  // The window opens at this size (the layout keeps none of its own): room
  // for a screenful of units and every column above the editor.
  QSize defaultSize{1300, 800};
  std::optional<ModelSharing> sharedByModel;
};

class TUnitCatalogueForm : public TTypeBookForm {
  Q_OBJECT

public:
  TUnitCatalogueForm(TApplication* application, UnitCatalogueDef def);
  ~TUnitCatalogueForm() override;

  // What the loader hands over: the user's access code and the host's
  // report object and its dataset (the host's, never freed here).
  void SetLoaderObjects(const QString& access, TfrxReport* report, TADODataSet* reportData);
  const QString& Access() const { return access_; }
  // Only codes "2" and "3" may name units, and so add them.
  bool CanEditNames() const;

  void RefreshForm() override;

  // The views: every unit, the type's systems, the three exports.
  void FillViews();
  // What the report prints: one row per grid row, as the grid shows it.
  std::vector<QStringList> ReportRows();

  // The handlers, as the controls call them.
  void cboReportChange();
  void cboSearchChange();
  void txtSearchChange();
  void txtSearchRightButtonClick();
  void cboChasPosCaledarChange();
  void cmdPrintClick();

  TADODataSet ADODSTemp;      // the grid's rows of a view or a search
  TADODataSet ADODSMesto;     // the place dictionary
  TADODataSet ADODSCboSystem; // every system, for completion

protected:
  QString CaptionFor(const QString& type) const override;
  QVariantList SelectValues() const override;
  TADODataSet* GridRows() override;
  QWidget* BuildGridFooter(QWidget* parent) override;
  void TableOpened() override;
  void BuildClient(QWidget* client) override;
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

  void ShowRecord() override;
  void ClearEdit() override;
  bool Validate() override;
  void WriteRecord(TADODataSet& record, bool adding) override;
  void AfterSave() override;
  void Reload() override;
  void EnteredEdit(bool adding) override;
  void BeforeWrite() override;
  bool ConfirmDelete() override;
  void EditStateChanged(bool editing) override;
  void WithinSave(TADODataSet& record, bool added) override;
  void SaveUndone() override;
  bool RetrySave(const Exception& error) override;

private:
  static TTypeBookForm::Def bookDef(const UnitCatalogueDef& def);
  void buildPassport();
  void buildSpecialEditors();
  void openDictionaries();
  void fillSystems();
  void reselect(int id);
  void showUnit(int index);
  bool calendarOnly() const;
  int quantity() const;
  bool check(const CheckStep& step);
  void offerPush();
  void printReport();
  QStringList hourFields() const;
  int extensionMode() const;

  UnitCatalogueDef def_;
  TIdName numbers_;
  TEntryCopies copies_;
  TLivesPush push_;
  QString access_;
  QPointer<TfrxReport> report_;
  QPointer<TADODataSet> reportData_;
  bool searchPending_ = false;
  bool deleted_ = false;
  // What identified the entry being changed before the edit (its copies).
  QVariantList sameBefore_;

  QComboBox* cboSystem = nullptr;
  QComboBox* cboSearch = nullptr;
  TButtonedEdit* txtSearch = nullptr;
  QComboBox* cboReport = nullptr;
  QPushButton* cmdPrint = nullptr;
  QWidget* footer_ = nullptr;
  QCheckBox* chkResUp = nullptr;
  QPlainTextEdit* memRemarca = nullptr;
  QLabel* hoursHeader_ = nullptr;
  QButtonGroup* modes_ = nullptr;
  TPlacesEditor* places_ = nullptr;
  TOilsEditor* oils_ = nullptr;
};

} // namespace korvel
