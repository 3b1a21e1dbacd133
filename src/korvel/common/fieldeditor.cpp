/*
 * Drives a fixed list of field descriptions through their Qt controls by index. Build creates one
 * control per field and appends it to controls_, and every later pass (Show, Clear, TrimTexts,
 * Check, Write) casts controls_[i] according to fields_[i].kind. Build must therefore run once
 * before any of them. Show and Write address the record's columns by each field's position, and
 * Check walks the fields in order, stopping at the first failure with a FunOK warning and the
 * focus on that control.
 */
#include "fieldeditor.h"

#include "func.h"

#include "db/adodataset.h"
#include "ui/controls/edit.h"
#include "ui/exceptionguard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace korvel {

// The other factories start from this one, so every field gets name, label, position and required
// the same way before its kind is overwritten.
TFieldEditor::Field TFieldEditor::TextField(const char* name, QString label, int position,
                                            QString required) {
  Field f;
  f.kind = Kind::Text;
  f.name = name;
  f.label = std::move(label);
  f.position = position;
  f.required = std::move(required);
  return f;
}

TFieldEditor::Field TFieldEditor::NumberField(const char* name, QString label, int position,
                                              QString required, int min, int max) {
  Field f = TextField(name, std::move(label), position, std::move(required));
  f.kind = Kind::Number;
  f.min = min;
  f.max = max;
  return f;
}

TFieldEditor::Field TFieldEditor::ChoiceField(const char* name, QString label, int position,
                                              QString required, QStringList items) {
  Field f = TextField(name, std::move(label), position, std::move(required));
  f.kind = Kind::Choice;
  f.items = std::move(items);
  return f;
}

TFieldEditor::Field TFieldEditor::HideField(const char* name, QString label, int position,
                                            QString caption) {
  // A hide flag takes no required name, since Check never tests it.
  Field f = TextField(name, std::move(label), position);
  f.kind = Kind::HideFlag;
  f.caption = std::move(caption);
  return f;
}

TFieldEditor::TFieldEditor(std::vector<Field> fields) : fields_(std::move(fields)) {}

void TFieldEditor::Build(QWidget* panel, QObject* context, const AddRow& addRow) {
  // The indices line up: the control made for fields_[i] lands at controls_[i], which the click
  // lambda below captures by index.
  for (size_t i = 0; i < fields_.size(); ++i) {
    const Field& f = fields_[i];
    QWidget* control = nullptr;
    switch (f.kind) {
    case Kind::Text:
      control = new TEdit(panel);
      break;
    case Kind::Number: {
      auto* edit = new TEdit(panel);
      edit->SetNumbersOnly(true);
      control = edit;
      break;
    }
    case Kind::Choice: {
      auto* combo = new QComboBox(panel);
      combo->addItems(f.items);
      combo->setCurrentIndex(-1);
      control = combo;
      break;
    }
    case Kind::HideFlag: {
      // Without a fixed caption the box starts unchecked with the unchecked text and is relabelled
      // on each click.
      auto* check = new QCheckBox(f.caption.isEmpty() ? QStringLiteral("Нет") : f.caption, panel);
      if (f.caption.isEmpty())
        connectGuarded(check, &QCheckBox::clicked, context, [this, i] { showHideCaption(i); });
      control = check;
      break;
    }
    }
    control->setObjectName(QLatin1String(f.name));
    controls_.push_back(control);
    addRow(f.label, control);
  }
}

// Does nothing for a fixed caption; otherwise the text follows the current check state.
void TFieldEditor::showHideCaption(size_t field) {
  if (!fields_[field].caption.isEmpty())
    return;
  auto* check = static_cast<QCheckBox*>(controls_[field]);
  check->setText(check->isChecked() ? "Да" : "Нет");
}

void TFieldEditor::Show(TADODataSet& record) {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const Field& f = fields_[i];
    // Columns are found by each field's position, so the order of fields_ need not match the order
    // of the columns.
    const TField& value = record.Fields(f.position);
    switch (f.kind) {
    case Kind::Text:
    case Kind::Number:
      static_cast<QLineEdit*>(controls_[i])->setText(value.AsString());
      break;
    case Kind::Choice: {
      auto* combo = static_cast<QComboBox*>(controls_[i]);
      const qint64 index = value.IsNull() ? -1 : value.AsInt64();
      // A NULL or any stored index outside the items leaves nothing chosen.
      combo->setCurrentIndex(index >= 0 && index < combo->count() ? int(index) : -1);
      break;
    }
    case Kind::HideFlag:
      static_cast<QCheckBox*>(controls_[i])->setChecked(!value.IsNull() && value.AsInt64() != 0);
      showHideCaption(i);
      break;
    }
  }
}

