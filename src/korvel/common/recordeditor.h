#pragma once
// The Browse/Edit cycle of one record of a table, shared by every window
// that edits rows: Add, Edit, OK, Cancel and Delete, which controls each
// state enables, the quote cleaning before a save, the key from the
// table's generator, the write in one batch, and what happens when the
// database refuses it (nothing stays pending, the input stays on screen).
// What differs between windows (how a record is shown, checked, written and
// reloaded) the window supplies as hooks.

#include <QString>

#include <functional>
#include <vector>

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
  };

  TRecordEditor(TADODataSet& table, TADOConnection& connection, TRecordHooks& hooks,
                Options options);

  // Takes the controls; their buttons call Add, Edit, OK and Cancel (or
  // Delete), guarded, in context.
  void SetControls(Controls controls, QObject* context);
  // Whether Add and Edit are offered at all (a type is chosen, say).
  void SetAvailable(std::function<bool()> available) { available_ = std::move(available); }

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
  void enable(bool editing);

  TADODataSet& table_;
  TADOConnection& connection_;
  TRecordHooks& hooks_;
  Options options_;
  Controls controls_;
  std::function<bool()> available_;
  QString cancelCaption_;
  int currentId_ = 0;
  bool isNew_ = false;
  bool editing_ = false;
};

} // namespace korvel
