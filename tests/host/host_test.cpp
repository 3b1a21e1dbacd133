// The host's main window with the real module: its menu of books, opening
// every book it offers, the window commands, and a loader that fails.

#include "hostfixture.h"
#include "platform/export/readers.h"

#include "operatorpicker.h"
#include "reportengine.h"

#include "errors.h"
#include "shell/foreground.h"
#include "ui/controls/advstringgrid.h"
#include "ui/cursor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

#include <dlfcn.h>

using host::Book;
using host::Books;
using host::LoaderArgs;

TEST_F(HostTest, MenusListEveryLoaderByGroupAndEnableWhatTheModuleExports) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  // The module's exports, looked up on our own.
  void* module = dlopen(KORVEL_MODULE_PATH, RTLD_NOW);
  ASSERT_NE(module, nullptr) << dlerror();

  QSet<QString> loaders;
  int groupIndex = 0;
  for (const char* group : host::BookGroups()) {
    auto* menu = form().findChild<QMenu*>(QString("mnuGroup%1").arg(++groupIndex));
    ASSERT_NE(menu, nullptr) << group;
    EXPECT_EQ(menu->title(), QString::fromUtf8(group));
    EXPECT_TRUE(form().menuBar()->actions().contains(menu->menuAction()));
    int entries = 0;
    for (const Book& book : Books()) {
      if (qstrcmp(book.group, group) != 0)
        continue;
      ++entries;
      loaders << book.loader;
      QAction* entry = form().BookAction(book);
      ASSERT_NE(entry, nullptr) << book.loader;
      EXPECT_TRUE(menu->actions().contains(entry)) << book.loader;
      EXPECT_EQ(entry->text(), QString::fromUtf8(book.caption));
      const bool exported = dlsym(module, book.loader) != nullptr;
      EXPECT_EQ(entry->isEnabled(), exported) << book.loader;
    }
    EXPECT_GT(entries, 0) << group;
  }
  EXPECT_EQ(loaders.size(), 32);
  for (const char* name : {"actRefresh", "actRestorePositionActiveWindow",
                           "actRestorePositionAllWindows", "actTile", "actCascade"}) {
    ASSERT_NE(action(name), nullptr) << name;
    EXPECT_TRUE(action(name)->isEnabled()) << name;
  }
  dlclose(module);
  EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(HostTest, OpensEveryOfferedBookAsATaggedWindowWithoutAnyBox) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  int opened = 0;
  for (const Book& book : Books()) {
    if (!form().Offered(book))
      continue;
    SCOPED_TRACE(book.caption);
    QAction* entry = form().BookAction(book);
    ASSERT_NE(entry, nullptr);

    if (book.modal) {
      // Shown modally: the loader returns once the window is closed.
      QString hint;
      QString caption;
      whenModal([&](QWidget* window) {
        auto* modal = qobject_cast<TForm*>(window);
        ASSERT_NE(modal, nullptr);
        hint = modal->Hint();
        caption = modal->Caption();
        modal->Close();
      });
      entry->trigger();
      EXPECT_EQ(hint, QString::fromLatin1(book.tag));
      EXPECT_FALSE(caption.isEmpty());
      continue;
    }

    QString tag = QString::fromLatin1(book.tag);
    if (book.args == LoaderArgs::Operator) {
      // The host asks which operator; the second one is picked.
      whenModal([&](QWidget* window) {
        auto* picker = qobject_cast<host::TOperatorPicker*>(window);
        ASSERT_NE(picker, nullptr);
        ASSERT_GE(picker->List()->count(), 2);
        picker->List()->setCurrentRow(1);
        tag += "_" + picker->SelectedId();
        QTest::mouseClick(picker->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
      });
    }
    const int before = form().MDIChildCount();
    entry->trigger();
    QApplication::processEvents();
    ++opened;
    ASSERT_EQ(form().MDIChildCount(), before + 1) << boxTexts().join("|").toStdString();
    TForm* window = activeForm();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Hint(), tag);
    EXPECT_FALSE(window->Caption().isEmpty());
    ASSERT_NE(window->SubWindow(), nullptr);
    EXPECT_EQ(window->SubWindow()->windowTitle(), window->Caption());
  }
  EXPECT_GE(opened, 11);
  EXPECT_EQ(boxTexts(), QStringList());

  // The window menu lists them, the active one checked.
  emit form().WindowMenu()->aboutToShow();
  QStringList listed;
  QString checked;
  for (QAction* a : form().WindowMenu()->actions()) {
    if (!a->objectName().startsWith("actWindow"))
      continue;
    listed << a->text();
    if (a->isChecked())
      checked = a->text();
  }
  EXPECT_EQ(listed.size(), opened);
  EXPECT_TRUE(checked.endsWith(activeForm()->Caption())) << checked.toStdString();
}

