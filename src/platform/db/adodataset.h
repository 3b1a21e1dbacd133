#pragma once
// A dataset over the result of one statement on a TADOConnection. Opening
// fetches every row into memory (a client-side cursor); the rows are then
// walked, searched and edited without the database, and changes go back
// either at once (the default lock type, ltOptimistic: Post and Delete write
// and commit immediately) or, with ltBatchOptimistic, all together through
// UpdateBatch in one transaction. See writetarget.h for how the table and the
// key of a written row are found.
//
// Parameters are bound, never pasted into the text: write "?" or ":name" in
// the statement and give the values, most simply as ds.Open(sql, {a, b}).
//
// Eof and Bof behave as usual for such cursors: after First, Bof is true;
// Next on the last record sets Eof and stays on it; both are true on an empty
// dataset. Navigation, Locate, Insert and UpdateBatch first post a record
// being edited (if a field was set; otherwise they cancel it).

#include "adoconnection.h"
#include "field.h"
#include "parameters.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace korvel::db {
class RowStore;
struct Row;
struct WriteTarget;
} // namespace korvel::db

enum TLockType { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

class TADODataSet : public QObject {
  Q_OBJECT

public:
  explicit TADODataSet(QObject* parent = nullptr);
  ~TADODataSet() override;

  TADOConnection* Connection() const { return connection_; }
  void SetConnection(TADOConnection* connection) { connection_ = connection; }

  const QString& CommandText() const { return commandText_; }
  // Closes an open dataset and rebuilds Parameters() from the placeholders.
  void SetCommandText(const QString& sql);
  // When false the text is not searched for placeholders (for PSQL text
  // with ":variables").
  bool ParamCheck() const { return paramCheck_; }
  void SetParamCheck(bool check);
  TParameters& Parameters() { return parameters_; }

  TLockType LockType() const { return lockType_; }
  void SetLockType(TLockType lockType) { lockType_ = lockType; }

  // Runs CommandText with the parameters' values and fetches every row;
  // nothing happens when the dataset is already open. Rows equal to those
  // of the last result, while a clone still holds them, share their values
  // (a window that closes and opens its table again while its grid's clone
  // holds the old rows needs little more memory than for one set of rows).
  void Open();
  // Short form: sets the statement, binds values in order of the
  // placeholders (each ":name" once) and opens.
  void Open(const QString& sql, const QVariantList& values = {});
  void Close();
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active);
  TDataSetState State() const { return state_; }
  // Runs the same statement with the same values again, drops cached
  // changes and moves to the first record. When the statement fails the
  // rows stay as they were; unchanged rows share their values with the old
  // ones while both exist.
  void Requery();
  // Makes this dataset a second cursor over the rows of source (shared, not
  // copied). lockType ltUnspecified takes the source's.
  void Clone(TADODataSet& source, TLockType lockType = ltUnspecified);

  // Fields are created by Open and stay valid while the dataset is open.
  int FieldCount() const { return int(fields_.size()); }
  // The characters the table column of a field holds; 0 when it is no text
  // column of the table the dataset writes (or the dataset writes none).
  int TextLength(int field);
  TField& Fields(int index);
  const TField& Fields(int index) const;
  // Names are compared without regard to case; raises EDatabaseError if absent.
  TField& FieldByName(const QString& name);
  TField* FindField(const QString& name);

  // Records, not counting one being inserted.
  int RecordCount() const;
  int RecNo() const; // 1-based; 0 when empty
  void SetRecNo(int recNo);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return RecordCount() == 0; }
  void First();
  void Next();
  void Prior();
  void Last();
  // Searches all records; moves there and returns true when found, else
  // leaves the cursor where it was. Without options (a whole value, as a
  // key is looked up) the field's index answers in constant time; it is
  // made on the first such search and kept in step with every change.
  bool Locate(const QString& fieldName, const QVariant& value, TLocateOptions options = {});

  void Insert(); // a new record before the current one
  void Append(); // a new record at the end
  void Edit();   // on an empty dataset: Insert
  void Post();
  void Cancel();
  void Delete();
  bool Modified() const { return modified_; }

  // Sends every cached insert, update and delete in one transaction: all or
  // none. On failure the transaction is rolled back, EDatabaseError raised
  // and the cached changes kept for a retry.
  void UpdateBatch();
  // Drops the cached changes: the records are as last read or written.
  void CancelBatch();
  bool UpdatesPending() const;

protected:
  // Runs CommandText with the parameters' values without fetching rows;
  // returns the rows affected (see TADOConnection::Execute).
  int executeCommand();

private:
  friend class TField;
  const QVariant& fieldValue(int index) const;
  void setFieldValue(int index, const QVariant& value);

  TADOConnection& connection() const;
  void checkActive() const;
  void checkWritable() const;
  void checkBrowseMode();
  bool batchMode() const { return lockType_ == ltBatchOptimistic; }
  void attach(std::shared_ptr<korvel::db::RowStore> store);
  void startInsert(bool append);
  void moveTo(int position);
  const korvel::db::WriteTarget& writeTarget();
  void flushPending();
  void postEditNow();
  void postInsertNow();

  QPointer<TADOConnection> connection_;
  QString commandText_;
  QString preparedText_; // CommandText with "?" placeholders only
  bool paramCheck_ = true;
  TParameters parameters_;
  TLockType lockType_ = ltOptimistic;

  std::shared_ptr<korvel::db::RowStore> store_;
  // The rows before the last Close, while anything (a clone) still holds them.
  std::weak_ptr<korvel::db::RowStore> previous_;
  std::vector<std::unique_ptr<TField>> fields_;
  QHash<QString, int> fieldIndex_; // upper-case name -> index

  TDataSetState state_ = dsInactive;
  int pos_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  std::unique_ptr<korvel::db::Row> editRow_; // the record being edited or inserted
  int insertPos_ = 0;
  bool modified_ = false;
};
