#pragma once
// The list of a window: the header strip above it, the grid (titles in row
// 0, a 10-pixel spacer in row 1, data from row 2, the hidden key column
// last), striped rows, the column menus with their settings keys, the export
// menu, sorting on a title click, hints, and reselecting a row by its key.
// Dictionaries and the per-type windows host one each.

#include "gridcolumns.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TADODataSet;
class TAdvStringGrid;
class THeaderControl;

namespace korvel {

class TGridExportMenu;

// Cell texts of the grid columns, by the column of the "Select *" result.
namespace cells {
using Text = std::function<QString(TADODataSet& record)>;
// The column's text; NULL: empty.
Text At(int position);
// A calendar period as "05г. 06м."; NULL: empty.
Text YearsMonthsAt(int position);
// A column holding an index (or flag): texts[value], or otherwise for NULL
// and values outside the list.
Text IndexAt(int position, QStringList texts, QString otherwise);
} // namespace cells

class TKorForm;

class TGridBlock : public QObject {
  Q_OBJECT

public:
  struct Column {
    QString title; // grid title; multi-line with "\r"; identifies the column
    int width;     // before fitting
    // The cell text of the current record.
    std::function<QString(TADODataSet& record)> text;
    QString menuText = {}; // the column menu's item; empty: the title
  };

  struct Def {
    QString gridName;   // "GridMesto"
    QString headerText; // the header strip's section
    QString section;    // settings section of the column keys
    std::vector<Column> columns;
    int titleHeight = 0;     // height of the title row before scaling; 0: as the titles need
    int minColumnWidth = 40; // the content fit's minimum
    // The table whose change history the cells' menu opens for the row
    // ("История изменений"); empty: no such item.
    QString historyTable = {};
  };

  // The header and the grid are created as children of form; the window
  // puts them where they belong.
  TGridBlock(TKorForm* form, Def def);
  ~TGridBlock() override;

  THeaderControl* Header() const { return header_; }
  TAdvStringGrid* Grid() const { return grid_; }
  TGridColumns& Columns() { return *columns_; }
  const Def& Definition() const { return def_; }

  void SetHeaderText(const QString& text);

  // Fills the grid from the rows of table through cursor, a second cursor
  // over them; the key column holds field 0 (the key). No rows: only the
  // titles.
  void Fill(TADODataSet& table, TADODataSet& cursor);
  // Rows that are not a table's rows: each the texts of the logical columns
  // in their order, and its key.
  struct TextRow {
    QString key;
    QStringList texts;
  };
  void FillTexts(const std::vector<TextRow>& rows);
  // Makes the row whose key cell holds key current (row 2 when none does).
  void ReselectKey(const QString& key, int col);
  // The grid with its titles and column layout but no rows.
  void FillEmpty();

  // Key of a grid row, empty when the row has none.
  QString KeyAt(int row) const;
  // Makes the row whose key cell holds id current (row 2 when none does) and
  // selects its cell in column col.
  void Reselect(int id, int col);
  // The first data row's key (0 when the grid is empty), its cell selected.
  int SelectFirst();

  // The user picked a cell of a row: the window shows its record.
  void SetOnSelectRow(std::function<void(int row)> handler) { onSelectRow_ = std::move(handler); }
  // The columns' defaults were restored: the window refills the grid.
  void SetOnRestoreDefaults(std::function<void()> handler);

  // The text of the cell a right click landed on last.
  const QString& ClickedHeader() const { return clickedHeader_; }

private:
  void prepare();
  void finish();
  void bindGrid();
  void mouseUp(Qt::MouseButton button, int x, int y);
  void mouseMove(int x, int y);
  void showRowHistory();

  TKorForm* form_;
  Def def_;
  THeaderControl* header_;
  TAdvStringGrid* grid_;
  std::unique_ptr<TGridColumns> columns_;
  TGridExportMenu* exportMenu_;
  std::function<void(int)> onSelectRow_;
  QString clickedHeader_;
};

} // namespace korvel
