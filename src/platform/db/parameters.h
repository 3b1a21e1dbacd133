#pragma once
// Bound parameters of a dataset's statement. The list is built from the
// placeholders of the statement text: each ":name" once (however often it
// occurs), each "?" on its own. Values are always bound, never written into
// the statement text.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

class TParameter {
public:
  TParameter() = default;
  explicit TParameter(const QString& name) : name_(name) {}

  // Empty for a "?" placeholder.
  const QString& Name() const { return name_; }
  const QVariant& Value() const { return value_; }
  // A null QVariant binds NULL.
  void SetValue(const QVariant& value);
  void Clear() { SetValue(QVariant()); }
  bool Assigned() const { return assigned_; }

private:
  QString name_;
  QVariant value_;
  bool assigned_ = false;
};

class TParameters {
public:
  int Count() const { return int(params_.size()); }
  // Throws EDatabaseError when i is out of range.
  TParameter& Items(int i);
  TParameter& operator[](int i) { return Items(i); }
  // Names are compared without regard to case; throws EDatabaseError when absent.
  TParameter& ParamByName(const QString& name);
  TParameter* FindParam(const QString& name);
  // Assigns the values in the order of the list; the count must match.
  void SetValues(const QVariantList& values);

  // Rebuilds the list for a statement whose "?" positions carry these names
  // (empty for a positional one).
  void Reset(const QStringList& positionNames);
  // One value per "?" position; throws EDatabaseError naming a parameter
  // that was never given a value.
  QVariantList BoundValues() const;

private:
  std::vector<TParameter> params_;
  std::vector<int> paramOfPosition_;
};
