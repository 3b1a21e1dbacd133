// The database layer against the floor under it: the same statements run raw
// through QtSql. A 100,000-row unit catalogue is generated once into an
// embedded database in a temporary folder; then
//   read:  Open and walk every field of every row through TADODataSet, versus
//          the same SELECT walked raw with a forward-only QSqlQuery;
//   write: edit 1,000 rows (one text column) and UpdateBatch, versus 1,000
//          prepared raw UPDATEs in one transaction.
// Each benchmark is repeated and the best repetition counts, since the
// machines are shared; the ratios are printed at the end.

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "errors.h"

#include "catalogue.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kEdits = 1000;
const char* const kSelect = "Select * From KORAGREGAT Order By ID;";

// The catalogue's 34 columns in their order.
const char* const kCreateTable = R"(
CREATE TABLE KORAGREGAT (
  ID INTEGER NOT NULL PRIMARY KEY, TIP_VS VARCHAR(50), CHERT_NOMER VARCHAR(50),
  PRINADLEGNOST INTEGER, EDINICY_IZMERENIA INTEGER, UCHET_MASLA INTEGER, KOL_VO INTEGER,
  RESURS_DO_1_REM INTEGER, SROK_DO_1_REM VARCHAR(5), RESURS_MEGREM INTEGER,
  SROK_MEGREM VARCHAR(5), RESURS_NAZN INTEGER, SROK_NAZN VARCHAR(5),
  TIP_OBORUDOVANIA VARCHAR(10), NAZVANIE VARCHAR(150), MESTA_USTANOVKI VARCHAR(500),
  PRIZNAK SMALLINT, SYSTEMA VARCHAR(100), TIP_PRODLENIA INTEGER, INDIVID_UCHET INTEGER,
  ID_NAME INTEGER, PRODL_MEGREM_RESURS INTEGER, PRODL_MEGREM_SROK VARCHAR(5),
  STUPEN_MEGREM_RESURS INTEGER, STUPEN_MEGREM_SROK_MIN VARCHAR(5),
  STUPEN_MEGREM_SROK_MAX VARCHAR(5), PRODL_NAZN_RESURS INTEGER, PRODL_NAZN_SROK VARCHAR(5),
  STUPEN_NAZN_RESURS INTEGER, STUPEN_NAZN_SROK_MIN VARCHAR(5), STUPEN_NAZN_SROK_MAX VARCHAR(5),
  NA_VSE_TIPY SMALLINT, MASLA VARCHAR(500), PRIMECHANIE VARCHAR(200))
)";
constexpr int kColumns = 34;

// The folder is declared before the connection, so members are destroyed in reverse order and the
// connection goes before the temporary folder holding its database file is removed.
struct BenchDatabase {
  QTemporaryDir dir;
  TADOConnection connection;
};
BenchDatabase* g_db = nullptr;
// Raised once per write round and folded into every note, so each round writes values that differ
// from the previous round and no UPDATE leaves a row unchanged.
int g_round = 0; // makes every write round change the values

QString connectionString(const QString& path) {
  return QStringLiteral("Provider=LCPI.IBProvider.5;Persist Security Info=True;User ID=SYSDBA;"
                        "Location=") +
         path + QStringLiteral(";ctype=WIN1251;auto_commit=True");
}

// Creates an empty database file by feeding a CREATE DATABASE statement to isql-fb on its standard
// input; throws if the tool is not on the path.
void createDatabaseFile(const QString& path) {
  const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isql.isEmpty())
    throw std::runtime_error("isql-fb not found");
  QProcess p;
  p.start(isql, {QStringLiteral("-q")});
  p.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 "
                         "DEFAULT CHARACTER SET WIN1251;\n")
              .arg(path)
              .toUtf8());
  // Closing the input ends the script, which lets isql exit.
  p.closeWriteChannel();
  // A timeout of 60 s and a non-zero exit both count as failure; the tool's error output goes into
  // the exception text.
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    throw std::runtime_error("cannot create the benchmark database: " +
                             p.readAllStandardError().toStdString());
}

