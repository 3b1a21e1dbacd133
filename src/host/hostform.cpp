/*
 * Builds the host's main MDI window and routes its menu commands into the loaded module.
 * buildMenus makes one action per Book under its group, enabled when the module exports the
 * loader, plus window commands each tied to an export. Open resolves the loader and calls it with
 * the arguments its LoaderArgs names, always through callModule, which turns any exception into an
 * error box after restoring the cursor and client painting. Catalogue loaders get a report object
 * and dataset created once and kept for the form's life, while the operator loader gets a key the
 * user picks from the main database. The open-window list is rebuilt on activation, when the menu
 * shows and after each Open.
 */
#include "hostform.h"

#include "databases.h"
#include "module.h"
#include "operatorpicker.h"

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "errors.h"
#include "ini/programsettings.h"
#include "ui/application.h"
#include "ui/controls/framebar.h"
#include "ui/cursor.h"
#include "ui/exceptionguard.h"
#include "ui/form.h"
#include "ui/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>

namespace host {
namespace {

using AppFn = void (*)(TApplication*);
using TextFn = void (*)(TApplication*, const char16_t*);

// The pointer refers into text's own buffer and is valid only while text lives unchanged; the
// callers pass locals that outlive the call.
const char16_t* utf16(const QString& text) {
  return reinterpret_cast<const char16_t*>(text.utf16());
}

QString actionName(const Book& book) {
  // The two Kind books share one loader, so their own names ("_LoadKorProgTO_PLANER",
  // "_LoadKorProgTO_DVIGATEL") keep the action names apart; other books use the loader name.
  return QString::fromLatin1(*book.name ? book.name : book.loader);
}

// The list of aircraft types inside a window (the tree of its type frame),
// opening the bar item that holds it when it has not been made yet.
QTreeWidget* typeList(TForm* form) {
  // Searched again after the bar item opens, because the frame may first be created then.
  const auto tree = [form]() -> QTreeWidget* {
    auto* frame = form->findChild<QWidget*>("frTipVS");
    return frame ? frame->findChild<QTreeWidget*>("TreeView") : nullptr;
  };
  if (QTreeWidget* found = tree())
    return found;
  auto* bar = form->findChild<TsFrameBar*>("BarTipVS");
  if (!bar)
    return nullptr;
  for (int i = 0; i < bar->Count(); ++i) {
    // The first bar item carrying a true "typeList" property is opened; when none does, nullptr is
    // returned.
    if (bar->Items(i)->property("typeList").toBool()) {
      bar->OpenItem(i);
      return tree();
    }
  }
  return nullptr;
}

} // namespace

THostForm::THostForm(TApplication& app, TKorvelModule& module, QString access)
    : app_(app), module_(module), access_(std::move(access)) {
  setObjectName("frmMain");
  setWindowTitle("Корвел");
  MdiArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MdiArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  buildMenus();
  // Rebuilding on activation keeps the check mark on the active window.
  connect(MdiArea(), &QMdiArea::subWindowActivated, this, [this] { updateWindowList(); });
}

THostForm::~THostForm() = default;

bool THostForm::Offered(const Book& book) const {
  if (!module_.Exports(book.loader))
    return false;
  return true;
}

QAction* THostForm::BookAction(const Book& book) const {
  return bookActions_.value(&book);
}

void THostForm::buildMenus() {
  QMenu* file = menuBar()->addMenu("&Файл");
  file->setObjectName("mnuFile");
  QAction* exit = file->addAction("Выход", this, &QWidget::close);
  exit->setObjectName("actExit");
  exit->setShortcut(QKeySequence::Quit);

  int groupIndex = 0;
  for (const char* group : BookGroups()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(group));
    // Menus are named mnuGroup1, mnuGroup2 and so on, in BookGroups order.
    menu->setObjectName(QString("mnuGroup%1").arg(++groupIndex));
    for (const Book& book : Books()) {
      // Groups are matched by text, and books keep their table order within a menu.
      if (qstrcmp(book.group, group) != 0)
        continue;
      QAction* action = menu->addAction(QString::fromUtf8(book.caption));
      action->setObjectName(actionName(book));
      action->setEnabled(Offered(book));
      action->setProperty("tag", QString::fromLatin1(book.tag));
      // book refers into the static kBooks array, so capturing it by reference stays valid for the
      // form's life.
      connect(action, &QAction::triggered, this, [this, &book] { Open(book); });
      // Keyed by the table entry's address, so BookAction finds only entries taken from Books or
      // FindBook, not copies.
      bookActions_.insert(&book, action);
    }
  }

