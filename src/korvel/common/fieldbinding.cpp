/*
 * Turns each FieldDef into a binding that owns one widget: MakeBinding picks the subclass by kind,
 * names the control after the field, and widens number, period and date edits to fit their widest
 * value. Each subclass maps a stored TField into its widget (Show), reads the widget back as a
 * QVariant in which null means NULL (Value), and says whether anything is typed and whether it
 * parses (IsNull, IsValid). The base Check runs these in a fixed order: empty, then malformed,
 * then too long. It reports the first failure through a warning box that also focuses the control,
 * and Write stores Value into the given field.
 */
#include "fieldbinding.h"

#include "func.h"
#include "typedtext.h"

#include "moduleapplication.h"

#include "db/field.h"
#include "ui/application.h"
#include "ui/controls/edit.h"
#include "ui/controls/maskedit.h"
#include "ui/exceptionguard.h"
#include "ui/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QListWidget>

namespace korvel {

TFieldBinding::~TFieldBinding() = default;

// Builds the warning from FailureLabel(), which a subclass may override to name something other
// than the field's label, and the code, then shows it like any other text; the result is always
// false.
bool TFieldBinding::Warn(int code) const {
  return WarnText(FunOKText(FailureLabel(), code));
}

// Returns false in every case so a check can end with return WarnText(...); the focus moves only
// after the message box call returns, and the text is selected only when the control is a
// QLineEdit.
bool TFieldBinding::WarnText(const QString& text) const {
  Application()->MessageBox(text, "Внимание!", MB_ICONWARNING);
  QWidget* control = Control();
  control->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->selectAll();
  return false;
}

// Order matters: IsNull is asked first, so IsValid never sees an empty control (an empty integer
// edit would not parse), and the length is checked only for a value that is both present and
// valid.
bool TFieldBinding::Check() {
  // With nothing typed, the field passes when no emptyCode was set, so the column stores NULL;
  // otherwise the emptiness warning is shown.
  if (IsNull())
    return desc_.emptyCode == 0 || Warn(desc_.emptyCode);
  // A present but malformed value uses the field's badCode, falling back to kWarnFill when the
  // definition left it at 0.
  if (!IsValid())
    return Warn(desc_.badCode != 0 ? desc_.badCode : kWarnFill);
  // LengthLimitExceeded returns the limit itself, not the excess: with a 50-character column and
  // 51 characters typed, the message cites 50; 0 means the text fits or there is no limit.
  if (const int limit = LengthLimitExceeded())
    return WarnText(QStringLiteral("Текст в поле «%1» длиннее %2 знаков. Сократите его.")
                        .arg(desc_.label)
                        .arg(limit));
  return true;
}

// Value() already turns an empty control into a null QVariant, so nothing typed writes NULL.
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
  // IntegerBinding inherits this constructor, so the digits-only switch follows the definition's
  // kind rather than the class.
  TextBinding(const FieldDef& desc, QWidget* parent)
      : TFieldBinding(desc), edit_(new TEdit(parent)) {
    edit_->SetNumbersOnly(desc.kind == FieldKind::Integer);
  }
  QWidget* Control() const override { return edit_; }
  void Show(const TField& value) override { edit_->setText(value.AsString()); }
  void Clear() override { edit_->clear(); }
  bool IsNull() const override { return edit_->text().isEmpty(); }
  QVariant Value() const override { return IsNull() ? QVariant() : QVariant(edit_->text()); }
  // Only plain text fields take the column length; an Integer edit, which shares this class, keeps
  // no length limit.
  void LimitLength(int characters) override {
    if (Desc().kind == FieldKind::Text)
      edit_->SetLengthLimit(characters);
  }
  // A limit of 0 or less means no limit and yields 0; otherwise the limit is returned only when
  // the current text is longer than it.
  int LengthLimitExceeded() const override {
    const int limit = edit_->LengthLimit();
    return limit > 0 && edit_->text().size() > limit ? limit : 0;
  }
  // Does nothing for fields declared Untrimmed; otherwise the edit is rewritten only when trimming
  // removed something, so an unchanged edit is left untouched.
  void Normalise() override {
    if (!Desc().trimmed)
      return;
    const QString trimmed = edit_->text().trimmed();
    if (trimmed != edit_->text())
      edit_->setText(trimmed);
  }

protected:
  // Lets IntegerBinding parse the typed text without reaching the private edit.
  QString text() const { return edit_->text(); }

private:
  TEdit* edit_;
};

