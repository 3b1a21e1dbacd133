#pragma once
// Works in the books of the small assemblies, the hoses and the KIP
// programmes as a user does: fields typed, drop-down items picked, editable
// lists typed into, list entries added with the edit's right button, the
// "fitted to all types" box ticked; and reads back the rows of every type.

#include "support/typebookfixture.h"

#include "ui/controls/buttonededit.h"
#include "ui/controls/listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <map>

class SmallBookTest : public TypeBookTest {
public:
  using TypeBookTest::click;
  using TypeBookTest::type;

  // A field given a text: an edit typed into, an editable list typed into,
  // a drop-down list's item picked ("" picks none), or, for a name
  // starting with "+", an entry typed into that edit and added.
  void enter(const QString& field, const QString& text) {
    if (field.startsWith('+')) {
      auto* e = control<TButtonedEdit>(field.mid(1));
      ASSERT_NE(e, nullptr) << field.toStdString();
      type(field.mid(1).toLatin1().constData(), text);
      e->RightButton()->click();
      return;
    }
    if (auto* combo = control<QComboBox>(field)) {
      if (combo->isEditable()) {
        combo->setEditText(QString());
        combo->lineEdit()->setFocus();
        korvel::test::typeText(combo->lineEdit(), text);
      } else {
        const int index = text.isEmpty() ? -1 : combo->findText(text);
        ASSERT_TRUE(text.isEmpty() || index >= 0) << text.toStdString();
        combo->setCurrentIndex(index);
      }
      return;
    }
    type(field.toLatin1().constData(), text);
  }

  void tick(const char* name, bool on) {
    auto* box = control<QCheckBox>(name);
    ASSERT_NE(box, nullptr) << name;
    if (box->isChecked() != on)
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_EQ(box->isChecked(), on) << name;
  }

  QStringList listed(const char* name) const {
    auto* list = control<TListBox>(name);
    return list ? list->Items() : QStringList{"<нет списка>"};
  }

  // The cell texts of a grid's column by its title, top to bottom.
  QStringList gridColumn(const char* gridName, const QString& title) const {
    TAdvStringGrid* g = grid(gridName);
    QStringList texts;
    if (!g)
      return texts;
    for (int c = 1; c < g->ColCount(); ++c)
      if (g->Cells(c, 0) == title)
        for (int r = 2; r < g->RowCount(); ++r)
          texts << g->Cells(c, r);
    return texts;
  }

  // How many rows of table each type has with value in column.
  std::map<QString, int> perType(const QString& table, const QString& column,
                                 const QString& value) {
    std::map<QString, int> counts;
    for (const QString& t :
         columnOf("Select TIP_VS From " + table + " Where " + column + " = ?", {value}))
      ++counts[t];
    return counts;
  }
  QStringList columnOf(const QString& sql, const QVariantList& values) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open(sql, values);
    QStringList texts;
    for (ds.First(); !ds.Eof(); ds.Next())
      texts << (ds.Fields(0).IsNull() ? QStringLiteral("<NULL>") : ds.Fields(0).AsString());
    return texts;
  }
  // The types the copies go to: every type but the hidden ones.
  QStringList visibleTypes() {
    return column("Select TIP_VS From TIPOVYE_DANNYE_VS Where Not Upper(TIP_VS) Like '%HIDE%' "
                  "Order By ID");
  }
  // Every column of the row of a type whose column holds value.
  QStringList rowOf(const QString& table, const QString& column, const QString& type,
                    const QString& value) {
    return stored(table,
                  count("Select Max(ID) From " + table + " Where TIP_VS = ? And " + column + " = ?",
                        {type, value}));
  }
};