  windowMenu_ = menuBar()->addMenu("&Окно");
  windowMenu_->setObjectName("mnuWindow");
  actRefresh_ = windowMenu_->addAction("Обновить", this, [this] { RefreshWindow(); });
  actRefresh_->setObjectName("actRefresh");
  actRefresh_->setShortcut(QKeySequence::Refresh);
  actRestoreActive_ = windowMenu_->addAction("Восстановить размеры активного окна", this,
                                             [this] { RestorePositionActiveWindow(); });
  actRestoreActive_->setObjectName("actRestorePositionActiveWindow");
  actRestoreAll_ = windowMenu_->addAction("Восстановить размеры всех окон", this,
                                          [this] { RestorePositionAllWindows(); });
  actRestoreAll_->setObjectName("actRestorePositionAllWindows");
  windowMenu_->addSeparator();
  actHistory_ = windowMenu_->addAction("История изменений", this, [this] { ShowHistory(); });
  actHistory_->setObjectName("actHistory");
  QAction* tile = windowMenu_->addAction("Мозаика", MdiArea(), &QMdiArea::tileSubWindows);
  tile->setObjectName("actTile");
  QAction* cascade = windowMenu_->addAction("Каскад", this, &THostForm::Cascade);
  cascade->setObjectName("actCascade");
  QAction* closeAll =
      windowMenu_->addAction("Закрыть все", MdiArea(), &QMdiArea::closeAllSubWindows);
  closeAll->setObjectName("actCloseAll");
  windowMenu_->addSeparator()->setObjectName("sepWindowList");
  connect(windowMenu_, &QMenu::aboutToShow, this, [this] { updateWindowList(); });
  // The enabled state of the window commands is set once here from the module's exports.
  updateWindowCommands();

  QMenu* help = menuBar()->addMenu("&Справка");
  help->setObjectName("mnuHelp");
  // The about box uses \r as its line break.
  QAction* about = help->addAction("О программе", this, [this] {
    app_.MessageBox("Корвел: справочники планирования ТО воздушных судов.\r\rМодуль: " +
                        module_.FileName() + "\rКод доступа: " + access_,
                    "О программе", MB_OK | MB_ICONINFORMATION);
  });
  about->setObjectName("actAbout");
}

void THostForm::updateWindowCommands() {
  actRefresh_->setEnabled(module_.Exports("_RefreshWindow"));
  actHistory_->setEnabled(module_.Exports("_ShowHistoryActiveWindow"));
  actRestoreActive_->setEnabled(module_.Exports("_RestorePositionActiveWindow"));
  actRestoreAll_->setEnabled(module_.Exports("_RestorePositionAllWindows"));
}

// The open windows at the end of the window menu, in the order they were
// opened, the active one checked.
void THostForm::updateWindowList() {
  // The old entries are taken out and scheduled for deletion, so each rebuild lists only the
  // windows open now.
  for (QAction* action : windowListActions_) {
    windowMenu_->removeAction(action);
    action->deleteLater();
  }
  windowListActions_.clear();
  const QList<QMdiSubWindow*> windows = MdiArea()->subWindowList(QMdiArea::CreationOrder);
  QMdiSubWindow* active = MdiArea()->currentSubWindow();
  int number = 0;
  for (QMdiSubWindow* window : windows) {
    ++number;
    // Windows 1 to 9 get an & mnemonic ("&3 Title"); from the tenth on the number is plain text
    // ("12 Title").
    const QString prefix = number < 10 ? QString("&%1 ").arg(number) : QString("%1 ").arg(number);
    auto* action = new QAction(prefix + window->windowTitle(), windowMenu_);
    action->setObjectName(QString("actWindow%1").arg(number));
    action->setCheckable(true);
    action->setChecked(window == active);
    // QPointer becomes null once the window is destroyed, so choosing a stale entry does nothing.
    connect(action, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(window)] {
      if (w) {
        if (w->isMinimized())
          w->showNormal();
        MdiArea()->setActiveSubWindow(w);
      }
    });
    windowMenu_->addAction(action);
    windowListActions_ << action;
  }
}

