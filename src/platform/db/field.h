#pragma once
// One column of an open dataset, read and written at the dataset's current
// record. Reading a NULL gives the empty text, 0, false or an invalid
// date-time; IsNull tells them apart. Writing requires the dataset to be in
// Edit or Insert state; the value is converted to the column's type at once,
// so a text that is not a number raises EDatabaseError when it is set.

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

class TADODataSet;

class TField {
public:
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const QString& FieldName() const { return name_; }
  int Index() const { return index_; }
  QMetaType DataType() const { return type_; }
  TADODataSet* DataSet() const { return dataSet_; }

  // The stored value itself, valid until the cursor moves or the record
  // changes; copy it to keep it.
  const QVariant& Value() const;
  bool IsNull() const;
  QString AsString() const;
  int AsInteger() const;
  qint64 AsInt64() const;
  bool AsBoolean() const;
  double AsFloat() const;
  QDateTime AsDateTime() const;
  QByteArray AsBytes() const; // blobs

  void SetValue(const QVariant& value); // a null QVariant sets NULL
  void SetAsString(const QString& value);
  void SetAsInteger(int value);
  void SetAsInt64(qint64 value);
  void SetAsBoolean(bool value);
  void SetAsFloat(double value);
  void SetAsDateTime(const QDateTime& value);
  void SetAsBytes(const QByteArray& value);
  void Clear(); // NULL

private:
  friend class TADODataSet;
  TField(TADODataSet* dataSet, int index, const QString& name, QMetaType type)
      : dataSet_(dataSet), index_(index), name_(name), type_(type) {}
  const QVariant& stored() const;

  TADODataSet* dataSet_;
  int index_;
  QString name_;
  QMetaType type_;
};
