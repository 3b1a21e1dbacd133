/*
 * Builds a window split into a collapsible bar on the left and a client area on the right, and
 * keeps the bar's type list in step with the chosen type. FormCreate lays out the splitter, lets
 * the subclass build the client, then hands over to TKorForm. RebuildTypeBar recreates the bar's
 * items from TypeBarItems, giving the type-list item a factory that makes its frame on demand.
 * Title clicks and TipVSSelected record the opened item in openedItem_, and currentTipVS_ holds
 * the type, so that ReselectTipVS can reopen the same item and pick the same type after a rebuild.
 */
#include "tipvsform.h"

#include "fratipvs.h"

#include "ui/controls/framebar.h"
#include "ui/panelsize.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolButton>

#include <memory>

namespace korvel {
namespace {

// The bar's width when the window is created.
constexpr int kBarWidth = 190;

} // namespace

TTipVSForm::TTipVSForm(TApplication* application, const char* tag, QString typeList)
    : TKorForm(application, tag), typeList_(std::move(typeList)) {
  setObjectName(QLatin1String(tag));
}

TTipVSForm::~TTipVSForm() = default;

void TTipVSForm::FormCreate() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("SplitterTipVS");
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter);

  bar_ = new TsFrameBar(splitter);
  bar_->setObjectName("BarTipVS");
  splitter->addWidget(bar_);
  auto* client = new QWidget(splitter);
  client->setObjectName("PanClient");
  splitter->addWidget(client);
  SetSplitterClient(splitter, client);
  SetPanelExtent(bar_, Qt::Horizontal, kBarWidth);

  BuildClient(client);
  // The base's FormCreate runs last, so the client's controls already exist when it runs.
  TKorForm::FormCreate();
}

QList<TTipVSForm::BarItem> TTipVSForm::TypeBarItems() const {
  return {{"Типы воздушных судов", true}};
}

TfrTipVS* TTipVSForm::TypeFrame() const {
  return frame_;
}

int TTipVSForm::typeListItem() const {
  // Gives the first item marked as holding the type list, or -1 when none is.
  for (int i = 0; i < bar_->Count(); ++i)
    if (bar_->Items(i)->property("typeList").toBool())
      return i;
  return -1;
}

QWidget* TTipVSForm::createTypeFrame() {
  // The frame stays owned by unique_ptr until Fill succeeds, so a throw from Fill deletes it;
  // after that, ownership is released to the caller.
  auto frame = std::make_unique<TfrTipVS>(this);
  frame->Fill(typeList_, &ADOConZim);
  frame_ = frame.get();
  return frame.release();
}

void TTipVSForm::RebuildTypeBar() {
  bar_->ClearItems();
  // Resetting frame_ keeps TypeFrame nullptr until the type-list item opens again and its factory
  // runs.
  frame_ = nullptr;
  for (const BarItem& entry : TypeBarItems()) {
    TsTitleItem* item = bar_->AddItem(entry.caption);
    item->setProperty("typeList", entry.typeList);
    if (entry.typeList)
      item->SetOnCreateFrame([this](TsTitleItem*) { return createTypeFrame(); });
    connect(item->TitleButton(), &QToolButton::clicked, this,
            [this, item] { openedItem_ = item->Index(); });
  }
  // The list opens again where the user last had it.
  int open = typeListItem();
  // openedItem_ is honoured only if it still points at a type-list item in the new bar. For
  // example, with items [heading, list] and openedItem_ 0, item 1 opens instead.
  if (openedItem_ >= 0 && openedItem_ < bar_->Count() &&
      bar_->Items(openedItem_)->property("typeList").toBool())
    open = openedItem_;
  if (open >= 0)
    bar_->OpenItem(open);
}

void TTipVSForm::TipVSSelected(const QString& type) {
  currentTipVS_ = type;
  // Without a bar, or with no item open, the previously opened item is kept.
  if (bar_ && bar_->OpenedIndex() >= 0)
    openedItem_ = bar_->OpenedIndex();
}

void TTipVSForm::ReselectTipVS() {
  setUpdatesEnabled(false);
  // Painting is turned back on at every exit, including the early return and a throw.
  const auto paint = qScopeGuard([this] { setUpdatesEnabled(true); });
  RebuildTypeBar();
  if (currentTipVS_.isEmpty())
    return;
  // A copy is passed so that overrides never get a reference to the very member TipVSSelected
  // overwrites.
  const QString type = currentTipVS_;
  TipVSSelected(type);
  // TypeFrame is non-null only if opening the item during the rebuild created the list frame.
  if (TfrTipVS* frame = TypeFrame())
    frame->SelectType(type);
}

} // namespace korvel
