// Several users at once: each client is a process of its own (this program
// started again as a worker) with the repair-plant dictionary open on the
// same server database, adding and renaming as fast as it can.

#include "server/serverfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <iostream>
#include <memory>
#include <vector>

namespace korvel::test {
namespace {

// What a worker did: one line per outcome ("saved", "box:<text>",
// "error:<text>").
struct WorkerLog {
  // Counts the "saved" lines of the log.
  int saved = 0;
  QStringList boxes;
  QStringList errors;
};

// A log that cannot be opened yields an empty WorkerLog, which then shows up as zero saves. Lines
// with any other prefix are ignored.
WorkerLog readLog(const QString& path) {
  WorkerLog log;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return log;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
    if (line == "saved")
      ++log.saved;
    else if (line.startsWith("box:"))
      log.boxes << line.mid(4);
    else if (line.startsWith("error:"))
      log.errors << line.mid(6);
  }
  return log;
}

// Whether a text a user was shown is Russian and carries no engine words.
bool readable(const QString& text) {
  static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
  static const QRegularExpression engine(
      QStringLiteral("deadlock|conflict|violation|truncation|connection|Error"),
      QRegularExpression::CaseInsensitiveOption);
  // A text passes only if it has at least one Cyrillic letter and none of the listed words.
  // Because the match ignores case, "Error" also catches "error".
  return text.contains(cyrillic) && !text.contains(engine);
}

// The worker's side: KORVEL_WORKER names what to do.
class ServerWorker : public ServerModuleTest {
protected:
  void SetUp() override {
    // In an ordinary run this fixture is skipped. Only a process started by runWorkers with
    // KORVEL_WORKER set goes on.
    if (serverEnv("KORVEL_WORKER").isEmpty())
      GTEST_SKIP() << "started only by the concurrency tests";
    ServerModuleTest::SetUp();
    // If the base fixture skipped, for example with no server, UseDatabase is not called.
    if (IsSkipped())
      return;
    // Opens the database the parent process named, so every worker works on the same data.
    UseDatabase(serverEnv("KORVEL_WORKER_BASE"));
  }