class IntegerBinding : public TextBinding {
public:
  using TextBinding::TextBinding;
  // An empty edit would fail here, but Check tests IsNull first; a number outside the definition's
  // [min, max] counts as malformed, e.g. Range(1, 24) refuses 25.
  bool IsValid() const override {
    const std::optional<int> value = IntegerFromText(text());
    return value && *value >= Desc().min && *value <= Desc().max;
  }
  // Stores an integer instead of the text the base class would give; text that does not parse
  // yields NULL.
  QVariant Value() const override {
    const std::optional<int> value = IntegerFromText(text());
    return value ? QVariant(*value) : QVariant();
  }
};

class YearsMonthsBinding : public TFieldBinding {
public:
  YearsMonthsBinding(const FieldDef& desc, QWidget* parent)
      : TFieldBinding(desc), edit_(new TMaskEdit(parent)) {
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
  // Empty passes here as well, so only other parser states, such as too many months, reach the
  // warning.
  bool IsValid() const override {
    const yearsmonths::Typed::State state = typed().state;
    return state == yearsmonths::Typed::Empty || state == yearsmonths::Typed::Valid;
  }
  QVariant Value() const override {
    const yearsmonths::Typed t = typed();
    // The stored form comes from the parser's stored member, not from the edit text as shown.
    return t.state == yearsmonths::Typed::Valid ? QVariant(t.stored) : QVariant();
  }

protected:
  // When the parser reports too many months and MonthsLabel was given, the warning names that
  // label instead of the field's own.
  QString FailureLabel() const override {
    if (typed().state == yearsmonths::Typed::TooManyMonths && !Desc().monthsLabel.isEmpty())
      return Desc().monthsLabel;
    return TFieldBinding::FailureLabel();
  }

private:
  // Parsed again on each call rather than cached, so IsNull, IsValid, Value and FailureLabel each
  // read the text as it is at that moment.
  yearsmonths::Typed typed() const { return yearsmonths::FromMaskText(edit_->Text()); }
  TMaskEdit* edit_;
};

class ChoiceBinding : public TFieldBinding {
public:
  ChoiceBinding(const FieldDef& desc, QWidget* parent)
      : TFieldBinding(desc), combo_(new QComboBox(parent)) {
    combo_->addItems(desc.items);
    // Starts with no item chosen, so an unfilled control reads as NULL until a row is shown.
    combo_->setCurrentIndex(-1);
  }
  QWidget* Control() const override { return combo_; }
  void Show(const TField& value) override {
    const qint64 index = value.IsNull() ? -1 : value.AsInt64();
    // A NULL or any stored index outside the items, e.g. 5 with three items, shows no selection
    // and therefore reads back as NULL.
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
  FlagBinding(const FieldDef& desc, QWidget* parent, QObject* context)
      : TFieldBinding(desc), check_(new QCheckBox(parent)) {
    // Only a box without a fixed caption needs its text refreshed on each click; the guarded
    // connection is tied to context.
    if (desc.flagCaption.isEmpty())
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
  // A check box always has a value, so Required never triggers for it and it always stores 0 or 1.
  bool IsNull() const override { return false; }
  QVariant Value() const override { return check_->isChecked() ? 1 : 0; }

private:
  void showCaption() {
    const QString& fixed = Desc().flagCaption;
    // A fixed caption wins; otherwise the text follows the check state through flagOn and flagOff.
    check_->setText(!fixed.isEmpty()      ? fixed
                    : check_->isChecked() ? Desc().flagOn
                                          : Desc().flagOff);
  }
  QCheckBox* check_;
};

class DateBinding : public TFieldBinding {
public:
  DateBinding(const FieldDef& desc, QWidget* parent)
      : TFieldBinding(desc), edit_(new TMaskEdit(parent)) {
    edit_->SetEditMask("!99/99/99;1;_");
  }
  QWidget* Control() const override { return edit_; }
  // A date kept in a text column is shown exactly as stored, while a date column is formatted with
  // kShortDate.
  void Show(const TField& value) override {
    if (value.IsNull())
      edit_->Clear();
    else if (Desc().dateAsText)
      edit_->SetText(value.AsString());
    else
      edit_->SetText(value.AsDateTime().date().toString(kShortDate));
  }
  void Clear() override { edit_->Clear(); }
  // Counts as empty when the masked text holds only blanks and dots, that is, no other character
  // was typed.
  bool IsNull() const override {
    for (const QChar ch : edit_->Text())
      if (ch != QLatin1Char(' ') && ch != QLatin1Char('.'))
        return false;
    return true;
  }
  bool IsValid() const override { return typed().has_value(); }
  // A text column receives the date re-rendered through kShortDate, so the stored form does not
  // depend on how it was typed; a date column gets a QDate.
  QVariant Value() const override {
    const std::optional<QDate> date = typed();
    if (!date)
      return QVariant();
    return Desc().dateAsText ? QVariant(date->toString(kShortDate)) : QVariant(*date);
  }

private:
  // The current year is passed to the parser on every call, so how a two-digit year is read may
  // depend on when the check runs.
  std::optional<QDate> typed() const {
    return ShortDateFromText(edit_->Text(), QDate::currentDate().year());
  }
  TMaskEdit* edit_;
};

class ListBinding : public TFieldBinding {
public:
  ListBinding(const FieldDef& desc, QWidget* parent)
      : TFieldBinding(desc), list_(new QListWidget(parent)) {}
  QWidget* Control() const override { return list_; }
  void Show(const TField& value) override {
    // Cleared first so that items from the previously shown row do not accumulate.
    list_->clear();
    list_->addItems(SplitList(value.AsString()));
  }
  void Clear() override { list_->clear(); }
  bool IsNull() const override { return list_->count() == 0; }
  // Puts a ';' after every item, the last included: items a and b give "a;b;"; an empty list
  // stores NULL.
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

// Each kind maps to one binding class; context is passed only to FlagBinding, the one binding here
// that connects a signal.
std::unique_ptr<TFieldBinding> MakeBinding(const FieldDef& desc, QWidget* parent,
                                           QObject* context) {
  std::unique_ptr<TFieldBinding> binding;
  switch (desc.kind) {
  case FieldKind::Text:
    binding = std::make_unique<TextBinding>(desc, parent);
    break;
  case FieldKind::Integer:
    binding = std::make_unique<IntegerBinding>(desc, parent);
    break;
  case FieldKind::YearsMonths:
    binding = std::make_unique<YearsMonthsBinding>(desc, parent);
    break;
  case FieldKind::Choice:
    binding = std::make_unique<ChoiceBinding>(desc, parent);
    break;
  case FieldKind::Flag:
    binding = std::make_unique<FlagBinding>(desc, parent, context);
    break;
  case FieldKind::Date:
    binding = std::make_unique<DateBinding>(desc, parent);
    break;
  case FieldKind::List:
    binding = std::make_unique<ListBinding>(desc, parent);
    break;
  }
  QWidget* control = binding->Control();
  control->setObjectName(QLatin1String(desc.name));
  // A number or a period is read whole: its edit is never narrower than
  // the widest value of its kind.
  const char* widest = desc.kind == FieldKind::Integer       ? "00000000"
                       : desc.kind == FieldKind::YearsMonths ? "00г. 00м. "
                       : desc.kind == FieldKind::Date        ? "00.00.00 "
                                                             : nullptr;
  // The minimum width is the font's advance of the sample plus kEditPadding: at 7 pixels per
  // character, the eight-digit integer sample gives 56 + 12 = 68; text, choice, flag and list
  // controls keep their default width.
  if (widest)
    control->setMinimumWidth(control->fontMetrics().horizontalAdvance(QString::fromUtf8(widest)) +
                             kEditPadding);
  return binding;
}

} // namespace korvel
