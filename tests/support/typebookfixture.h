#pragma once
// Works in a per-type book as a user does: opens it through its export,
// picks a type in the side list, types into the named controls (years-months
// edits through their mask), clicks the buttons and grid rows, and reads back
// what the database holds, column by column.

#include "support/modulefixture.h"
#include "support/typing.h"

#include "common/fratipvs.h"
#include "common/tipvsform.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/maskedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

class TypeBookTest : public ModuleTest {
protected:
  korvel::TTipVSForm* open(const char* loader, const char* pointerName) {
    call(loader);
    QApplication::processEvents();
    return pointer<korvel::TTipVSForm>(pointerName);
  }

  void choose(korvel::TTipVSForm* form, const QString& type) {
    korvel::TfrTipVS* frame = form->TypeFrame();
    ASSERT_NE(frame, nullptr);
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < frame->TreeView->topLevelItemCount(); ++i)
      if (frame->TreeView->topLevelItem(i)->text(0) == type)
        node = frame->TreeView->topLevelItem(i);
    ASSERT_NE(node, nullptr) << type.toStdString();
    frame->TreeView->scrollToItem(node);
    QTest::mouseClick(frame->TreeView->viewport(), Qt::LeftButton, {},
                      frame->TreeView->visualItemRect(node).center());
  }

  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
  TAdvStringGrid* grid(const char* name) const { return control<TAdvStringGrid>(name); }
  QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
  QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }

  // Picks the item of a drop-down list as a user does.
  void pick(const char* name, const QString& item) {
    QComboBox* c = combo(name);
    ASSERT_NE(c, nullptr) << name;
    const int index = c->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    c->setCurrentIndex(index);
    emit c->activated(index);
  }

  void click(const char* name) {
    QPushButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // Replaces what a field holds with text, typed key by key. In a
  // years-months edit the text is what is typed into the mask's positions
  // (" 5 6" for " 5г.  6м.", "" for the blank mask).
  void type(const char* name, const QString& text) {
    QLineEdit* e = edit(name);
    ASSERT_NE(e, nullptr) << name;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (auto* mask = qobject_cast<TMaskEdit*>(e))
      mask->setCursorPosition(0);
    korvel::test::typeText(e, text);
  }

  // What a field shows: a masked edit's text with blanks, else the text.
  QString shown(const char* name) const {
    QLineEdit* e = edit(name);
    if (auto* mask = qobject_cast<TMaskEdit*>(e))
      return mask->Text();
    return e ? e->text() : QString("<нет поля>");
  }

  // Selects the grid row whose (hidden, last) key cell holds id.
  void selectRow(TAdvStringGrid* g, int id) {
    const int row = g->FindInColumn(g->ColCount() - 1, QString::number(id));
    ASSERT_GE(row, 2) << id;
    g->SelectCell(1, row);
  }
  int selectedKey(TAdvStringGrid* g) const { return g->Cells(g->ColCount() - 1, g->Row()).toInt(); }

  // Every column of one row, as text ("<NULL>" for NULL).
  QStringList stored(const QString& table, int id) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select * From " + table + " Where ID = ?", {id});
    QStringList values;
    if (ds.IsEmpty())
      return values;
    for (int i = 0; i < ds.FieldCount(); ++i)
      values << (ds.Fields(i).IsNull() ? QStringLiteral("<NULL>") : ds.Fields(i).AsString());
    return values;
  }
  int count(const QString& sql, const QVariantList& values = {}) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open(sql, values);
    return ds.Fields(0).AsInteger();
  }
  int lastId(const QString& table) { return count("Select Max(ID) From " + table); }
};