// Gives a null for every row that is a multiple of period, else value: nullEvery(10, 5, x) is
// null, nullEvery(11, 5, x) is x, so one fifth of the rows are null.
QVariant nullEvery(int row, int period, const QVariant& value) {
  return row % period == 0 ? QVariant() : value;
}

// Two zero-padded two-digit fields joined by a dot, from the row modulo 30 and modulo 12: row 37
// gives "07.01".
QString period(int row) {
  return QStringLiteral("%1.%2")
      .arg(row % 30, 2, 10, QChar(u'0'))
      .arg(row % 12, 2, 10, QChar(u'0'));
}

// Builds the 34 values of one row in the table's column order, each derived from id alone, so
// every run generates the same catalogue.
QVariantList catalogueRow(int id) {
  static const QStringList types{
      "Ми-8Т", "Ми-8МТВ-1", "Ми-171",  "Ми-26Т", "Ка-32А",  "Ан-2",     "Ан-24РВ", "Ан-26",
      "Як-40", "Ту-134А",   "Ил-76ТД", "Ан-3Т",  "Ми-2",    "Ка-226",   "Ансат",   "Ми-8АМТ",
      "Ан-28", "Ан-32",     "Як-42Д",  "Ил-114", "Л-410",   "Ми-38",    "Ка-27",   "Ка-29",
      "Ан-30", "Ан-72",     "Ан-74",   "Бе-200", "Ту-154М", "Ми-8 Hide"};
  static const QStringList names{"Насос топливный",
                                 "Генератор постоянного тока",
                                 "Клапан перепускной",
                                 "Датчик давления масла",
                                 "Фильтр гидросистемы",
                                 "Агрегат управления",
                                 "Редуктор",
                                 "Стартер-генератор",
                                 "Аккумулятор",
                                 "Блок реле"};
  static const QStringList systems{"Топливная система",
                                   "Гидросистема",
                                   "Электросистема",
                                   "Масляная система",
                                   "Система управления",
                                   "Шасси",
                                   "Противообледенительная система",
                                   "Пожарная система"};
  // The order must follow kCreateTable, because the INSERT names no columns and binds these values
  // by position.
  return {id,
          types[id % types.size()],
          QStringLiteral("%1АТ-%2-00").arg(id % 9 + 1).arg(id, 6, 10, QChar(u'0')),
          0,
          id % 3,
          id % 2,
          id % 4 + 1,
          nullEvery(id, 5, 1000 + id % 5000),
          nullEvery(id, 4, period(id)),
          nullEvery(id, 6, 2000 + id % 3000),
          nullEvery(id, 7, period(id + 3)),
          nullEvery(id, 3, 6000 + id % 1000),
          period(id + 5),
          id % 2 ? QStringLiteral("АиРЭО") : QStringLiteral("ЛАиД"),
          names[id % names.size()] + QStringLiteral(" №") + QString::number(id),
          QStringLiteral("Левый двигатель;Правый двигатель;Отсек %1;").arg(id % 20),
          0,
          systems[id % systems.size()],
          id % 3,
          id % 2,
          id,
          nullEvery(id, 2, 500),
          nullEvery(id, 2, period(id + 1)),
          nullEvery(id, 3, 100),
          nullEvery(id, 3, QStringLiteral("01.00")),
          nullEvery(id, 3, QStringLiteral("02.00")),
          nullEvery(id, 2, 700),
          nullEvery(id, 2, period(id + 2)),
          nullEvery(id, 3, 200),
          nullEvery(id, 3, QStringLiteral("00.06")),
          nullEvery(id, 3, QStringLiteral("01.06")),
          id % 5 == 0 ? 1 : 0,
          nullEvery(id, 3, QStringLiteral("МС-8П (1);ИПМ-10 (2);")),
          id % 10 == 0 ? QVariant(QStringLiteral("Проверить при ТО")) : QVariant()};
}