  void note(const QString& line) {
    // The file is opened for append and closed again for each line, so outcome lines from earlier
    // notes are kept.
    QFile file(serverEnv("KORVEL_WORKER_OUT"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(line.toUtf8() + "\n");
  }

  // Notes the boxes and errors since the last call; true when there were none.
  bool noteOutcome() {
    // A call is clean only when no new box or error has appeared since the last call. The loops
    // then move the seen counters forward, so each box or error is written once.
    const bool clean = boxes.size() == seenBoxes_ && errors.size() == seenErrors_;
    for (; seenBoxes_ < boxes.size(); ++seenBoxes_)
      note("box:" + QString(boxes[seenBoxes_].Text).replace('\n', ' ').replace('\r', ' '));
    for (; seenErrors_ < errors.size(); ++seenErrors_)
      note("error:" + QString(errors[seenErrors_]).replace('\n', ' ').replace('\r', ' '));
    if (clean)
      note("saved");
    return clean;
  }

  // The counters use the types that boxes.size() and errors.size() return, so the comparisons
  // above stay between the same types.
  size_t seenBoxes_ = 0;
  qsizetype seenErrors_ = 0;
};

TEST_F(ServerWorker, Run) {
  open();
  const QString mode = serverEnv("KORVEL_WORKER");
  const QString client = serverEnv("KORVEL_WORKER_CLIENT");
  const int count = serverEnv("KORVEL_WORKER_COUNT").toInt();
  for (int i = 1; i <= count; ++i) {
    if (mode == "add" || mode == "same") {
      click("cmdAdd");
      // In "add" mode every name is unique, for example "Клиент 2-7". In "same" mode both clients
      // type "Общий 7", so each name is tried by both.
      type(mode == "add" ? QString("Клиент %1-%2").arg(client).arg(i) : QString("Общий %1").arg(i));
      click("cmdOK");
      // A failed save that leaves the panel editing is cancelled to get back to Browse before the
      // next add.
      if (!noteOutcome() && editing())
        click("cmdCancel");
    } else if (mode == "rename") {
      const int id = serverEnv("KORVEL_WORKER_ROW").toInt();
      // Selects the grid row that holds the key given through KORVEL_WORKER_ROW.
      grid()->SelectCell(1, rowOfKey(id));
      click("cmdEdit");
      type(QString("Переименован %1-%2").arg(client).arg(i));
      click("cmdOK");
      // A conflict keeps the input: OK again saves it (each conflict means
      // the other client's save got through meanwhile).
      for (int attempt = 1; !noteOutcome(); ++attempt) {
        // Each failed OK must leave the input in the editor. After 99 retries the worker gives up
        // with a failed assertion.
        ASSERT_TRUE(editing());
        ASSERT_LT(attempt, 100);
        click("cmdOK");
      }
      ASSERT_FALSE(editing());
    }
  }
}

// The test's side: starts the workers and waits for them.
class ServerConcurrency : public ServerModuleTest {
protected:
  // Every worker is started before the first wait, so all the clients run at the same time. Each
  // one is this same executable filtered to ServerWorker.Run, and its environment carries the
  // mode, client number, count, database and log path.
  std::vector<WorkerLog> runWorkers(const QString& mode, int clients, int count,
                                    const QString& extraName = {}, const QString& extraValue = {}) {
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList logs;
    for (int c = 1; c <= clients; ++c) {
      auto process = std::make_unique<QProcess>();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      const QString log = homeDir() + QString("/worker-%1.log").arg(c);
      env.insert("KORVEL_WORKER", mode);
      env.insert("KORVEL_WORKER_CLIENT", QString::number(c));
      env.insert("KORVEL_WORKER_COUNT", QString::number(count));
      env.insert("KORVEL_WORKER_BASE", serverBase);
      env.insert("KORVEL_WORKER_OUT", log);
      if (!extraName.isEmpty())
        env.insert(extraName, extraValue);
      process->setProcessEnvironment(env);
      // The worker's stderr goes to this console, while its stdout is kept for the message shown
      // when its exit code is not 0.
      process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=ServerWorker.Run", "--gtest_brief=1"});
      logs << log;
      processes.push_back(std::move(process));
    }
    std::vector<WorkerLog> results;
    for (size_t i = 0; i < processes.size(); ++i) {
      // Each worker gets up to 240000 ms, that is four minutes.
      EXPECT_TRUE(processes[i]->waitForFinished(240000)) << "worker " << i + 1;
      EXPECT_EQ(processes[i]->exitCode(), 0)
          << "worker " << i + 1 << ": " << processes[i]->readAllStandardOutput().toStdString();
      results.push_back(readLog(logs[qsizetype(i)]));
    }
    return results;
  }

  // Figures for the record, shown in the test's output.
  static void report(const std::string& what) { std::cout << "[ figures  ] " << what << "\n"; }
};

TEST_F(ServerConcurrency, FourClientsAddingAtOnceLoseNothingAndRepeatNoNumber) {
  const int clients = 4;
  const int count = 25;
  // The rows that exist before the run, needed for the ordering-number check below.
  const int before = column("Select ID From RASPOLOGENIA_ARZ").size();
  const std::vector<WorkerLog> logs = runWorkers("add", clients, count);

  int saved = 0;
  for (const WorkerLog& log : logs) {
    saved += log.saved;
    EXPECT_TRUE(log.boxes.isEmpty()) << log.boxes.join("|").toStdString();
    EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join("|").toStdString();
  }
  // With 4 clients and 25 adds each, 100 saves are expected.
  EXPECT_EQ(saved, clients * count);
  const QStringList added =
      column("Select MESTO From RASPOLOGENIA_ARZ Where MESTO Like 'Клиент %'");
  EXPECT_EQ(added.size(), clients * count);
  // All 100 names are distinct, so no add was stored twice.
  EXPECT_EQ(QSet<QString>(added.begin(), added.end()).size(), clients * count);
  const QStringList orders = column("Select ID_MESTO From RASPOLOGENIA_ARZ");
  EXPECT_EQ(orders.size(), before + clients * count);
  // ID_MESTO must be distinct across all rows, both the old ones and the 100 new ones.
  EXPECT_EQ(QSet<QString>(orders.begin(), orders.end()).size(), orders.size());
  // The repeated count is the row count minus the number of distinct values, which is 0 when the
  // check above holds.
  report(std::to_string(clients) + " clients x " + std::to_string(count) +
         " adds: " + std::to_string(added.size()) + " rows, " +
         std::to_string(orders.size() - QSet<QString>(orders.begin(), orders.end()).size()) +
         " ordering numbers repeated");
}

TEST_F(ServerConcurrency, TwoClientsAddingTheSameNamesStoreEachOnceAndTheOtherIsTold) {
  const int count = 20;
  const std::vector<WorkerLog> logs = runWorkers("same", 2, count);

  int saved = 0;
  int duplicates = 0;
  for (const WorkerLog& log : logs) {
    saved += log.saved;
    for (const QString& box : log.boxes) {
      EXPECT_TRUE(box.endsWith("уже есть в базе.")) << box.toStdString();
      ++duplicates;
    }
    EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join("|").toStdString();
  }
  const QStringList stored =
      column("Select MESTO From RASPOLOGENIA_ARZ Where MESTO Like 'Общий %'");
  // Each of the 20 shared names is stored exactly once.
  EXPECT_EQ(stored.size(), count);
  EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()).size(), count);
  EXPECT_EQ(saved, count);
  // Each name is saved by one client and refused for the other, so saves and refusals are both 20
  // over the two logs.
  EXPECT_EQ(duplicates, count);
  report("2 clients x " + std::to_string(count) + " same names: " + std::to_string(stored.size()) +
         " stored, " + std::to_string(duplicates) + " refused as duplicates, " +
         std::to_string(stored.size() - QSet<QString>(stored.begin(), stored.end()).size()) +
         " duplicates let through");
}

TEST_F(ServerConcurrency, TwoClientsRenamingOneRowAreToldOfConflictsInRussianAndOkAgainSaves) {
  const int count = 30;
  // The target row is the first one by ID_MESTO, and both workers rename it.
  const QString id = column("Select First 1 ID From RASPOLOGENIA_ARZ Order By ID_MESTO").first();
  const std::vector<WorkerLog> logs = runWorkers("rename", 2, count, "KORVEL_WORKER_ROW", id);

  int saved = 0;
  int conflicts = 0;
  for (const WorkerLog& log : logs) {
    saved += log.saved;
    EXPECT_TRUE(log.boxes.isEmpty()) << log.boxes.join("|").toStdString();
    for (const QString& error : log.errors) {
      // Every conflict message must be Russian and must start with the expected text.
      EXPECT_TRUE(readable(error)) << error.toStdString();
      EXPECT_TRUE(error.startsWith("Эту запись в то же время изменил другой пользователь"))
          << error.toStdString();
      ++conflicts;
    }
  }
  // Retrying OK gets every rename through: 2 x 30 = 60 saves.
  EXPECT_EQ(saved, 2 * count);
  const QString last = column("Select MESTO From RASPOLOGENIA_ARZ Where ID = " + id).first();
  // Whichever client saved last wins, so only the prefix is checked.
  EXPECT_TRUE(last.startsWith("Переименован ")) << last.toStdString();
  report("2 clients x " + std::to_string(count) + " renames of one row: " + std::to_string(saved) +
         " saved, " + std::to_string(conflicts) + " update conflicts answered in Russian");
}

} // namespace
} // namespace korvel::test
