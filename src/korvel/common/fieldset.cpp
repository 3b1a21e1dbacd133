#include "fieldset.h"

#include "db/adodataset.h"

#include <QLineEdit>

#include <cstring>

namespace korvel {

TFieldSet::TFieldSet(std::vector<FieldSpec> specs) : specs_(std::move(specs)) {}

TFieldSet::~TFieldSet() = default;

void TFieldSet::Build(QWidget* parent, QObject* context, const Place& place) {
  bindings_.clear();
  for (const FieldSpec& spec : specs_) {
    bindings_.push_back(MakeBinding(spec, parent, context));
    place(spec, bindings_.back()->Control());
  }
}

void TFieldSet::limitLengths(TADODataSet& record) {
  if (limited_ || !record.Active())
    return;
  for (const auto& binding : bindings_)
    if (binding->Spec().position >= 0 && binding->Spec().position < record.FieldCount())
      binding->LimitLength(record.TextLength(binding->Spec().position));
  limited_ = true;
}

void TFieldSet::Show(TADODataSet& record) {
  limitLengths(record);
  for (const auto& binding : bindings_)
    if (binding->Spec().position >= 0)
      binding->Show(record.Fields(binding->Spec().position));
}

void TFieldSet::Clear() {
  for (const auto& binding : bindings_)
    binding->Clear();
}

void TFieldSet::Normalise() {
  for (const auto& binding : bindings_)
    binding->Normalise();
}

bool TFieldSet::Check(TADODataSet& record) {
  limitLengths(record);
  for (const auto& binding : bindings_)
    if (!binding->Check())
      return false;
  return true;
}

void TFieldSet::Write(TADODataSet& record) {
  for (const auto& binding : bindings_)
    if (binding->Spec().position >= 0)
      binding->Write(record.Fields(binding->Spec().position));
}

TFieldBinding* TFieldSet::Find(const char* name) const {
  for (const auto& binding : bindings_)
    if (std::strcmp(binding->Spec().name, name) == 0)
      return binding.get();
  return nullptr;
}

QWidget* TFieldSet::Control(const char* name) const {
  const TFieldBinding* binding = Find(name);
  return binding ? binding->Control() : nullptr;
}

QLineEdit* TFieldSet::NameEdit() const {
  for (const auto& binding : bindings_)
    if (binding->Spec().kind == FieldKind::Text)
      return qobject_cast<QLineEdit*>(binding->Control());
  return nullptr;
}

} // namespace korvel
