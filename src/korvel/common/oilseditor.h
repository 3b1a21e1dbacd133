#pragma once
// The oils whose running time is tracked on a catalogue entry: the check box
// that switches the tracking on (chkMaslo), the list of oils (lstMaslo), and
// the editor of one oil: its type from the oil dictionary (cboTipMasla, with
// "Очистить поле"), the change intervals in hours and months and the button
// that adds it or, after an oil in the list is clicked while editing,
// deletes it (cmdAddMaslo). An oil type is listed once.
//
// An oil is kept as its text: the type, then "  " + hours + " час.  /  " or
// "  - час.  /  " without hours, then months + " мес." or "- мес.". The
// rotor windows put one blank before the hours instead of two.
//
// A window with several oil lists under one check box (the hinges of a
// rotor hub) gives each editor its own control names and the shared box.

#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;
class TEdit;
class TListBox;
class TADOConnection;

namespace korvel {

// The names of an oils editor's controls, and the blanks in front of the
// hours in an oil's text.
struct OilsEditorNames {
  const char* check = "chkMaslo";
  const char* list = "lstMaslo";
  const char* type = "cboTipMasla";
  const char* hours = "txtZamMasloChas";
  const char* months = "txtZamMasloMes";
  const char* button = "cmdAddMaslo";
  const char* hoursLead = "  ";
};

class TOilsEditor : public QObject {
  Q_OBJECT

public:
  // sharedCheck: the check box of several editors (then names.check is not
  // used and the window calls chkMasloClick of each when it is clicked).
  explicit TOilsEditor(QWidget* parent, OilsEditorNames names = {},
                       QCheckBox* sharedCheck = nullptr);

  // The oil as listed and stored.
  static QString ItemText(const QString& type, const QString& hours, const QString& months,
                          const QString& hoursLead = QStringLiteral("  "));
  // The type an oil's text names (the text itself when it is not such a
  // text).
  static QString TypeOf(const QString& item, const QString& hoursLead = QStringLiteral("  "));

  // The oil types from the dictionary, then "Очистить поле".
  void FillTypes(TADOConnection& connection);

  bool Tracked() const;
  QStringList Oils() const;
  // Tracked or not, with the oils listed.
  void Show(bool tracked, const QStringList& oils);
  void Clear();
  void SetEditing(bool editing);
  bool AddMode() const { return addMode_; }

  // The handlers, as the controls call them.
  void chkMasloClick();
  void cboTipMaslaChange();
  void cmdAddMasloClick();
  void lstMasloClick();

  QCheckBox* chkMaslo() const { return check_; }
  TListBox* lstMaslo() const { return list_; }
  QComboBox* cboTipMasla() const { return type_; }
  TEdit* txtZamMasloChas() const { return hours_; }
  TEdit* txtZamMasloMes() const { return months_; }
  QPushButton* cmdAddMaslo() const { return button_; }

private:
  void resetEditor();
  void setAddMode(bool add);
  void updateEnabled();

  QCheckBox* check_;
  TListBox* list_;
  QComboBox* type_;
  TEdit* hours_;
  TEdit* months_;
  QPushButton* button_;
  QString hoursLead_;
  bool editing_ = false;
  bool addMode_ = true;
};

} // namespace korvel
