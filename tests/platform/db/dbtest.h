#pragma once
// Shared fixture of the database layer tests: a copy of the empty template
// database per test, a TADOConnection on it, and an independent raw QtSql
// connection to check what the database really holds.

#include "db/adoconnection.h"
#include "db/adodataset.h"
#include "db/adoquery.h"
#include "errors.h"
#include "support/testenv.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QVariant& v, std::ostream* os) {
  *os << (v.isNull() ? std::string("NULL")
                     : std::string(v.metaType().name()) + "(" + v.toString().toStdString() + ")");
}
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace korvel::test {

// The test password: the embedded engine does not check it, but it must never
// appear in a message.
inline const QString kPassword = QStringLiteral("Pw-not-shown-42");

inline QString connectionString(const QString& location) {
  return QStringLiteral("Provider=LCPI.IBProvider.5;Password=") + kPassword +
         QStringLiteral(";Persist Security Info=True;User ID=SYSDBA;Location=") + location +
         QStringLiteral(";ctype=WIN1251;auto_commit=True;dbclient_library=\"\";"
                        "dbclient_type=fb.direct");
}

// Reads the database through its own QtSql connection, not through the layer
// under test. Each query runs in its own transaction, so it sees every commit.
class RawReader {
public:
  explicit RawReader(const QString& path) : name_(QStringLiteral("raw-reader")) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
    db.setDatabaseName(path);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open())
      ADD_FAILURE() << "raw connection: " << db.lastError().text().toStdString();
  }
  ~RawReader() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }

  QList<QVariantList> rows(const QString& sql, const QVariantList& values = {}) const {
    QList<QVariantList> result;
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
      q.addBindValue(v);
    if (!q.exec()) {
      ADD_FAILURE() << "raw query failed: " << q.lastError().text().toStdString();
      return result;
    }
    while (q.next()) {
      QVariantList row;
      // NULL as a plain null QVariant, so rows compare with expected lists.
      for (int i = 0; i < q.record().count(); ++i)
        row.append(q.isNull(i) ? QVariant() : q.value(i));
      result.append(row);
    }
    return result;
  }

  QVariant scalar(const QString& sql, const QVariantList& values = {}) const {
    const QList<QVariantList> r = rows(sql, values);
    return r.isEmpty() ? QVariant() : r.first().value(0);
  }

private:
  QString name_;
};

class DbTest : public ::testing::Test {
protected:
  void SetUp() override {
    path_ = copyDatabase();
    conn_.SetConnectionString(connectionString(path_));
    conn_.SetConnected(true);
    raw_ = std::make_unique<RawReader>(path_);
  }
  void TearDown() override { raw_.reset(); }

  void exec(const QString& sql) { conn_.Execute(sql); }
  int count(const QString& table) const {
    return raw_->scalar(QStringLiteral("select count(*) from ") + table).toInt();
  }

  // A table with a key drawn from a generator by a BEFORE INSERT trigger.
  void createUnits() {
    exec("create table UNITS (ID integer not null primary key, NAME varchar(40), "
         "QTY integer, NOTE varchar(20) default 'none', DATA blob sub_type 0, "
         "constraint QTY_POSITIVE check (QTY is null or QTY > 0))");
    exec("create generator GEN_UNITS_ID");
    exec("create trigger UNITS_BI for UNITS active before insert position 0 as "
         "begin if (new.ID is null) then new.ID = gen_id(GEN_UNITS_ID, 1); end");
  }

  QString path_;
  TADOConnection conn_;
  std::unique_ptr<RawReader> raw_;
};

} // namespace korvel::test
