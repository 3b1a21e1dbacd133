#pragma once
// The side list of aircraft types of the per-type windows: a read-only tree
// with one root node per type, filled for one of the module's lists (some
// lists keep only the types with an APU, only helicopters, ...). Picking a
// type (click, right click, Enter or an arrow key) hands it to the window
// that owns the frame. Types whose name holds "Hide" in any case are never
// listed.

#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include <span>

class TADOConnection;

namespace korvel {

class TTipVSForm;

// One list of types: the tag of the window (and list) it is for, and what it
// adds to the condition of the query.
struct TipVSList {
  const char* ownerTag;
  const char* extraCondition; // inserted before " Order By"; empty for none
};

// The tree itself. Typing a letter does not jump to a type: only Enter and
// the arrow keys move through the list, so the highlighted type is always the
// one the window shows.
class TTipVSTree : public QTreeWidget {
  Q_OBJECT
public:
  explicit TTipVSTree(QWidget* parent = nullptr);
  void keyboardSearch(const QString& search) override;
};

class TfrTipVS : public QWidget {
  Q_OBJECT

public:
  // owner: the window the chosen types go to (may be nullptr: then nothing is
  // delivered). The frame never outlives it in practice; it is held weakly.
  explicit TfrTipVS(TTipVSForm* owner = nullptr, QWidget* parent = nullptr);
  ~TfrTipVS() override;

  // Every list, in the order the owners' tags are compared.
  static std::span<const TipVSList> Lists();
  // The list of a tag, or nullptr.
  static const TipVSList* FindList(const QString& ownerTag);
  // The query of a list's types, alphabetical, ties by ID.
  static QString ListSql(const TipVSList& list);

  // Fills the tree with the types of the list of ownerTag, read through conn,
  // and remembers the tag. Raises Exception for a tag of no list.
  void Fill(const QString& ownerTag, TADOConnection* conn);

  const QString& OwnerTag() const { return ownerTag_; }
  TTipVSForm* OwnerForm() const { return owner_; }
  void SetOwnerForm(TTipVSForm* owner) { owner_ = owner; }

  // The names of the listed types, top to bottom.
  QStringList Types() const;
  // Selects the node of the type and gives the tree the focus; false when the
  // type is not listed.
  bool SelectType(const QString& type);
  // The selected node's text, empty when none is selected.
  QString SelectedType() const;

  // The tree's events, as the tree calls them.
  void TreeViewClick();
  void TreeViewContextPopup(const QPoint& pos);
  void TreeViewKeyUp(int key);

  TTipVSTree* TreeView;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QTreeWidgetItem* selectedNode() const;
  void TypeSelected();

  QString ownerTag_;
  QPointer<TTipVSForm> owner_;
};

} // namespace korvel
