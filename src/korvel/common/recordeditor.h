#pragma once
// The Browse/Edit cycle of one record of a table, shared by every window
// that edits rows: Add, Edit, OK, Cancel and Delete, which controls each
// state enables, the quote cleaning before a save, the key from the
// table's generator, the write in one batch, and what happens when the
// database refuses it (nothing stays pending, the input stays on screen).
// What differs between windows (how a record is shown, checked, written and
// reloaded) the window supplies as hooks.

#include <QString>

#include <exception>
#include <functional>
#include <vector>

class Exception;
class QObject;
class QPushButton;
class QWidget;
class TADOConnection;
class TADODataSet;

namespace korvel {

// Replaces each double quote and apostrophe typed into the single-line
// edits and editable combo boxes under root by a blank.
void CleanQuotes(QWidget* root);

class TRecordHooks {
public:
  virtual ~TRecordHooks() = default;
  // The current record into the editor, or the editor emptied.
  virtual void ShowRecord() = 0;
  virtual void ClearEdit() = 0;
  // The checks after the quotes are cleaned; the first failure warns and
  // returns false.
  virtual bool Validate() = 0;
  // Sets the fields of the record being written (new or changed).
  virtual void WriteRecord(TADODataSet& record, bool adding) = 0;
  // After a successful write: read again, refill, reselect CurrentId().
  virtual void AfterSave() = 0;
  // After Cancel or Delete: read again, refill, reselect CurrentId().
  virtual void Reload() = 0;
  // The edit state was entered: focus, and what else the window enables.
  virtual void EnteredEdit(bool /*adding*/) {}
  // Before Add enters the edit state (numbers prepared for the new row).
  virtual void BeforeAdd() {}
  // Before a write: a window that keeps one row may read it again and
  // decide whether it is added (SetAdding).
  virtual void BeforeWrite() {}
  // The question before the current row is deleted; false: keep it.
  virtual bool ConfirmDelete() { return false; }
  // A window whose list rows are not the table's rows deletes in its own
  // way and returns true; the machine then deletes nothing itself.
  virtual bool DeleteInstead() { return false; }
  // The state was set (Browse or Edit) and the editor's own controls with
  // it: what the window enables beyond the panels.
  virtual void EditStateChanged(bool /*editing*/) {}

  // With a save in one transaction (Options::saveInTransaction):
  // After the row is written, before the transaction ends: what belongs to
  // the same save (copies of the row, numbers that must not repeat).
  virtual void WithinSave(TADODataSet& /*record*/, bool /*added*/) {}
  // The transaction was rolled back: nothing of the attempt is in the
  // database; the window drops what it kept of it.
  virtual void SaveUndone() {}
  // Whether a save that failed with error is tried once more in a new
  // transaction (a number someone else took meanwhile, say).
  virtual bool RetrySave(const Exception& /*error*/) { return false; }
};

class TRecordEditor {
public:
  struct Controls {
    QPushButton* add = nullptr; // may be absent
    QPushButton* edit = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    std::vector<QWidget*> panels; // enabled while editing
    QWidget* grid = nullptr;      // disabled while editing; may be absent
    QWidget* root = nullptr;      // whose edits are cleaned of quotes
  };
  struct Options {
    QString generator; // of new keys ("GEN_KORDVIG_ID"); empty: the database's
    // The fourth button deletes the current row while browsing.
    bool canDelete = false;
    // Edit on a missing row adds it (windows that keep one row per type).
    bool editAddsMissing = false;
    // The row and what WithinSave adds are written in one transaction,
    // all or nothing.
    bool saveInTransaction = false;
  };

  TRecordEditor(TADODataSet& table, TADOConnection& connection, TRecordHooks& hooks,
                Options options);

  // Takes the controls; their buttons call Add, Edit, OK and Cancel (or
  // Delete), guarded, in context.
  void SetControls(Controls controls, QObject* context);
  // Whether Add and Edit are offered at all (a type is chosen, say).
  void SetAvailable(std::function<bool()> available) { available_ = std::move(available); }
  // Whether Add is offered besides (a user who may not name a row cannot
  // add one).
  void SetAddAllowed(std::function<bool()> allowed) { addAllowed_ = std::move(allowed); }
  // Whether Edit and Delete have a row to act on (a list that shows fewer
  // rows than the table holds may show none).
  void SetRowShown(std::function<bool()> shown) { rowShown_ = std::move(shown); }

  bool IsEditing() const { return editing_; }
  bool IsNew() const { return isNew_; }
  void SetAdding(bool adding) { isNew_ = adding; }
  int CurrentId() const { return currentId_; }
  void SetCurrentId(int id) { currentId_ = id; }

  void SetBrowseState();
  void SetEditState();

  void Add();
  void Edit();
  // Cleans, checks, writes; false when a check failed (the state stays Edit).
  // A write the database refuses raises, with nothing left pending.
  bool Ok();
  // Back to Browse: drops the pending changes and reloads.
  void Cancel();
  // The fourth button: Cancel while editing, else Delete where allowed.
  void CancelOrDelete();
  void Delete();

  // The user picked the grid row whose key cell holds key.
  void SelectKey(const QString& key);
  // A refresh while editing keeps the edit: adding, or changing a row that
  // is still there after reopen() has read the rows again. Returns whether
  // the edit stays.
  bool KeepEdit(const std::function<void()>& reopen);

private:
  void write();
  void writeInTransaction();
  void undoAttempt();
  bool retryable(const std::exception_ptr& error);
  void enable(bool editing);
  bool canAdd() const;

  TADODataSet& table_;
  TADOConnection& connection_;
  TRecordHooks& hooks_;
  Options options_;
  Controls controls_;
  std::function<bool()> available_;
  std::function<bool()> addAllowed_;
  std::function<bool()> rowShown_;
  QString cancelCaption_;
  int currentId_ = 0;
  bool isNew_ = false;
  bool editing_ = false;
};

} // namespace korvel