// One prepared INSERT, every row bound, all in one transaction.
void fillCatalogue(TADOConnection& conn) {
  // The table is created on the open connection before any insert is prepared.
  conn.Execute(QString::fromLatin1(kCreateTable));
  QStringList marks;
  for (int i = 0; i < kColumns; ++i)
    marks.append(QStringLiteral("?"));
  // All 100,000 inserts go into one transaction, so they are committed once at the end.
  conn.BeginTrans();
  {
    QSqlQuery q(conn.Database());
    // One placeholder per column: kColumns marks joined by commas.
    if (!q.prepare(QStringLiteral("INSERT INTO KORAGREGAT VALUES (%1)").arg(marks.join(u','))))
      throw std::runtime_error(q.lastError().text().toStdString());
    // IDs run from 1 to kRows, so under kSelect's Order By ID a row's 1-based position equals its
    // ID, which editedRow relies on.
    for (int id = 1; id <= kRows; ++id) {
      const QVariantList row = catalogueRow(id);
      for (int i = 0; i < kColumns; ++i)
        q.bindValue(i, row[i]);
      if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    }
  }
  conn.CommitTrans();
}

QString note(int k) {
  return QStringLiteral("Замечание %1-%2").arg(g_round).arg(k);
}
// Spreads the edits evenly over the table, 100 rows apart: k = 0 gives row 1, k = 999 gives row
// 99,901, all within 1..kRows.
int editedRow(int k) {
  return k * (kRows / kEdits) + 1;
} // 1-based; equals the row's ID

// The floor for reading: one forward-only query per iteration, every value of every row fetched.
void BM_ReadRaw(benchmark::State& state) {
  for (auto _ : state) {
    QSqlQuery q(g_db->connection.Database());
    q.setForwardOnly(true);
    // A failed statement marks the benchmark as skipped and stops it at once.
    if (!q.exec(QString::fromLatin1(kSelect))) {
      state.SkipWithError(q.lastError().text().toUtf8().constData());
      return;
    }
    // The column count is taken from the result's record, so the walk reads every column of the
    // SELECT.
    const int n = q.record().count();
    int rows = 0;
    while (q.next()) {
      for (int i = 0; i < n; ++i) {
        QVariant v = q.value(i);
        // Keeps the fetched value alive so the read is not optimised away.
        benchmark::DoNotOptimize(v);
      }
      ++rows;
    }
    // A short or long walk marks the run as failed instead of reporting a misleading time.
    if (rows != kRows)
      state.SkipWithError("wrong row count");
  }
}

// A fresh dataset per iteration, so the timing covers opening the statement as well as walking the
// rows through the fields.
void BM_ReadDataSet(benchmark::State& state) {
  for (auto _ : state) {
    TADODataSet ds;
    ds.SetConnection(&g_db->connection);
    ds.Open(QString::fromLatin1(kSelect));
    const int n = ds.FieldCount();
    for (ds.First(); !ds.Eof(); ds.Next()) {
      for (int i = 0; i < n; ++i) {
        // The field hands out its stored QVariant, so reading needs no copy.
        const QVariant& v = ds.Fields(i).Value();
        benchmark::DoNotOptimize(v);
      }
    }
    // The dataset's record count must equal the generated rows, or the run is marked failed.
    if (ds.RecordCount() != kRows)
      state.SkipWithError("wrong row count");
  }
}

// The floor for writing: 1,000 prepared UPDATEs of one text column in one transaction per
// iteration.
void BM_WriteRaw(benchmark::State& state) {
  TADOConnection& conn = g_db->connection;
  for (auto _ : state) {
    ++g_round;
    conn.BeginTrans();
    {
      QSqlQuery q(conn.Database());
      // Prepared once per iteration, then only rebound and executed for each edit.
      q.prepare(QStringLiteral("UPDATE KORAGREGAT SET PRIMECHANIE = ? WHERE ID = ?"));
      for (int k = 0; k < kEdits; ++k) {
        q.bindValue(0, note(k));
        q.bindValue(1, editedRow(k));
        if (!q.exec()) {
          state.SkipWithError(q.lastError().text().toUtf8().constData());
          // Stops binding after the first failure; the commit below still runs.
          break;
        }
      }
    }
    // One commit per iteration, matching the one UpdateBatch of the dataset side.
    conn.CommitTrans();
  }
}

