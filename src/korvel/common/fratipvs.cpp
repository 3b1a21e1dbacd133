/*
 * Shows the aircraft types of one fixed list as top-level nodes of a read-only tree and hands the
 * picked type to the owning window. Fill looks the owner's tag up in kLists, appends that list's
 * extra condition to the query and loads one node per row. An event filter on the tree and its
 * viewport turns left-button releases, context-menu requests and key releases into the TreeView
 * handlers. Each handler ends in TypeSelected, which delivers only after Fill has stored a known
 * tag and a node is selected.
 */
#include "fratipvs.h"

#include "tipvsform.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "errors.h"
#include "ui/controls/advstringgrid.h"
#include "ui/exceptionguard.h"
#include "ui/focus.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

#include <array>

namespace korvel {
namespace {

// Owners compare their tag with these in this order.
constexpr std::array kLists = {
    TipVSList{"frmKorAgrDvig", ""},
    TipVSList{"frmKorAgregat", ""},
    TipVSList{"frmKorAgrVSU", " And KOL_VO_VSU>0"},
    TipVSList{"frmKorDvigatel", ""},
    TipVSList{"frmKorFormPTOPlaner", ""},
    TipVSList{"frmKorFormPTODvig", " And PTO_DVIG_SEPAR=1"},
    TipVSList{"frmKorProgTO", ""},
    TipVSList{"frmKorKIP", ""},
    TipVSList{"frmKorPlaner", ""},
    TipVSList{"frmKorReductor", " And KOD_VS=1"},
    TipVSList{"frmKorShlang", ""},
    TipVSList{"frmKorVSU", " And KOL_VO_VSU>0"},
    TipVSList{"frmKorZCU", " And KOD_VS=1"},
    TipVSList{"frmKorLebedka", " And KOD_VS=1"},
    TipVSList{"frmKorVozdVintVt", " And KOD_VS=0"},
    TipVSList{"frmKorVozdVintLop", " And KOD_VS=0"},
    TipVSList{"frmKorHvostVintVt", " And KOD_VS=1"},
    TipVSList{"frmKorHvostVintLop", " And KOD_VS=1"},
    TipVSList{"frmKorNesVintVt", " And KOD_VS=1"},
    TipVSList{"frmKorNesVintLop", " And KOD_VS=1"},
    TipVSList{"frmKorPodveska", " And KOD_VS=1"},
    TipVSList{"frmKorOtslRab", ""},
};

} // namespace

TTipVSTree::TTipVSTree(QWidget* parent) : QTreeWidget(parent) {}

// Left empty so typing letters never moves the current node.
void TTipVSTree::keyboardSearch(const QString&) {}

TfrTipVS::TfrTipVS(TTipVSForm* owner, QWidget* parent)
    : QWidget(parent), TreeView(new TTipVSTree(this)), owner_(owner) {
  setObjectName("frTipVS");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TreeView);

  TreeView->setObjectName("TreeView");
  TreeView->setHeaderHidden(true);
  TreeView->setColumnCount(1);
  TreeView->setFrameShape(QFrame::NoFrame);
  TreeView->setIndentation(19);
  TreeView->setRootIsDecorated(false);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView->setContextMenuPolicy(Qt::DefaultContextMenu);
  TreeView->viewport()->setCursor(Qt::PointingHandCursor);
  // Hot tracking: the row under the mouse is highlighted.
  TreeView->setMouseTracking(true);
  TreeView->viewport()->setAttribute(Qt::WA_Hover);
  // The chosen type stays marked while the focus is elsewhere.
  QPalette palette = TreeView->palette();
  // The inactive highlight colours are copied from the active ones.
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  TreeView->setPalette(palette);

  // Mouse and context-menu events arrive at the viewport, and key events at the tree itself, so
  // both need the filter.
  TreeView->viewport()->installEventFilter(this);
  TreeView->installEventFilter(this);
}

TfrTipVS::~TfrTipVS() = default;

std::span<const TipVSList> TfrTipVS::Lists() {
  return kLists;
}

const TipVSList* TfrTipVS::FindList(const QString& ownerTag) {
  // The comparison is exact and case-sensitive. The first entry whose tag matches wins.
  for (const TipVSList& list : kLists)
    if (ownerTag == QLatin1String(list.ownerTag))
      return &list;
  return nullptr;
}

