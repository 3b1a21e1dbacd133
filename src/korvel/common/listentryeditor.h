#pragma once
// A list of short entries kept as list-in-text (form periods, programme
// items): the list box and the edit with its right button, "add" or, after
// an entry of the list is clicked while editing, "delete" (the edit then
// says "Нажмите, чтобы удалить ->"). A trimmed, non-empty text is added; a
// ";" (the list's separator) is refused with a message.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class TButtonedEdit;
class TListBox;
class QWidget;

namespace korvel {

class TListEntryEditor : public QObject {
  Q_OBJECT

public:
  // editing: whether the window's editor is open.
  TListEntryEditor(QWidget* parent, const char* listName, const char* editName,
                   std::function<bool()> editing);

  TListBox* List() const { return list_; }
  TButtonedEdit* Edit() const { return edit_; }

  // An entry the list already holds is refused with this message (caption
  // "Внимание!"); empty: the same entry may be listed twice.
  void SetDuplicateMessage(QString text) { duplicateMessage_ = std::move(text); }

  QStringList Entries() const;
  void SetEntries(const QStringList& entries);
  void Clear();

  void RightButtonClick();
  void ListClick();

  static constexpr const char* kDeletePrompt = "Нажмите, чтобы удалить ->";

private:
  void setDeleteMode(bool on);
  bool eventFilter(QObject* watched, QEvent* event) override;

  TListBox* list_;
  TButtonedEdit* edit_;
  std::function<bool()> editing_;
  QString duplicateMessage_;
};

} // namespace korvel