void TFieldEditor::Clear() {
  for (size_t i = 0; i < fields_.size(); ++i) {
    switch (fields_[i].kind) {
    case Kind::Text:
    case Kind::Number:
      static_cast<QLineEdit*>(controls_[i])->clear();
      break;
    case Kind::Choice:
      static_cast<QComboBox*>(controls_[i])->setCurrentIndex(-1);
      break;
    case Kind::HideFlag:
      static_cast<QCheckBox*>(controls_[i])->setChecked(false);
      // An unchecked box never reads "Да" from the row shown before.
      showHideCaption(i);
      break;
    }
  }
}

// Check reads the edits as they are, so this must run before it if blanks around a name or number
// are not to count.
void TFieldEditor::TrimTexts() {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].kind != Kind::Text && fields_[i].kind != Kind::Number)
      continue;
    auto* edit = static_cast<QLineEdit*>(controls_[i]);
    const QString trimmed = edit->text().trimmed();
    if (trimmed != edit->text())
      edit->setText(trimmed);
  }
}

// Relies on the name being the first Text field in the list; Number fields are skipped.
QLineEdit* TFieldEditor::NameEdit() const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].kind == Kind::Text)
      return static_cast<QLineEdit*>(controls_[i]);
  return nullptr;
}

QWidget* TFieldEditor::Control(const char* name) const {
  // Bounded by both vectors, so a lookup made before Build returns nullptr instead of reading past
  // controls_.
  for (size_t i = 0; i < fields_.size() && i < controls_.size(); ++i)
    if (std::strcmp(fields_[i].name, name) == 0)
      return controls_[i];
  return nullptr;
}

bool TFieldEditor::Warn(QWidget* control, const QString& field, int code) {
  FunOK(field, code);
  control->setFocus();
  return false;
}

// Warning codes by failure: 1 for a required text or number left empty, 2 for a number that does
// not parse, lies outside [min, max] or holds a non-digit, and 6 for a required choice with
// nothing chosen.
bool TFieldEditor::Check() {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const Field& f = fields_[i];
    QWidget* control = controls_[i];
    switch (f.kind) {
    case Kind::Text:
      if (!f.required.isEmpty() && static_cast<QLineEdit*>(control)->text().isEmpty())
        return Warn(control, f.required, 1);
      break;
    case Kind::Number: {
      const QString text = static_cast<QLineEdit*>(control)->text();
      if (text.isEmpty()) {
        if (!f.required.isEmpty())
          return Warn(control, f.required, 1);
        break;
      }
      // Digits only and within range; anything else is not a count.
      static const QRegularExpression nonDigit("[^0-9]");
      bool ok = false;
      const int value = text.toInt(&ok);
      // "+5" and "-5" both convert through toInt, but the non-digit test still refuses them.
      if (!ok || value < f.min || value > f.max || text.contains(nonDigit))
        return Warn(control, f.required.isEmpty() ? QString(f.label).remove(':') : f.required, 2);
      break;
    }
    case Kind::Choice:
      if (!f.required.isEmpty() && static_cast<QComboBox*>(control)->currentIndex() < 0)
        return Warn(control, f.required, 6);
      break;
    case Kind::HideFlag:
      break;
    }
  }
  return true;
}

void TFieldEditor::Write(TADODataSet& record) {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const Field& f = fields_[i];
    TField& value = record.Fields(f.position);
    QWidget* control = controls_[i];
    switch (f.kind) {
    case Kind::Text:
    case Kind::Number: {
      const QString text = static_cast<QLineEdit*>(control)->text();
      // An empty edit stores NULL; a number is stored through toInt, which yields 0 for text that
      // does not parse if Check was skipped.
      if (text.isEmpty())
        value.Clear();
      else if (f.kind == Kind::Number)
        value.SetAsInteger(text.toInt());
      else
        value.SetAsString(text);
      break;
    }
    case Kind::Choice: {
      const int index = static_cast<QComboBox*>(control)->currentIndex();
      // No item chosen stores NULL, the same way Show maps NULL to no selection.
      if (index < 0)
        value.Clear();
      else
        value.SetAsInteger(index);
      break;
    }
    case Kind::HideFlag:
      // Always 0 or 1, never NULL.
      value.SetAsInteger(static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0);
      break;
    }
  }
}

} // namespace korvel