bool THostForm::Open(const Book& book, const QString& argument) {
  if (!Offered(book))
    return false;
  // Offered has confirmed the export, so Resolve is expected to find it here.
  const QFunctionPointer loader = module_.Resolve(book.loader);
  bool ok = false;
  switch (book.args) {
  case LoaderArgs::None:
    ok = callModule([&] { reinterpret_cast<AppFn>(loader)(&app_); });
    break;
  case LoaderArgs::Kind: {
    // Without an argument the book's own kind is passed, "PLANER" or "DVIGATEL".
    const QString kind = argument.isEmpty() ? QString::fromUtf8(book.argument) : argument;
    ok = callModule([&] { reinterpret_cast<TextFn>(loader)(&app_, utf16(kind)); });
    break;
  }
  case LoaderArgs::Operator: {
    // Without an argument the user picks; an empty id, from a cancel, an empty list or a read
    // failure, returns false without calling the loader.
    const QString id = argument.isEmpty() ? pickOperator() : argument;
    if (id.isEmpty())
      return false;
    ok = callModule([&] { reinterpret_cast<TextFn>(loader)(&app_, utf16(id)); });
    break;
  }
  case LoaderArgs::Catalogue:
    if (!prepareReportObjects())
      return false;
    ok = callModule([&] {
      using CatalogueFn = void (*)(TApplication*, const char16_t*, TfrxReport*, TADODataSet*);
      // The access code and the three report objects are passed as the form's own pointers; the
      // form keeps ownership.
      reinterpret_cast<CatalogueFn>(loader)(&app_, utf16(access_), report_.get(),
                                            reportData_.get());
    });
    break;
  }
  // Rebuilt after every call, successful or not, so a new window is listed even before the
  // activation signal arrives.
  updateWindowList();
  return ok;
}

bool THostForm::callEntry(const char* name) {
  const QFunctionPointer fn = module_.Resolve(name);
  // False without an error box when the module lacks the export.
  return fn && callModule([&] { reinterpret_cast<AppFn>(fn)(&app_); });
}

bool THostForm::RefreshWindow() {
  return callEntry("_RefreshWindow");
}

bool THostForm::RestorePositionActiveWindow() {
  return callEntry("_RestorePositionActiveWindow");
}

bool THostForm::RestorePositionAllWindows() {
  return callEntry("_RestorePositionAllWindows");
}

bool THostForm::ShowHistory() {
  return callEntry("_ShowHistoryActiveWindow");
}

// catch (...) takes exceptions of any type, and ExceptionMessage builds the text from the current
// exception.
bool THostForm::callModule(const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (...) {
    const QString text = ExceptionMessage(std::current_exception());
    // The busy state is undone before the box, so the box appears with the normal cursor over a
    // repainted area.
    restoreBusyState();
    showError(text);
    return false;
  }
}

// A large window builds with the wait cursor on and the MDI area's painting
// held; a loader that fails leaves both so.
void THostForm::restoreBusyState() {
  SetCursor(crDefault);
  SetClientRedraw(true);
  RedrawClient();
}

void THostForm::showError(const QString& text) {
  // Counts only boxes raised through showError; the empty-operator warning in pickOperator is not
  // counted.
  ++errorBoxes_;
  app_.MessageBox(text, "Ошибка!", MB_OK | MB_ICONERROR);
}

QString THostForm::pickOperator() {
  const TProgramSettings program = TProgramSettings::Read(app_.ExeName());
  // The recorded BASE location is used, else NALET.FDB in the program's folder.
  QString location = RecordedLocation(program.FileName(), "BASE");
  if (location.isEmpty())
    location = program.Dir() + "NALET.FDB";
  QList<OperatorEntry> operators;
  try {
    TADOConnection conn;
    conn.SetConnectionString(ConnectionStringFor(
        location,
        ReadCredentials(program.FileName(), "BASE", QFileInfo(module_.FileName()).absolutePath())));
    conn.SetConnected(true);
    // The connection is local to the try block, so it closes once the operators are read.
    operators = ReadOperators(conn);
  } catch (...) {
    showError("Не удалось прочитать справочник эксплуатантов.\r" +
              ExceptionMessage(std::current_exception()));
    return QString();
  }
  if (operators.isEmpty()) {
    app_.MessageBox("Справочник эксплуатантов пуст. Добавьте эксплуатанта в окне «Эксплуатанты».",
                    "Внимание!", MB_OK | MB_ICONWARNING);
    return QString();
  }
  TOperatorPicker picker(operators, this);
  // A cancelled dialog gives empty text, which Open treats as a cancel.
  if (picker.exec() != QDialog::Accepted)
    return QString();
  return picker.SelectedId();
}