void BM_WriteDataSet(benchmark::State& state) {
  // The catalogue is open before the user starts editing.
  TADODataSet ds;
  ds.SetConnection(&g_db->connection);
  // Batch optimistic locking; the edits posted in the loop are written by the single UpdateBatch
  // that follows it.
  ds.SetLockType(ltBatchOptimistic);
  ds.Open(QString::fromLatin1(kSelect));
  // The field reference is looked up once and reused for every edited record.
  TField& remark = ds.FieldByName(QStringLiteral("PRIMECHANIE"));
  for (auto _ : state) {
    ++g_round;
    for (int k = 0; k < kEdits; ++k) {
      // Positions the dataset by record number, which equals the ID because of kSelect's order and
      // the generated IDs.
      ds.SetRecNo(editedRow(k));
      ds.Edit();
      remark.SetAsString(note(k));
      ds.Post();
    }
    try {
      // Write errors reach the benchmark as an Exception from UpdateBatch; the run is marked
      // failed and stopped.
      ds.UpdateBatch();
    } catch (const Exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
}

KORVEL_BENCH_REPEATED(BM_ReadRaw, 2, 3);
KORVEL_BENCH_REPEATED(BM_ReadDataSet, 2, 3);
KORVEL_BENCH_REPEATED(BM_WriteRaw, 5, 5);
KORVEL_BENCH_REPEATED(BM_WriteDataSet, 5, 5);

// Prints wall and processor times of both sides with their ratio, dataset time over raw time: 130
// ms against 100 ms gives 1.30; the goal is printed beside the ratio, not checked.
void printRatio(const char* what, const bench::BestTimeReporter::Best& raw,
                const bench::BestTimeReporter::Best& layer, double goal) {
  std::printf("%-6s wall: raw %7.1f ms, dataset %7.1f ms, ratio %.2f | "
              "cpu: raw %7.1f ms, dataset %7.1f ms, ratio %.2f | goal <= %.2f\n",
              what, raw.real, layer.real, layer.real / raw.real, raw.cpu, layer.cpu,
              layer.cpu / raw.cpu, goal);
}

// Owns the database for the whole run; g_db is a plain pointer into it.
std::unique_ptr<BenchDatabase> g_owner;

// Runs once before the benchmarks: the file is created, the connection opened on it, and the
// catalogue filled; the timer covers creation and filling.
void prepare() {
  g_owner = std::make_unique<BenchDatabase>();
  g_db = g_owner.get();
  QElapsedTimer timer;
  timer.start();
  const QString path = g_db->dir.filePath(QStringLiteral("BENCH.FDB"));
  createDatabaseFile(path);
  g_db->connection.SetConnectionString(connectionString(path));
  g_db->connection.Open();
  fillCatalogue(g_db->connection);
  std::printf("generated %d catalogue rows of %d columns in %.1f s\n", kRows, kColumns,
              double(timer.elapsed()) / 1000.0);
}

// The best repetition of each benchmark is looked up by name and paired raw against dataset.
void report(const bench::BestTimeReporter& reporter) {
  std::printf("\nbest repetitions:\n");
  printRatio("read", reporter.Of("BM_ReadRaw"), reporter.Of("BM_ReadDataSet"), 1.3);
  printRatio("write", reporter.Of("BM_WriteRaw"), reporter.Of("BM_WriteDataSet"), 1.5);
  // The pointer is cleared before the owner is reset, so no dangling g_db remains once the
  // database is gone.
  g_db = nullptr;
  g_owner.reset();
}

} // namespace

int main(int argc, char** argv) {
  return bench::runInterleaved(argc, argv, prepare, report);
}
