#pragma once
// The editor area of a window as data: panels split from each other (their
// names are the layout keys' components, so their sizes are kept), each leaf
// a titled group whose fields sit in a grid of captioned rows and headed
// columns, and one panel for the buttons. A field names its panel and cell
// (FieldDef::In); the builder puts its control there.

#include <QString>
#include <QStringList>
#include <Qt>

#include <map>
#include <vector>

class QWidget;
class TFieldGridLayout;

namespace korvel {

struct FieldDef;

struct PanelDef {
  const char* name = "";          // objectName of the panel ("PanLeftTop"); may be empty
  const char* group = "";         // objectName of the titled group inside ("grpName")
  QString title;                  // the group's title
  QStringList rows;               // captions in front of the rows
  QStringList columns;            // headers over the columns of fields
  std::vector<PanelDef> children; // not empty: a splitter of these
  Qt::Orientation split = Qt::Vertical;
  bool client = false;  // takes what its splitter's other panels leave
  bool buttons = false; // holds the window's buttons
};

// A leaf panel: a titled group laid out as a grid.
PanelDef Group(const char* name, const char* group, QString title, QStringList rows = {},
               QStringList columns = {});
// The lives of a unit: the rows "До 1-го ремонта:", "Межремонтный:",
// "Назначенный:" against one column per counter ("часов", "циклов", ...).
// Fields take row 0, 1 or 2 and the counter's column.
PanelDef LivesBlock(const char* name, const char* group, QString title, QStringList counters);
PanelDef Split(const char* name, Qt::Orientation orientation, std::vector<PanelDef> children);
PanelDef ButtonPanel(const char* name);
// Marks a panel as its splitter's main area.
PanelDef Client(PanelDef panel);

// The rows of a lives block, by their index.
enum LifeRow { kFirstOverhaul = 0, kBetweenOverhauls = 1, kAssigned = 2 };

// A scroll area named name holding content: an editor keeps its controls'
// sizes and scrolls when the user makes the window smaller than they need.
QWidget* ScrollingPanel(const char* name, QWidget* content, QWidget* parent);

class TEditorLayout {
public:
  // Builds the panels of root inside parent and returns root's widget.
  QWidget* Build(const PanelDef& root, QWidget* parent);
  // Puts a field's control into its group's grid, with its caption and
  // suffix beside it.
  void Place(const FieldDef& desc, QWidget* control);
  // The panel holding the buttons, or nullptr.
  QWidget* Buttons() const { return buttons_; }
  // The titled groups (what the edit state enables), in build order.
  const std::vector<QWidget*>& Groups() const { return groups_; }

private:
  QWidget* build(const PanelDef& desc, QWidget* parent);
  QWidget* buildGroup(const PanelDef& desc, QWidget* parent);

  struct Grid {
    QWidget* group;
    TFieldGridLayout* layout;
  };
  std::map<QString, Grid> grids_; // by group and panel name
  std::vector<QWidget*> groups_;
  QWidget* buttons_ = nullptr;
};

} // namespace korvel
