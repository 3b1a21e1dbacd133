#pragma once
// One run of the host: the module loaded, the main window shown, the
// databases prepared on the first run, then the steps the command line asks
// for (books to open, a type to choose, an arrangement, a screenshot).

#include "hostoptions.h"
#include "hostsettings.h"
#include "module.h"

#include <QObject>
#include <QStringList>

#include <memory>

class TApplication;

namespace host {

class THostForm;

class THostSession : public QObject {
  Q_OBJECT

public:
  THostSession(TApplication& app, THostOptions options, THostSettings settings = THostSettings());
  ~THostSession() override;

  // False when the host cannot run: the module did not load (an error box
  // has said why). Database or book failures leave the window open.
  bool Start();

  THostForm* MainForm() const { return form_.get(); }
  TKorvelModule& Module() { return module_; }
  // The databases the first run created (empty on later runs).
  const QStringList& CreatedDatabases() const { return created_; }
  bool DatabasesReady() const { return databasesReady_; }
  // 1 once an error box was shown or a step of the command line failed.
  int ExitCode() const { return failed_ ? 1 : 0; }

private:
  void answerBoxesOnStandardError();
  void prepareDatabases();
  void logInToServer();
  void runCommandLine();
  void openBook(const QString& request);
  void fail(const QString& text);

  TApplication& app_;
  THostOptions options_;
  THostSettings settings_;
  TKorvelModule module_;
  std::unique_ptr<THostForm> form_;
  QStringList created_;
  bool databasesReady_ = false;
  bool failed_ = false;
};

} // namespace host