QString TfrTipVS::ListSql(const TipVSList& list) {
  // For frmKorVSU this gives "... Like Upper('%Hide%') And KOL_VO_VSU>0 Order By TIP_VS, ID;".
  return QStringLiteral(
             "Select TIP_VS From TIPOVYE_DANNYE_VS Where Not Upper(TIP_VS) Like Upper('%Hide%')") +
         QString::fromUtf8(list.extraCondition) + QStringLiteral(" Order By TIP_VS, ID;");
}

void TfrTipVS::Fill(const QString& ownerTag, TADOConnection* conn) {
  const TipVSList* list = FindList(ownerTag);
  // This throws before the tree is touched, and so does a failing query, so the old nodes and tag
  // stay.
  if (!list)
    throw Exception("Неизвестный список типов ВС: " + ownerTag);
  TADODataSet types;
  types.SetConnection(conn);
  types.Close();
  types.SetCommandText(ListSql(*list));
  types.Open();
  // The tag is stored only once the query has opened.
  ownerTag_ = ownerTag;
  TreeView->clear();
  QList<QTreeWidgetItem*> nodes;
  for (types.First(); !types.Eof(); types.Next())
    nodes << new QTreeWidgetItem(QStringList{types.Fields(0).AsString()});
  TreeView->addTopLevelItems(nodes);
}

QStringList TfrTipVS::Types() const {
  QStringList names;
  for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
    names << TreeView->topLevelItem(i)->text(0);
  return names;
}

bool TfrTipVS::SelectType(const QString& type) {
  for (int i = 0; i < TreeView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = TreeView->topLevelItem(i);
    if (node->text(0) == type) {
      // Only the first node with that text is used. No type is delivered to the owner here,
      // because only the event handlers call TypeSelected.
      TreeView->setCurrentItem(node);
      TreeView->scrollToItem(node);
      TreeView->setFocus();
      return true;
    }
  }
  return false;
}

QTreeWidgetItem* TfrTipVS::selectedNode() const {
  QTreeWidgetItem* node = TreeView->currentItem();
  // A current node that is not selected counts as no selection.
  return node && node->isSelected() ? node : nullptr;
}

QString TfrTipVS::SelectedType() const {
  QTreeWidgetItem* node = selectedNode();
  return node ? node->text(0) : QString();
}

// The chosen type goes to the window that owns this frame, not to the last
// window of its kind: with two windows of one kind open each keeps its own
// choice, and a window already freed is never reached.
void TfrTipVS::TypeSelected() {
  QTreeWidgetItem* node = selectedNode();
  // Nothing is delivered when there is no selection, when the frame was never filled with a known
  // tag, or when the tree is empty.
  if (!node || !FindList(ownerTag_) || TreeView->topLevelItemCount() == 0)
    return;
  // The owner is copied into a local guard and checked again after the call, because TipVSSelected
  // may close the owner and destroy it.
  QPointer<TTipVSForm> owner = owner_;
  if (!owner)
    return;
  owner->TipVSSelected(node->text(0));
  if (owner) {
    if (TAdvStringGrid* grid = owner->MainGrid())
      grid->Select();
  }
}

void TfrTipVS::TreeViewClick() {
  TypeSelected();
}

void TfrTipVS::TreeViewContextPopup(const QPoint& pos) {
  // A right click selects the node under the mouse first.
  if (QTreeWidgetItem* node = TreeView->itemAt(pos))
    TreeView->setCurrentItem(node);
  if (QTreeWidgetItem* node = selectedNode())
    node->setSelected(true);
  TypeSelected();
}

void TfrTipVS::TreeViewKeyUp(int key) {
  // On a key release the tree has already moved the current node on the press, so the type now
  // highlighted is delivered.
  if (IsEnterKey(key) || key == Qt::Key_Up || key == Qt::Key_Down)
    TypeSelected();
}

bool TfrTipVS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TreeView->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // The release is not consumed, so the tree still gets it after the handler has run.
      guarded([this] { TreeViewClick(); }, this);
    } else if (event->type() == QEvent::ContextMenu) {
      const QPoint pos = static_cast<QContextMenuEvent*>(event)->pos();
      guarded([this, pos] { TreeViewContextPopup(pos); }, this);
      // The event is consumed so that no default menu follows.
      return true;
    }
  } else if (watched == TreeView && event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key repeats its press only; the release comes once.
    if (!key->isAutoRepeat())
      guarded([this, k = key->key()] { TreeViewKeyUp(k); }, this);
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace korvel
