/*
 * Builds an editor area from a tree of PanelDef values that the free functions below put together.
 * Build walks the tree recursively: a panel with children becomes a splitter of them, a leaf
 * marked as buttons becomes an empty button panel, and any other leaf becomes a titled group whose
 * TFieldGridLayout is recorded in grids_ under its group name and panel name. Place must run after
 * Build, because it finds a field's grid by FieldDef::panel in that map; a control whose panel was
 * never built is left where it is.
 */
#include "editorlayout.h"

#include "fielddef.h"

#include "ui/editpanellayout.h"
#include "ui/fieldgridlayout.h"
#include "ui/panelsize.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace korvel {

PanelDef Group(const char* name, const char* group, QString title, QStringList rows,
               QStringList columns) {
  PanelDef p;
  p.name = name;
  p.group = group;
  p.title = std::move(title);
  p.rows = std::move(rows);
  p.columns = std::move(columns);
  return p;
}

// The three row captions follow LifeRow, so kFirstOverhaul, kBetweenOverhauls and kAssigned (0, 1,
// 2) are the row numbers that fields of this block use.
PanelDef LivesBlock(const char* name, const char* group, QString title, QStringList counters) {
  return Group(name, group, std::move(title), {"До 1-го ремонта:", "Межремонтный:", "Назначенный:"},
               std::move(counters));
}

PanelDef Split(const char* name, Qt::Orientation orientation, std::vector<PanelDef> children) {
  PanelDef p;
  p.name = name;
  p.split = orientation;
  p.children = std::move(children);
  return p;
}

PanelDef ButtonPanel(const char* name) {
  PanelDef p;
  p.name = name;
  p.buttons = true;
  return p;
}

PanelDef Client(PanelDef panel) {
  panel.client = true;
  return panel;
}

QWidget* ScrollingPanel(const char* name, QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QLatin1String(name));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setMinimumSize(1, 1); // not the size of its scroll bars
  scroll->setWidget(content);
  return scroll;
}

// The map, the group list and the button panel are reset first, so a second Build over a new tree
// keeps no pointers to widgets of the earlier one.
QWidget* TEditorLayout::Build(const PanelDef& root, QWidget* parent) {
  grids_.clear();
  groups_.clear();
  buttons_ = nullptr;
  return build(root, parent);
}

QWidget* TEditorLayout::build(const PanelDef& desc, QWidget* parent) {
  // Only leaves are tested for the buttons flag; a panel with children always becomes a splitter,
  // even if it is also marked as buttons.
  if (desc.children.empty()) {
    if (desc.buttons) {
      // A row of buttons, or a block of them where the panel is narrow.
      auto* panel = new QWidget(parent);
      panel->setObjectName(QLatin1String(desc.name));
      auto* buttons = new TEditPanelLayout(panel);
      buttons->setContentsMargins(4, 2, 4, 2);
      buttons->setSpacing(4);
      // If the tree holds several button panels, Buttons returns the last one built.
      buttons_ = panel;
      return panel;
    }
    return buildGroup(desc, parent);
  }
  auto* splitter = new QSplitter(desc.split, parent);
  splitter->setObjectName(QLatin1String(desc.name));
  // Children cannot be collapsed, so dragging a splitter handle can never shrink a panel to
  // nothing.
  splitter->setChildrenCollapsible(false);
  QWidget* client = nullptr;
  for (const PanelDef& child : desc.children) {
    QWidget* widget = build(child, splitter);
    splitter->addWidget(widget);
    // If more than one child is marked client, the last one wins; if none is, the splitter gets no
    // client.
    if (child.client)
      client = widget;
  }
  if (client)
    SetSplitterClient(splitter, client);
  return splitter;
}

QWidget* TEditorLayout::buildGroup(const PanelDef& desc, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(desc.name));
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(desc.title, panel);
  group->setObjectName(QLatin1String(desc.group));
  outer->addWidget(group);
  // The fields keep to the top of a group taller than they need.
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(6, 1, 6, 2);
  auto* grid = new TFieldGridLayout;
  column->addLayout(grid);
  column->addStretch(1);
  grid->SetSpacing(4, 2);
  // Header c sits over grid column c and caption r before grid row r, so a field placed at row 0
  // and column 1 lines up with rows[0] and columns[1].
  for (int c = 0; c < desc.columns.size(); ++c) {
    auto* header = new QLabel(desc.columns[c], group);
    header->setAlignment(Qt::AlignCenter);
    grid->SetHeader(c, header);
  }
  for (int r = 0; r < desc.rows.size(); ++r)
    grid->SetRowCaption(r, new QLabel(desc.rows[r], group));
  groups_.push_back(group);
  const Grid entry{group, grid};
  grids_[QLatin1String(desc.group)] = entry;
  // The group name is always a key, and the panel name is one only when non-empty. A later group
  // with an equal name replaces the earlier entry, so Place then fills the later group.
  if (*desc.name)
    grids_[QLatin1String(desc.name)] = entry;
  return panel;
}

void TEditorLayout::Place(const FieldDef& desc, QWidget* control) {
  const auto found = grids_.find(QLatin1String(desc.panel));
  if (found == grids_.end())
    return;
  const Grid& grid = found->second;
  QWidget* group = grid.group;
  // The control is reparented into the group, whichever widget it was created under.
  control->setParent(group);
  if (!desc.caption.isEmpty()) {
    auto* caption = new QLabel(desc.caption, group);
    caption->setBuddy(control);
    // The caption, control and suffix fill three slots of one cell, so fields never compete for a
    // single grid position.
    grid.layout->SetCell(desc.row, desc.col, TFieldGridLayout::kCaption, caption);
  }
  grid.layout->SetCell(desc.row, desc.col, TFieldGridLayout::kControl, control);
  if (!desc.suffix.isEmpty())
    grid.layout->SetCell(desc.row, desc.col, TFieldGridLayout::kSuffix,
                         new QLabel(desc.suffix, group));
}

} // namespace korvel
