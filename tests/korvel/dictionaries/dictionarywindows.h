#pragma once
// The ten small dictionaries as a table, one row per window, and a fixture
// that opens a window through its export and works in it as a user does,
// whether the window is an MDI child or modal (the operator window, whose
// loader returns only when it is closed).

#include "support/modulefixture.h"
#include "support/typing.h"

#include "common/dictionaryform.h"
#include "dictionaries/kordopobor.h"
#include "dictionaries/korexpluatant.h"
#include "dictionaries/korlizdog.h"
#include "dictionaries/kormaslo.h"
#include "dictionaries/kormestobazvs.h"
#include "dictionaries/kormestoto.h"
#include "dictionaries/korplanrabot.h"
#include "dictionaries/korskladcompvs.h"
#include "dictionaries/korsobst.h"
#include "dictionaries/korsok.h"
#include "ui/controls/advstringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

using korvel::TDictionaryForm;

// One control filled for a valid row: text for an edit, the item's text for
// a list, "1" to check a box. missing: the warning when OK is pressed with it
// still empty (nullptr: the field may stay empty). Fills come in the order
// the window checks them.
struct Fill {
  const char* control;
  const char* value;
  const char* missing;
};

struct Window {
  const char* name; // in test names
  const char* loader;
  const char* pointer; // the exported pointer's name
  TDictionaryForm* (*form)(void* module);
  const char* tag;
  const char* caption;
  const char* header;
  const char* grid;
  const char* panel;
  const char* dataset;
  const char* cancelButton;
  bool modal;
  std::vector<const char*> titles;
  const char* table;
  const char* orderBy;    // the column the window lists the rows by
  const char* nameSql;    // the column shown in the first grid column
  const char* orderField; // ordering number Add prepares, or nullptr
  std::vector<Fill> fill;
  const char* storedColumns;       // of the saved row ...
  std::vector<const char*> stored; // ... as stored
  const char* duplicateOf;         // an existing name typed with other blanks
  const char* duplicatePrefix;     // nullptr: the window accepts repeated names
  int width, height, panBottom;    // default sizes
};

inline void PrintTo(const Window& w, std::ostream* out) {
  *out << w.name;
}

// The exported pointer of a window class, read through the module.
#define WINDOW(cls, pointerName)                                                                   \
  pointerName, [](void* module) -> TDictionaryForm* {                                              \
    return *static_cast<korvel::cls**>(dlsym(module, pointerName));                                \
  }

const std::vector<Window>& dictionaryWindows();
const Window& dictionaryWindow(const char* name);
// The windows that pass a filter, for suites that concern only some.
std::vector<Window> dictionaryWindows(const std::function<bool(const Window&)>& keep);

class DictionaryFixture : public ModuleTest {
protected:
  // Opens w through its loader and runs body in it. A modal window is
  // worked in from inside its own event loop and closed afterwards, as a
  // user would close it; body then runs before the loader returns.
  void withWindow(const Window& w, const std::function<void(TDictionaryForm*)>& body,
                  bool closeModal = true) {
    window = &w;
    bool ran = false;
    if (w.modal) {
      std::function<void()> poll;
      poll = [&] {
        TDictionaryForm* f = w.form(module);
        if (!f || QApplication::activeModalWidget() != f) {
          QTimer::singleShot(10, poll);
          return;
        }
        form = f;
        ran = true;
        body(f);
        if (closeModal && w.form(module))
          f->Close();
      };
      QTimer::singleShot(0, poll);
      call(w.loader);
    } else {
      call(w.loader);
      QApplication::processEvents();
      form = w.form(module);
      ran = form != nullptr;
      if (form)
        body(form);
    }
    ASSERT_TRUE(ran) << w.name << ": the window did not open";
  }

  template <class W> W* get(const char* name) const {
    W* widget = form ? form->findChild<W*>(QString::fromUtf8(name)) : nullptr;
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  TAdvStringGrid* grid() const { return get<TAdvStringGrid>(window->grid); }
  bool editing() const { return get<QWidget>(window->panel)->isEnabled(); }

  void click(const char* button) {
    QPushButton* b = get<QPushButton>(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // Fills a control as a user does: types, picks an item, ticks a box.
  void fill(const char* control, const QString& value) {
    QWidget* widget = get<QWidget>(control);
    ASSERT_NE(widget, nullptr);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->selectAll();
      if (value.isEmpty())
        edit->del();
      else
        korvel::test::typeText(edit, value);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      const int index = combo->findText(value);
      ASSERT_TRUE(index >= 0 || value.isEmpty()) << control << ": no item " << value.toStdString();
      combo->setCurrentIndex(index);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      if (check->isChecked() != (value == "1"))
        check->click();
    } else {
      FAIL() << control << " is not an edit control";
    }
  }
  void fillAll(const Window& w) {
    for (const Fill& f : w.fill)
      fill(f.control, QString::fromUtf8(f.value));
  }

  // What a control shows: its text, its chosen item, "1"/"0" for a box.
  QString shown(const char* control) const {
    QWidget* widget = get<QWidget>(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
      return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      return combo->currentIndex() < 0 ? QString() : combo->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(widget))
      return check->isChecked() ? "1" : "0";
    return "<?>";
  }

  // Texts of a grid column from the first data row on.
  QStringList gridColumn(int col) const {
    QStringList values;
    for (int r = 2; r < grid()->RowCount(); ++r)
      values << grid()->Cells(col, r);
    return values;
  }
  int titleColumn(const QString& title) const {
    for (int c = 1; c < grid()->ColCount(); ++c)
      if (grid()->Cells(c, 0) == title)
        return c;
    return -1;
  }
  int keyColumn() const { return grid()->ColCount() - 1; }
  int rows(const Window& w) {
    return column(QString("Select Count(*) From ") + w.table).value(0).toInt();
  }
  int rowsNamed(const Window& w, const QString& name) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open(QString("Select Count(*) From ") + w.table + " Where " + w.nameSql + " = ?", {name});
    return ds.Fields(0).AsInteger();
  }
  // A stored row's columns, NULL as "<NULL>".
  QStringList storedRow(const Window& w, int id) {
    QStringList values;
    const QStringList columns = QString::fromUtf8(w.storedColumns).split(", ");
    for (int i = 0; i < columns.size(); ++i)
      values << column(QString("Select ") + w.storedColumns + " From " + w.table +
                           " Where ID = " + QString::number(id),
                       i)
                    .value(0, "<no row>");
    return values;
  }
  static QStringList texts(const std::vector<const char*>& values) {
    QStringList list;
    for (const char* v : values)
      list << QString::fromUtf8(v);
    return list;
  }

  const Window* window = nullptr;
  TDictionaryForm* form = nullptr;
};