TEST_F(HostTest, RefreshFromTheWindowMenuReloadsTheActiveBook) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  ASSERT_TRUE(form().Open(*host::FindBook("frmKorARZ")));
  auto* grid = activeForm()->findChild<TAdvStringGrid*>("GridMesto");
  ASSERT_NE(grid, nullptr);
  const int rows = grid->RowCount();

  db().Execute("Insert Into RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) Values (?, ?, 0)",
               {QStringLiteral("АО «Новый ремонтный завод»"), 1000});
  EXPECT_EQ(grid->RowCount(), rows);
  action("actRefresh")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(grid->RowCount(), rows + 1);
  bool found = false;
  for (int r = 2; r < grid->RowCount(); ++r)
    found = found || grid->Cells(1, r) == "АО «Новый ремонтный завод»";
  EXPECT_TRUE(found);
  EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(HostTest, LayoutResetsFromTheWindowMenu) {
  useDemoDatabases();
  // The design's own sizes, whatever the desktop's font.
  TIniFile(iniFile()).WriteFloat("MAIN", "SCALE", 1.0);
  ASSERT_TRUE(start());
  ASSERT_TRUE(form().Open(*host::FindBook("frmKorARZ")));
  TForm* window = activeForm();
  ASSERT_NE(window, nullptr);
  window->SetWidth(520);
  window->SetHeight(500);
  // Another window's stored size, which only the reset of all rewrites.
  TIniFile(iniFile()).WriteInteger("frmKorSOK", "Width", 999);

  action("actRestorePositionActiveWindow")->trigger();
  EXPECT_EQ(window->Width(), 310);
  EXPECT_EQ(window->Height(), 398);
  EXPECT_EQ(TIniFile(iniFile()).ReadInteger("frmKorSOK", "Width", 0), 999);

  window->SetWidth(520);
  action("actRestorePositionAllWindows")->trigger();
  EXPECT_EQ(window->Width(), 310);
  EXPECT_EQ(TIniFile(iniFile()).ReadInteger("frmKorSOK", "Width", 0), 410);
  EXPECT_EQ(TIniFile(iniFile()).ReadInteger("frmKorDvigatel", "Width", 0), 940);
  EXPECT_EQ(boxTexts(), QStringList());
}

// Books opened in the host stay open side by side: moving between them keeps
// the host's main window in front, so none minimises itself. The window list
// brings one to the front, and tile and cascade arrange every open book.
TEST_F(HostTest, BooksStayOpenSideBySideAndTileAndCascadeArrangeThem) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  for (const char* tag : {"frmKorARZ", "frmKorSOK", "frmKorMaslo"})
    ASSERT_TRUE(form().Open(*host::FindBook(tag))) << tag;
  ASSERT_EQ(activeForm()->Hint(), "frmKorMaslo");
  const QList<QMdiSubWindow*> books = form().MdiArea()->subWindowList();
  ASSERT_EQ(books.size(), 3);
  for (QMdiSubWindow* book : books) {
    EXPECT_FALSE(book->isMinimized()) << book->windowTitle().toStdString();
  }

  emit form().WindowMenu()->aboutToShow();
  ASSERT_NE(action("actWindow1"), nullptr);
  ASSERT_NE(action("actWindow3"), nullptr);
  EXPECT_TRUE(action("actWindow3")->isChecked());
  action("actWindow1")->trigger();
  QApplication::processEvents();
  TForm* arz = activeForm();
  ASSERT_EQ(arz->Hint(), "frmKorARZ");
  for (QMdiSubWindow* book : books) {
    EXPECT_FALSE(book->isMinimized()) << book->windowTitle().toStdString();
  }

  const QRect area = form().MdiArea()->viewport()->rect();
  arz->SubWindow()->move(200, 150);
  const QSize own = arz->SubWindow()->size();
  action("actCascade")->trigger();
  QApplication::processEvents();
  // Cascaded from the top left, each book at its own size.
  QList<QPoint> corners;
  for (QMdiSubWindow* book : books)
    corners << book->geometry().topLeft();
  EXPECT_TRUE(corners.contains(QPoint(0, 0)));
  EXPECT_EQ(QSet<QPoint>(corners.begin(), corners.end()).size(), 3);
  EXPECT_EQ(arz->SubWindow()->size(), own);
  action("actTile")->trigger();
  QApplication::processEvents();
  // Tiled: every book in view, none over another.
  for (QMdiSubWindow* book : books) {
    EXPECT_TRUE(area.contains(book->geometry())) << book->windowTitle().toStdString();
    for (QMdiSubWindow* other : books) {
      if (other != book) {
        EXPECT_FALSE(book->geometry().intersects(other->geometry()));
      }
    }
  }
  EXPECT_EQ(boxTexts(), QStringList());
}

