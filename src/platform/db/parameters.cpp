/*
 * Keeps one TParameter per distinct name and one per "?", together with a map from each "?"
 * position to its parameter. A name used twice is therefore set once and bound at both positions.
 * Reset builds both lists; BoundValues walks the position map to produce the values in statement
 * order.
 */
#include "parameters.h"

#include "errors.h"

void TParameter::SetValue(const QVariant& value) {
  value_ = value;
  assigned_ = true;
}

TParameter& TParameters::Items(int i) {
  if (i < 0 || i >= Count())
    throw EDatabaseError(
        QStringLiteral("Parameter index %1 is out of range (%2 parameters).").arg(i).arg(Count()));
  return params_[size_t(i)];
}

TParameter* TParameters::FindParam(const QString& name) {
  for (TParameter& p : params_)
    if (!p.Name().isEmpty() && p.Name().compare(name, Qt::CaseInsensitive) == 0)
      return &p;
  return nullptr;
}

TParameter& TParameters::ParamByName(const QString& name) {
  if (TParameter* p = FindParam(name))
    return *p;
  throw EDatabaseError(QStringLiteral("Parameter '%1' not found.").arg(name));
}

void TParameters::SetValues(const QVariantList& values) {
  if (values.size() != Count())
    throw EDatabaseError(QStringLiteral("The statement takes %1 parameter values, %2 given.")
                             .arg(Count())
                             .arg(values.size()));
  for (int i = 0; i < Count(); ++i)
    params_[size_t(i)].SetValue(values[i]);
}

void TParameters::Reset(const QStringList& positionNames) {
  // Earlier values are dropped, so every parameter must be set again after Reset.
  params_.clear();
  paramOfPosition_.clear();
  for (const QString& name : positionNames) {
    TParameter* existing = name.isEmpty() ? nullptr : FindParam(name);
    if (existing) {
      // A repeated name reuses its earlier parameter: names {"id", "", "id"} give two parameters
      // and positions {0, 1, 0}.
      paramOfPosition_.push_back(int(existing - params_.data()));
    } else {
      params_.emplace_back(name);
      paramOfPosition_.push_back(int(params_.size()) - 1);
    }
  }
}

QVariantList TParameters::BoundValues() const {
  QVariantList values;
  values.reserve(qsizetype(paramOfPosition_.size()));
  for (int index : paramOfPosition_) {
    const TParameter& p = params_[size_t(index)];
    if (!p.Assigned())
      throw EDatabaseError(
          QStringLiteral("Parameter '%1' has no value.")
              .arg(p.Name().isEmpty() ? QStringLiteral("#%1").arg(index + 1) : p.Name()));
    values.append(p.Value());
  }
  return values;
}
