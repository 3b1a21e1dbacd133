/*
 * Owns one binding per definition, built in definition order, and forwards each pass to them. Show
 * and Write skip definitions with a negative position, and Check stops at the first binding that
 * refuses. Column lengths are pushed into the bindings once, the first time Show or Check sees an
 * active record.
 */
#include "fieldset.h"

#include "db/adodataset.h"

#include <QLineEdit>

#include <cstring>

namespace korvel {

TFieldSet::TFieldSet(std::vector<FieldDef> defs) : defs_(std::move(defs)) {}

TFieldSet::~TFieldSet() = default;

void TFieldSet::Build(QWidget* parent, QObject* context, const Place& place) {
  // Rebuilding drops the earlier bindings; each new control is handed to place as soon as it is
  // made.
  bindings_.clear();
  for (const FieldDef& desc : defs_) {
    bindings_.push_back(MakeBinding(desc, parent, context));
    place(desc, bindings_.back()->Control());
  }
}

void TFieldSet::limitLengths(TADODataSet& record) {
  // limited_ makes this a one-time step, and with an inactive record it is tried again on the next
  // call; a position outside the record's columns, -1 included, gets no limit.
  if (limited_ || !record.Active())
    return;
  for (const auto& binding : bindings_)
    if (binding->Desc().position >= 0 && binding->Desc().position < record.FieldCount())
      binding->LimitLength(record.TextLength(binding->Desc().position));
  limited_ = true;
}

void TFieldSet::Show(TADODataSet& record) {
  limitLengths(record);
  for (const auto& binding : bindings_)
    if (binding->Desc().position >= 0)
      binding->Show(record.Fields(binding->Desc().position));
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
    if (binding->Desc().position >= 0)
      binding->Write(record.Fields(binding->Desc().position));
}

TFieldBinding* TFieldSet::Find(const char* name) const {
  // When two definitions share a name, the first one wins.
  for (const auto& binding : bindings_)
    if (std::strcmp(binding->Desc().name, name) == 0)
      return binding.get();
  return nullptr;
}

QWidget* TFieldSet::Control(const char* name) const {
  const TFieldBinding* binding = Find(name);
  return binding ? binding->Control() : nullptr;
}

QLineEdit* TFieldSet::NameEdit() const {
  for (const auto& binding : bindings_)
    if (binding->Desc().kind == FieldKind::Text)
      return qobject_cast<QLineEdit*>(binding->Control());
  return nullptr;
}

} // namespace korvel