// Going to another application minimises the book left; coming back restores
// it. The two designed tool windows keep it as it is.
TEST_F(HostTest, AnotherApplicationInFrontMinimisesTheBookLeft) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  QString foreground = form().windowTitle();
  const auto previous = Shell::SetForegroundTitleProvider([&foreground] { return foreground; });
  ASSERT_TRUE(form().Open(*host::FindBook("frmKorARZ")));
  TForm* arz = activeForm();
  for (const char* tool : {"Zuv", "RudoDodev"}) {
    foreground = QString::fromUtf8(tool);
    ASSERT_TRUE(form().Open(*host::FindBook("frmKorSOK")));
    EXPECT_FALSE(arz->SubWindow()->isMinimized()) << tool;
    form().MdiArea()->setActiveSubWindow(arz->SubWindow());
    QApplication::processEvents();
  }
  foreground = "Калькулятор";
  ASSERT_TRUE(form().Open(*host::FindBook("frmKorMaslo")));
  EXPECT_TRUE(arz->SubWindow()->isMinimized());
  foreground = form().windowTitle();
  form().MdiArea()->setActiveSubWindow(arz->SubWindow());
  QApplication::processEvents();
  EXPECT_FALSE(arz->SubWindow()->isMinimized());
  Shell::SetForegroundTitleProvider(previous);
  EXPECT_EQ(boxTexts(), QStringList());
}

// A loader that fails inside the module: the settings point at a database
// that is not there, so the window cannot read its rows. The module's own
// connection box comes first, then the host's error box with the message
// that escaped; the busy state a large window's build leaves is undone.
TEST_F(HostTest, FailingLoaderShowsTheErrorAndRestoresTheBusyState) {
  QDir().mkpath(settingsDir);
  TIniFile settings(iniFile());
  for (const char* section : {"BASE", "REPORT"}) {
    settings.WriteBool(section, "CONNECTED", true);
    settings.WriteString(section, "CONNECTION_STRING", settingsDir + "missing/NALET.FDB");
  }
  ASSERT_TRUE(start());
  int tried = 0;
  for (const char* tag : {"frmKorARZ", "frmKorMaslo", "frmKorHvostVint", "frmKorAgregat"}) {
    const Book* book = host::FindBook(tag);
    if (!form().Offered(*book))
      continue;
    SCOPED_TRACE(tag);
    ++tried;
    boxes.clear();
    form().SetCursor(crHourGlass);
    form().SetClientRedraw(false);
    form().BookAction(*book)->trigger();
    QApplication::processEvents();

    EXPECT_EQ(form().Cursor(), crDefault);
    EXPECT_TRUE(form().ClientRedraw());
    ASSERT_FALSE(errorBoxes().isEmpty());
    const TMessageBoxRequest& last = boxes.back();
    EXPECT_EQ(last.Caption, "Ошибка!");
    EXPECT_EQ(last.Flags, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(last.Text.isEmpty());
    EXPECT_TRUE(boxTexts().join('|').contains("Func - отсутствует подключение к базе!\r"));
    EXPECT_EQ(form().MDIChildCount(), 0);
  }
  EXPECT_GE(tried, 2);
}

// The host hands the catalogues a report dataset on the report database,
// where the scratch tables are: each catalogue's report prints from the
// host, titled with its first view and the type, listing the type's units.
TEST_F(HostTest, EachCatalogueReportPrintsThroughTheHostsReportObjects) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  struct Case {
    const char* tag;
    const char* title;
    const char* unit;
  };
  for (const Case& c : {
           Case{"frmKorAgregat", "Все агрегаты системы «Планер» (Ми-8МТВ-1)", "Автомат перекоса"},
           Case{"frmKorAgrDvig", "Все агрегаты системы «Двигатель» (Ми-8МТВ-1)",
                "Генератор ГТ-40ПЧ6"},
           Case{"frmKorAgrVSU", "Все агрегаты системы «ВСУ» (Ми-8МТВ-1)", "Стартер СТ-115Б"},
       }) {
    SCOPED_TRACE(c.tag);
    const Book* book = host::FindBook(c.tag);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(form().Offered(*book));
    ASSERT_TRUE(form().Open(*book));
    ASSERT_EQ(form().ChooseType("Ми-8МТВ-1"), host::THostForm::TypeChoice::Chosen);
    QString pdf;
    const auto previous = TfrxReport::SetPreviewHandler([&](TfrxReport& r) {
      pdf = korvel::test::homeDir() + "/host-report-" + c.tag + ".pdf";
      r.ExportToPdf(pdf);
    });
    auto* print = activeForm()->findChild<QPushButton*>("cmdPrint");
    ASSERT_NE(print, nullptr);
    print->click();
    TfrxReport::SetPreviewHandler(previous);
    EXPECT_EQ(errorBoxes(), QStringList());
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = korvel::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.unit))) << text.toStdString();
  }
}

