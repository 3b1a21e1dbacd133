#pragma once
// A host of the module, as a foreign host meets it: the module called
// through its exports looked up by name, an offscreen MDI main
// form, boxes recorded and answered from a script, and a settings folder in
// the test's documents folder with its own copies of the databases.

#include "support/testenv.h"
#include "support/uifixture.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "ini/inifile.h"
#include "shell/foreground.h"
#include "ui/form.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <dlfcn.h>

class ModuleTest : public UiTest {
protected:
  using AppFn = void (*)(TApplication*);

  // Which template the databases are copied from.
  virtual korvel::test::Template DatabaseTemplate() const { return korvel::test::Template::Demo; }

  void SetUp() override {
    UiTest::SetUp();
    showMainForm();
    app->SetExeName(korvel::test::homeDir() + "/bin/korvel-host");
    QDir().mkpath(korvel::test::homeDir() + "/bin");
    settingsDir = korvel::test::documentsDir() + "/ZIM/";
    QDir().mkpath(settingsDir);
    const korvel::test::Databases databases =
        korvel::test::installDatabases(settingsDir, DatabaseTemplate());
    basePath = databases.base;
    reportPath = databases.report;
    previousTitle = Shell::SetForegroundTitleProvider([this] { return foregroundTitle; });
    // The module is linked into the test program; its exports are found by
    // name there, as a host finds them in the library.
    module = dlopen(nullptr, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
  }

  void TearDown() override {
    if (mainForm) {
      for (QMdiSubWindow* w : mainForm->MdiArea()->subWindowList())
        w->close();
    }
    processDeletes();
    Shell::SetForegroundTitleProvider(previousTitle);
    if (module)
      dlclose(module);
    UiTest::TearDown();
  }

  QString iniFile() const { return settingsDir + "ZimValues.ini"; }

  template <class Fn> Fn exported(const char* name) {
    void* symbol = dlsym(module, name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<Fn>(symbol);
  }
  void call(const char* name) { exported<AppFn>(name)(app.get()); }
  template <class T> T*& pointer(const char* name) { return *exported<T**>(name); }

  TForm* activeForm() const { return mainForm->ActiveMDIChild(); }
  template <class W> W* control(const QString& name) const {
    TForm* form = activeForm();
    return form ? form->findChild<W*>(name) : nullptr;
  }

  // How the test's own connection reaches the main database.
  virtual QString CheckConnectionString() const { return "User ID=SYSDBA;Location=" + basePath; }

  // A connection of the test's own to the main database, to check rows.
  TADOConnection& db() {
    if (!checkConnection) {
      checkConnection = std::make_unique<TADOConnection>();
      checkConnection->SetConnectionString(CheckConnectionString());
      checkConnection->SetConnected(true);
    }
    return *checkConnection;
  }
  QStringList column(const QString& sql, int field = 0) {
    TADODataSet ds;
    ds.SetConnection(&db());
    ds.Open(sql);
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
      values << (ds.Fields(field).IsNull() ? QStringLiteral("<NULL>")
                                           : ds.Fields(field).AsString());
    return values;
  }

  void* module = nullptr;
  QString settingsDir;
  QString basePath;
  QString reportPath;
  QString foregroundTitle = QStringLiteral("Host");
  Shell::ForegroundTitleProvider previousTitle;
  std::unique_ptr<TADOConnection> checkConnection;
};
