#pragma once
// The host's main window: the MDI frame the module's windows open in, a menu
// of every reference book (an entry is enabled when the module exports its
// loader), and the window menu with refresh, the two layout resets, tile,
// cascade and the list of open windows. Every call into the module is
// guarded: an escaping exception becomes an error box and the busy state a
// failing loader leaves behind is undone.

#include "books.h"
#include "reportengine.h"

#include "ui/mainform.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QMenu;
class TADOConnection;
class TADODataSet;
class TApplication;
class TForm;

namespace host {

class TKorvelModule;

class THostForm : public TMainForm {
  Q_OBJECT

public:
  // access: the code handed to the unit catalogues. The module must outlive
  // the form.
  THostForm(TApplication& app, TKorvelModule& module, QString access);
  ~THostForm() override;

  TApplication& Application() const { return app_; }
  const QString& Access() const { return access_; }

  // Whether the host can open the book: the module exports its loader (and,
  // for the unit catalogues, the report engine is there to hand over).
  bool Offered(const Book& book) const;
  // The menu action that opens the book (objectName: Book::name, else the
  // loader's name).
  QAction* BookAction(const Book& book) const;
  QMenu* WindowMenu() const { return windowMenu_; }

  // Opens the book through its loader. argument replaces the book's own (a
  // programme kind, or the operator key; without one the user picks the
  // operator). False when the book is not offered, the user cancelled or the
  // loader failed (the error box has been shown then).
  bool Open(const Book& book, const QString& argument = QString());

  // The window commands, each through its export.
  bool RefreshWindow();
  bool RestorePositionActiveWindow();
  bool RestorePositionAllWindows();
  // The change history of the active book.
  bool ShowHistory();

  enum class TypeChoice { NoTypeList, NotListed, Chosen };
  // Chooses the type in the active window's list of aircraft types, as a
  // user does (the list's item opened, the type's node picked).
  TypeChoice ChooseType(const QString& type);

  // Lays the shown windows over each other from the top left corner, each
  // keeping its size as far as the area allows (Qt's own cascade sizes them
  // by their contents, which can exceed the area).
  void Cascade();

  // Saves the main window as it looks into a PNG file.
  bool SaveScreenshot(const QString& fileName);

  // Boxes the host raised through the application that were errors.
  int ErrorBoxes() const { return errorBoxes_; }

signals:
  // Emitted as the window closes, before its children go.
  void closing();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void buildMenus();
  void updateWindowList();
  void updateWindowCommands();
  QString pickOperator();
  // Runs a call into the module; an exception becomes an error box.
  // Calls an entry that takes the application only, through callModule.
  bool callEntry(const char* name);
  bool callModule(const std::function<void()>& call);
  void restoreBusyState();
  void showError(const QString& text);
  bool prepareReportObjects();

  TApplication& app_;
  TKorvelModule& module_;
  QString access_;
  QHash<const Book*, QAction*> bookActions_;
  QMenu* windowMenu_ = nullptr;
  QList<QAction*> windowListActions_;
  QAction* actRefresh_ = nullptr;
  QAction* actHistory_ = nullptr;
  QAction* actRestoreActive_ = nullptr;
  QAction* actRestoreAll_ = nullptr;
  int errorBoxes_ = 0;
  std::unique_ptr<TADOConnection> reportConnection_;
  std::unique_ptr<TADODataSet> reportData_;
  std::unique_ptr<TfrxReport> report_;
};

} // namespace host
