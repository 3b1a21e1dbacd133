#include "fieldbinding.h"

#include "func.h"
#include "typedtext.h"

#include "db/field.h"
#include "ui/controls/edit.h"
#include "ui/controls/maskedit.h"
#include "ui/exceptionguard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QListWidget>

namespace korvel {

TFieldBinding::~TFieldBinding() = default;

bool TFieldBinding::Warn(int code) const {
  FunOK(FailureLabel(), code);
  QWidget* control = Control();
  control->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->selectAll();
  return false;
}

bool TFieldBinding::Check() {
  if (IsNull())
    return spec_.emptyCode == 0 || Warn(spec_.emptyCode);
  if (!IsValid())
    return Warn(spec_.badCode != 0 ? spec_.badCode : kWarnFill);
  return true;
}

void TFieldBinding::Write(TField& field) const {
  field.SetValue(Value());
}

namespace {

// Frame and margins of a line edit around its text.
constexpr int kEditPadding = 12;
// How a short date is shown and, in a text column, stored.
const QString kShortDate = QStringLiteral("dd.MM.yy");

// A single-line edit holding text, or an integer when digits only.
class TextBinding : public TFieldBinding {
public:
  TextBinding(const FieldSpec& spec, QWidget* parent)
      : TFieldBinding(spec), edit_(new TEdit(parent)) {
    edit_->SetNumbersOnly(spec.kind == FieldKind::Integer);
  }
  QWidget* Control() const override { return edit_; }
  void Show(const TField& value) override { edit_->setText(value.AsString()); }
  void Clear() override { edit_->clear(); }
  bool IsNull() const override { return edit_->text().isEmpty(); }
  QVariant Value() const override { return IsNull() ? QVariant() : QVariant(edit_->text()); }
  void Normalise() override {
    if (!Spec().trimmed)
      return;
    const QString trimmed = edit_->text().trimmed();
    if (trimmed != edit_->text())
      edit_->setText(trimmed);
  }

protected:
  QString text() const { return edit_->text(); }

private:
  TEdit* edit_;
};

class IntegerBinding : public TextBinding {
public:
  using TextBinding::TextBinding;
  bool IsValid() const override {
    const std::optional<int> value = IntegerFromText(text());
    return value && *value >= Spec().min && *value <= Spec().max;
  }
  QVariant Value() const override {
    const std::optional<int> value = IntegerFromText(text());
    return value ? QVariant(*value) : QVariant();
  }
};

class YearsMonthsBinding : public TFieldBinding {
public:
  YearsMonthsBinding(const FieldSpec& spec, QWidget* parent)
      : TFieldBinding(spec), edit_(new TMaskEdit(parent)) {
    edit_->SetEditMask(yearsmonths::kMask);
  }
  QWidget* Control() const override { return edit_; }
  void Show(const TField& value) override {
    if (value.IsNull())
      edit_->Clear();
    else
      edit_->SetText(yearsmonths::ToEditText(value.AsString()));
  }
  void Clear() override { edit_->Clear(); }
  bool IsNull() const override { return typed().state == yearsmonths::Typed::Empty; }
  bool IsValid() const override {
    const yearsmonths::Typed::State state = typed().state;
    return state == yearsmonths::Typed::Empty || state == yearsmonths::Typed::Valid;
  }
  QVariant Value() const override {
    const yearsmonths::Typed t = typed();
    return t.state == yearsmonths::Typed::Valid ? QVariant(t.stored) : QVariant();
  }

protected:
  QString FailureLabel() const override {
    if (typed().state == yearsmonths::Typed::TooManyMonths && !Spec().monthsLabel.isEmpty())
      return Spec().monthsLabel;
    return TFieldBinding::FailureLabel();
  }

private:
  yearsmonths::Typed typed() const { return yearsmonths::FromMaskText(edit_->Text()); }
  TMaskEdit* edit_;
};

class ChoiceBinding : public TFieldBinding {
public:
  ChoiceBinding(const FieldSpec& spec, QWidget* parent)
      : TFieldBinding(spec), combo_(new QComboBox(parent)) {
    combo_->addItems(spec.items);
    combo_->setCurrentIndex(-1);
  }
  QWidget* Control() const override { return combo_; }
  void Show(const TField& value) override {
    const qint64 index = value.IsNull() ? -1 : value.AsInt64();
    combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? int(index) : -1);
  }
  void Clear() override { combo_->setCurrentIndex(-1); }
  bool IsNull() const override { return combo_->currentIndex() < 0; }
  QVariant Value() const override {
    return IsNull() ? QVariant() : QVariant(combo_->currentIndex());
  }

private:
  QComboBox* combo_;
};

class FlagBinding : public TFieldBinding {
public:
  FlagBinding(const FieldSpec& spec, QWidget* parent, QObject* context)
      : TFieldBinding(spec), check_(new QCheckBox(parent)) {
    if (spec.flagCaption.isEmpty())
      connectGuarded(check_, &QCheckBox::clicked, context, [this] { showCaption(); });
    showCaption();
  }
  QWidget* Control() const override { return check_; }
  void Show(const TField& value) override {
    check_->setChecked(!value.IsNull() && value.AsInt64() != 0);
    showCaption();
  }
  void Clear() override {
    check_->setChecked(false);
    // An unchecked box never reads "Да" from the row shown before.
    showCaption();
  }
  bool IsNull() const override { return false; }
  QVariant Value() const override { return check_->isChecked() ? 1 : 0; }

private:
  void showCaption() {
    const QString& fixed = Spec().flagCaption;
    check_->setText(!fixed.isEmpty()      ? fixed
                    : check_->isChecked() ? Spec().flagOn
                                          : Spec().flagOff);
  }
  QCheckBox* check_;
};

class DateBinding : public TFieldBinding {
public:
  DateBinding(const FieldSpec& spec, QWidget* parent)
      : TFieldBinding(spec), edit_(new TMaskEdit(parent)) {
    edit_->SetEditMask("!99/99/99;1;_");
  }
  QWidget* Control() const override { return edit_; }
  void Show(const TField& value) override {
    if (value.IsNull())
      edit_->Clear();
    else if (Spec().dateAsText)
      edit_->SetText(value.AsString());
    else
      edit_->SetText(value.AsDateTime().date().toString(kShortDate));
  }
  void Clear() override { edit_->Clear(); }
  bool IsNull() const override {
    for (const QChar ch : edit_->Text())
      if (ch != QLatin1Char(' ') && ch != QLatin1Char('.'))
        return false;
    return true;
  }
  bool IsValid() const override { return typed().has_value(); }
  QVariant Value() const override {
    const std::optional<QDate> date = typed();
    if (!date)
      return QVariant();
    return Spec().dateAsText ? QVariant(date->toString(kShortDate)) : QVariant(*date);
  }

private:
  std::optional<QDate> typed() const {
    return ShortDateFromText(edit_->Text(), QDate::currentDate().year());
  }
  TMaskEdit* edit_;
};

class ListBinding : public TFieldBinding {
public:
  ListBinding(const FieldSpec& spec, QWidget* parent)
      : TFieldBinding(spec), list_(new QListWidget(parent)) {}
  QWidget* Control() const override { return list_; }
  void Show(const TField& value) override {
    list_->clear();
    list_->addItems(SplitList(value.AsString()));
  }
  void Clear() override { list_->clear(); }
  bool IsNull() const override { return list_->count() == 0; }
  QVariant Value() const override {
    if (IsNull())
      return QVariant();
    QString text;
    for (int i = 0; i < list_->count(); ++i)
      text += list_->item(i)->text() + ";";
    return text;
  }

private:
  QListWidget* list_;
};

} // namespace

