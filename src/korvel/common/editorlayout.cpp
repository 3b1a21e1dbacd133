#include "editorlayout.h"

#include "fieldspec.h"

#include "ui/editpanellayout.h"
#include "ui/fieldgridlayout.h"
#include "ui/panelsize.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace korvel {

PanelSpec Group(const char* name, const char* group, QString title, QStringList rows,
                QStringList columns) {
  PanelSpec p;
  p.name = name;
  p.group = group;
  p.title = std::move(title);
  p.rows = std::move(rows);
  p.columns = std::move(columns);
  return p;
}

PanelSpec LivesBlock(const char* name, const char* group, QString title, QStringList counters) {
  return Group(name, group, std::move(title), {"До 1-го ремонта:", "Межремонтный:", "Назначенный:"},
               std::move(counters));
}

PanelSpec Split(const char* name, Qt::Orientation orientation, std::vector<PanelSpec> children) {
  PanelSpec p;
  p.name = name;
  p.split = orientation;
  p.children = std::move(children);
  return p;
}

PanelSpec ButtonPanel(const char* name) {
  PanelSpec p;
  p.name = name;
  p.buttons = true;
  return p;
}

PanelSpec Client(PanelSpec panel) {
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

QWidget* TEditorLayout::Build(const PanelSpec& root, QWidget* parent) {
  grids_.clear();
  groups_.clear();
  buttons_ = nullptr;
  return build(root, parent);
}

QWidget* TEditorLayout::build(const PanelSpec& spec, QWidget* parent) {
  if (spec.children.empty()) {
    if (spec.buttons) {
      // A row of buttons, or a block of them where the panel is narrow.
      auto* panel = new QWidget(parent);
      panel->setObjectName(QLatin1String(spec.name));
      auto* buttons = new TEditPanelLayout(panel);
      buttons->setContentsMargins(4, 2, 4, 2);
      buttons->setSpacing(4);
      buttons_ = panel;
      return panel;
    }
    return buildGroup(spec, parent);
  }
  auto* splitter = new QSplitter(spec.split, parent);
  splitter->setObjectName(QLatin1String(spec.name));
  splitter->setChildrenCollapsible(false);
  QWidget* client = nullptr;
  for (const PanelSpec& child : spec.children) {
    QWidget* widget = build(child, splitter);
    splitter->addWidget(widget);
    if (child.client)
      client = widget;
  }
  if (client)
    SetSplitterClient(splitter, client);
  return splitter;
}

QWidget* TEditorLayout::buildGroup(const PanelSpec& spec, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(spec.name));
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(spec.title, panel);
  group->setObjectName(QLatin1String(spec.group));
  outer->addWidget(group);
  // The fields keep to the top of a group taller than they need.
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(6, 1, 6, 2);
  auto* grid = new TFieldGridLayout;
  column->addLayout(grid);
  column->addStretch(1);
  grid->SetSpacing(4, 2);
  for (int c = 0; c < spec.columns.size(); ++c) {
    auto* header = new QLabel(spec.columns[c], group);
    header->setAlignment(Qt::AlignCenter);
    grid->SetHeader(c, header);
  }
  for (int r = 0; r < spec.rows.size(); ++r)
    grid->SetRowCaption(r, new QLabel(spec.rows[r], group));
  groups_.push_back(group);
  const Grid entry{group, grid};
  grids_[QLatin1String(spec.group)] = entry;
  if (*spec.name)
    grids_[QLatin1String(spec.name)] = entry;
  return panel;
}

void TEditorLayout::Place(const FieldSpec& spec, QWidget* control) {
  const auto found = grids_.find(QLatin1String(spec.panel));
  if (found == grids_.end())
    return;
  const Grid& grid = found->second;
  QWidget* group = grid.group;
  control->setParent(group);
  if (!spec.caption.isEmpty()) {
    auto* caption = new QLabel(spec.caption, group);
    caption->setBuddy(control);
    grid.layout->SetCell(spec.row, spec.col, TFieldGridLayout::kCaption, caption);
  }
  grid.layout->SetCell(spec.row, spec.col, TFieldGridLayout::kControl, control);
  if (!spec.suffix.isEmpty())
    grid.layout->SetCell(spec.row, spec.col, TFieldGridLayout::kSuffix,
                         new QLabel(spec.suffix, group));
}

} // namespace korvel