// The search across the catalogues from the host's menu: typed text finds
// the units of every catalogue of the demo types.
TEST_F(HostTest, TheUnitSearchFindsUnitsOfEveryCatalogue) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  const Book* book = host::FindBook("frmSearchKorAgr");
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(form().Offered(*book));
  ASSERT_TRUE(form().Open(*book));
  ASSERT_NE(activeForm(), nullptr);
  EXPECT_EQ(activeForm()->Caption(), "Поиск агрегатов в корвелах");
  auto* search = activeForm()->findChild<QLineEdit*>("txtSearch");
  ASSERT_NE(search, nullptr);
  search->setText("а");
  auto* pause = activeForm()->findChild<QTimer*>("tmrSearch");
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([pause] { return !pause->isActive(); }, 5000));
  auto* grid = activeForm()->findChild<TAdvStringGrid*>("GridSearch");
  ASSERT_NE(grid, nullptr);
  QSet<QString> catalogues;
  for (int r = 2; r < grid->RowCount(); ++r)
    catalogues << grid->Cells(5, r);
  EXPECT_EQ(catalogues, (QSet<QString>{"Агрегаты системы «Планер»", "Агрегаты системы «Двигатель»",
                                       "Агрегаты системы «ВСУ»"}));
  EXPECT_EQ(boxTexts(), QStringList());
}

TEST_F(HostTest, OperatorChoiceCancelledOpensNothing) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  const Book* book = host::FindBook("frmKorObDanExp");
  if (!form().Offered(*book))
    GTEST_SKIP() << "the module has no operator general-data window yet";
  whenModal([](QWidget* window) { window->close(); });
  EXPECT_FALSE(form().Open(*book));
  EXPECT_EQ(form().MDIChildCount(), 0);
  EXPECT_EQ(boxTexts(), QStringList());
}

// The operator dictionary is read by its column names; a database without
// it gets a clear message instead of an open window.
TEST_F(HostTest, OperatorListReadByNameAndItsAbsenceExplained) {
  useDemoDatabases();
  ASSERT_TRUE(start());
  const QList<host::OperatorEntry> operators = host::ReadOperators(db());
  ASSERT_EQ(operators.size(), count("Select Count(*) From EXPLUATANTY Where ID_NAME Is Not Null"));
  for (const host::OperatorEntry& entry : operators) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open("Select NAME From EXPLUATANTY Where ID_NAME = ?", {entry.id.toInt()});
    EXPECT_EQ(ds.Fields(0).AsString(), entry.name);
  }

  db().Execute("Drop Table EXPLUATANTY");
  try {
    host::ReadOperators(db());
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains("EXPLUATANTY")) << e.Message().toStdString();
  }
  const Book* book = host::FindBook("frmKorObDanExp");
  if (form().Offered(*book)) {
    checkConnection.reset();
    EXPECT_FALSE(form().Open(*book));
    ASSERT_EQ(errorBoxes().size(), 1);
    EXPECT_TRUE(errorBoxes()[0].contains("справочника эксплуатантов"));
    EXPECT_EQ(form().MDIChildCount(), 0);
  }
}