std::unique_ptr<TFieldBinding> MakeBinding(const FieldSpec& spec, QWidget* parent,
                                           QObject* context) {
  std::unique_ptr<TFieldBinding> binding;
  switch (spec.kind) {
  case FieldKind::Text:
    binding = std::make_unique<TextBinding>(spec, parent);
    break;
  case FieldKind::Integer:
    binding = std::make_unique<IntegerBinding>(spec, parent);
    break;
  case FieldKind::YearsMonths:
    binding = std::make_unique<YearsMonthsBinding>(spec, parent);
    break;
  case FieldKind::Choice:
    binding = std::make_unique<ChoiceBinding>(spec, parent);
    break;
  case FieldKind::Flag:
    binding = std::make_unique<FlagBinding>(spec, parent, context);
    break;
  case FieldKind::Date:
    binding = std::make_unique<DateBinding>(spec, parent);
    break;
  case FieldKind::List:
    binding = std::make_unique<ListBinding>(spec, parent);
    break;
  }
  QWidget* control = binding->Control();
  control->setObjectName(QLatin1String(spec.name));
  // A number or a period is read whole: its edit is never narrower than
  // the widest value of its kind.
  const char* widest = spec.kind == FieldKind::Integer       ? "00000000"
                       : spec.kind == FieldKind::YearsMonths ? "00г. 00м. "
                       : spec.kind == FieldKind::Date        ? "00.00.00 "
                                                             : nullptr;
  if (widest)
    control->setMinimumWidth(control->fontMetrics().horizontalAdvance(QString::fromUtf8(widest)) +
                             kEditPadding);
  return binding;
}

} // namespace korvel