THostForm::TypeChoice THostForm::ChooseType(const QString& type) {
  TForm* form = ActiveMDIChild();
  // Without an active window, or when it has no type list, the result is NoTypeList.
  QTreeWidget* tree = form ? typeList(form) : nullptr;
  if (!tree)
    return TypeChoice::NoTypeList;
  // Only top-level nodes are compared, by the exact text of their first column.
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = tree->topLevelItem(i);
    if (node->text(0) != type)
      continue;
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
    tree->setFocus();
    // The list takes a type when Enter is released on its node.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(tree, &release);
    return TypeChoice::Chosen;
  }
  return TypeChoice::NotListed;
}

void THostForm::Cascade() {
  const QRect area = MdiArea()->viewport()->rect();
  // Each window is offset by the title-bar height plus 4 pixels; with a 20-pixel title bar the
  // step is 24.
  const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  int index = 0;
  // StackingOrder lists the topmost window last, so the front window ends up furthest down and
  // right.
  for (QMdiSubWindow* window : MdiArea()->subWindowList(QMdiArea::StackingOrder)) {
    if (window->isMinimized() || window->isHidden())
      continue;
    if (window->isMaximized())
      window->showNormal();
    QPoint corner(index * step, index * step);
    // The cascade restarts at the corner when a window's minimum size would not fit: in a
    // 600-pixel-high area with a 24-pixel step, a window at least 400 high at index 9 (y 216)
    // wraps to 0, since 216 + 400 > 600.
    if (corner.x() + window->minimumWidth() > area.width() ||
        corner.y() + window->minimumHeight() > area.height()) {
      index = 0;
      corner = QPoint(0, 0);
    }
    const QSize room(area.width() - corner.x(), area.height() - corner.y());
    // boundedTo only shrinks a window to the room left; it never enlarges it.
    window->setGeometry(QRect(corner, window->size().boundedTo(room)));
    ++index;
  }
}

bool THostForm::SaveScreenshot(const QString& fileName) {
  // Pending events are processed first so outstanding paints are done before the grab.
  QApplication::processEvents();
  return grab().save(fileName, "PNG");
}

void THostForm::closeEvent(QCloseEvent* event) {
  // A subwindow may refuse to close; if any remain, the close is ignored, and closing is emitted
  // only once all are gone.
  MdiArea()->closeAllSubWindows();
  if (!MdiArea()->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  emit closing();
  TMainForm::closeEvent(event);
}

// The report object and its dataset live as long as the host. The dataset
// reads and writes the report tables of the report database, where the
// scratch tables the catalogues print from are; its connection is opened
// when a catalogue opens. When that fails the catalogue still
// opens (its own connection reports the fault) and printing reports that
// the dataset has no connection.
bool THostForm::prepareReportObjects() {
  // Created on the first catalogue only; report_ marks that all three objects exist.
  if (!report_) {
    reportConnection_ = std::make_unique<TADOConnection>();
    reportData_ = std::make_unique<TADODataSet>();
    reportData_->SetConnection(reportConnection_.get());
    report_ = std::make_unique<TfrxReport>();
    report_->SetDataSet(reportData_.get());
  }
  // Connecting is retried each time a catalogue opens while the report connection is down.
  if (!reportConnection_->Connected()) {
    const TProgramSettings program = TProgramSettings::Read(app_.ExeName());
    QString location = RecordedLocation(program.FileName(), "REPORT");
    if (location.isEmpty())
      location = program.Dir() + "REPORT.FDB";
    try {
      reportConnection_->SetConnectionString(ConnectionStringFor(
          location, ReadCredentials(program.FileName(), "REPORT",
                                    QFileInfo(module_.FileName()).absolutePath())));
      reportConnection_->SetConnected(true);
    } catch (const Exception&) {
    }
  }
  return true;
}

} // namespace host
