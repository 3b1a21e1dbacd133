#pragma once
// One edit control bound to one column: each kind of field (text, integer,
// years-months, choice, flag, date, list in text) is its own small class that
// shows a stored value, clears itself, says whether anything is typed and
// whether it is a value of its kind, and gives the value to store.

#include "fielddef.h"

#include <QVariant>

#include <memory>

class QObject;
class QWidget;
class TField;

namespace korvel {

class TFieldBinding {
public:
  explicit TFieldBinding(FieldDef desc) : desc_(std::move(desc)) {}
  virtual ~TFieldBinding();
  TFieldBinding(const TFieldBinding&) = delete;
  TFieldBinding& operator=(const TFieldBinding&) = delete;

  const FieldDef& Desc() const { return desc_; }
  virtual QWidget* Control() const = 0;

  // Shows a stored value; NULL clears the control.
  virtual void Show(const TField& value) = 0;
  virtual void Clear() = 0;
  // Nothing is typed (the value to store is NULL).
  virtual bool IsNull() const = 0;
  // What is typed is a value of the field's kind; an empty field is valid.
  virtual bool IsValid() const { return true; }
  // The value to store; a null QVariant stores NULL.
  virtual QVariant Value() const = 0;
  // Puts what is typed into the form it is checked and stored in (trims
  // it), visibly.
  virtual void Normalise() {}
  // The characters the field's column holds (0: no limit): more is neither
  // typed nor pasted, nor stored.
  virtual void LimitLength(int /*characters*/) {}
  // What is typed is longer than the column holds; 0 when it fits.
  virtual int LengthLimitExceeded() const { return 0; }

  // The field's rules: empty where it may not be, or not a value of its
  // kind. A failure shows the warning, focuses the control, selects its
  // text and returns false.
  bool Check();
  void Write(TField& field) const;

  // Shows the warning of code for this field's control.
  bool Warn(int code) const;
  // Shows text as the warning for this field's control.
  bool WarnText(const QString& text) const;

protected:
  // The field's name in the warning for what is typed now.
  virtual QString FailureLabel() const { return desc_.label; }

private:
  FieldDef desc_;
};

// The binding of a field with its control, created in parent; context owns
// the control's guarded connections.
std::unique_ptr<TFieldBinding> MakeBinding(const FieldDef& desc, QWidget* parent, QObject* context);

} // namespace korvel
