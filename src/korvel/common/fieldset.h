#pragma once
// The edit controls of a window, declared as data and kept in the order they
// are checked: builds the controls, shows the current record in them, clears
// them, checks them (the first failure warns and stops) and writes them into
// a record.

#include "fieldbinding.h"
#include "fielddef.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QObject;
class QWidget;
class TADODataSet;

namespace korvel {

class TFieldSet {
public:
  explicit TFieldSet(std::vector<FieldDef> defs);
  ~TFieldSet();

  // Puts a created control where its field belongs.
  using Place = std::function<void(const FieldDef& desc, QWidget* control)>;
  // Creates the controls in parent; context owns their guarded connections.
  void Build(QWidget* parent, QObject* context, const Place& place);

  // Also limits the text fields to their columns' lengths.
  void Show(TADODataSet& record);
  void Clear();
  // Trims what the trimmed fields hold, as the checks and the save see it.
  void Normalise();
  // The fields' own rules in order (a text no longer than the column of
  // record holds); the first failure warns and gives false.
  bool Check(TADODataSet& record);
  void Write(TADODataSet& record);

  TFieldBinding* Find(const char* name) const;
  QWidget* Control(const char* name) const;
  // The first text field (the name of the row).
  QLineEdit* NameEdit() const;
  const std::vector<std::unique_ptr<TFieldBinding>>& Bindings() const { return bindings_; }

private:
  void limitLengths(TADODataSet& record);

  std::vector<FieldDef> defs_;
  bool limited_ = false;
  std::vector<std::unique_ptr<TFieldBinding>> bindings_;
};

} // namespace korvel
