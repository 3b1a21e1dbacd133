#pragma once
// The edit controls of a dictionary declared as data: each field is a
// control bound to a column of the table (text, digit-only number, choice
// from a list, hide flag). The editor builds the controls, shows a record
// in them, clears them, checks them in order with the warning box, and
// writes them back into a record.

#include <QString>
#include <QStringList>

#include <cstring>
#include <functional>
#include <vector>

class QLineEdit;
class QObject;
class QWidget;
class TADODataSet;

namespace korvel {

class TFieldEditor {
public:
  enum class Kind {
    Text,     // single-line edit: text (trimmed before the checks)
    Number,   // digit-only edit: an integer within [min, max]
    Choice,   // drop-down list: the index of the chosen item, NULL when none
    HideFlag, // check box: 1 when checked, else 0
  };

  struct Field {
    Kind kind = Kind::Text;
    const char* name = ""; // the control's objectName ("txtMesto")
    QString label;         // caption in front of it; empty: none
    int position = 0;      // column of the "Select *" result
    QString required;      // field name of the warning when it is missing;
                           // empty: the field may stay empty
    QStringList items;     // Choice: its items
    QString caption;       // HideFlag: fixed text; empty: "Да" / "Нет" as checked
    int min = 0;           // Number: accepted range (outside it, or not a
    int max = 0;           // number: the warning "Введите число")
  };

  static Field TextField(const char* name, QString label, int position, QString required = {});
  static Field NumberField(const char* name, QString label, int position, QString required, int min,
                           int max);
  static Field ChoiceField(const char* name, QString label, int position, QString required,
                           QStringList items);
  // caption empty: the box reads "Да" / "Нет" as it is checked.
  static Field HideField(const char* name, QString label, int position, QString caption = {});

  using AddRow = std::function<void(const QString& caption, QWidget* control)>;

  explicit TFieldEditor(std::vector<Field> fields);

  // Creates the controls in panel; context owns the guarded connections.
  void Build(QWidget* panel, QObject* context, const AddRow& addRow);
  void Show(TADODataSet& record);
  void Clear();
  // Trims the text of every text and number field.
  void TrimTexts();
  // The first text field: the name.
  QLineEdit* NameEdit() const;
  // The first failing field shows its warning, takes the focus and makes
  // the result false.
  bool Check();
  void Write(TADODataSet& record);

  // The control of a field by its objectName, or nullptr.
  QWidget* Control(const char* name) const;

  // Focuses control and shows the warning of code for field; returns false.
  static bool Warn(QWidget* control, const QString& field, int code);

private:
  void showHideCaption(size_t field);

  std::vector<Field> fields_;
  std::vector<QWidget*> controls_; // one per field
};

} // namespace korvel
