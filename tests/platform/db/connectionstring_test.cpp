// Parsing of the connection string and of the database location.
#include "db/connectionstring.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <ostream>

using korvel::db::ConnectionString;
using korvel::db::DatabaseLocation;

namespace {

// A full string with provider-specific keys; the named accessors read user, password, location and
// ctype, the other keys only through value().
const char* const kDesignString =
    "Provider=LCPI.IBProvider.5;Password=vortanise;Persist Security Info=True;"
    "User ID=SYSDBA;Location=LOCALHOST:/home/u/ZIM/NALET.FDB;ctype=WIN1251;"
    "auto_commit=True;dbclient_library=\"\";dbclient_type=fb.direct";

// One lookup: the text parsed, the key asked for and the value expected; an expected "" also
// covers a key that is absent.
struct ValueCase {
  const char* text;
  const char* key;
  const char* expected;
};
// Lets gtest name a failing case by its key and text.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.key << " in " << c.text;
}

class ConnectionStringValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConnectionStringValue, ReadsKeyWithoutRegardToCase) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(ConnectionString::parse(QString::fromUtf8(c.text)).value(QString::fromUtf8(c.key)),
            QString::fromUtf8(c.expected));
}

// Cases: keys in any letter case; an absent key gives ""; blanks around keys and values are
// trimmed, inner ones kept; quotes protect ';' and are removed, a doubled quote inside giving one;
// '=' after the first belongs to the value; an empty entry from ';;' is skipped; a repeated key
// keeps its last value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringValue,
    ::testing::Values(ValueCase{kDesignString, "provider", "LCPI.IBProvider.5"},
                      ValueCase{kDesignString, "PASSWORD", "vortanise"},
                      ValueCase{kDesignString, "user id", "SYSDBA"},
                      ValueCase{kDesignString, "Location", "LOCALHOST:/home/u/ZIM/NALET.FDB"},
                      ValueCase{kDesignString, "CTYPE", "WIN1251"},
                      ValueCase{kDesignString, "dbclient_library", ""},
                      ValueCase{kDesignString, "DBCLIENT_TYPE", "fb.direct"},
                      ValueCase{kDesignString, "absent", ""},
                      ValueCase{"  location =  /a b/c.fdb  ; ", "Location", "/a b/c.fdb"},
                      ValueCase{"Location=\"/x;y/Базы.fdb\";ctype=WIN1251", "location",
                                "/x;y/Базы.fdb"},
                      ValueCase{"Password='it''s';User ID=u", "password", "it's"},
                      ValueCase{"Password=\"say \"\"hi\"\"\"", "password", "say \"hi\""},
                      ValueCase{"Password=a=b;;", "password", "a=b"},
                      ValueCase{"Location=/one.fdb;LOCATION=/two.fdb", "location", "/two.fdb"}));

// Data Source is also read as the location, ctype comes back in upper case, and a missing ctype
// gives WIN1251.
TEST(ConnectionString, NamedAccessorsAndDefaults) {
  const ConnectionString design = ConnectionString::parse(QString::fromLatin1(kDesignString));
  EXPECT_EQ(design.user(), "SYSDBA");
  EXPECT_EQ(design.password(), "vortanise");
  EXPECT_EQ(design.location(), "LOCALHOST:/home/u/ZIM/NALET.FDB");
  EXPECT_EQ(design.codePage(), "WIN1251");

  const ConnectionString other = ConnectionString::parse("Data Source=/d.fdb;ctype=utf8");
  EXPECT_EQ(other.location(), "/d.fdb");
  EXPECT_EQ(other.codePage(), "UTF8");
  EXPECT_EQ(ConnectionString::parse("Location=/d.fdb").codePage(), "WIN1251");
}

// An entry without '=', an unclosed quote, text after a closing quote and an empty key are each
// refused; the error says malformed without repeating any of the input.
TEST(ConnectionString, MalformedTextIsRefusedWithoutRepeatingIt) {
  for (const char* text : {"Password=Secret1;Secret2", "Location=\"/unterminated;Password=Secret1",
                           "Password=\"Secret1\"Secret2", "=Secret1"}) {
    SCOPED_TRACE(text);
    try {
      ConnectionString::parse(QString::fromLatin1(text));
      ADD_FAILURE() << "accepted";
    } catch (const EConnectionError& e) {
      EXPECT_FALSE(e.Message().contains("Secret")) << e.Message().toStdString();
      EXPECT_FALSE(e.Details().contains("Secret")) << e.Details().toStdString();
      EXPECT_TRUE(e.Details().contains("malformed"));
    }
  }
}

// A port of -1 means the location gave none.
struct LocationCase {
  const char* location;
  const char* host;
  int port;
  const char* path;
};
void PrintTo(const LocationCase& c, std::ostream* os) {
  *os << c.location;
}

class DatabaseLocationParse : public ::testing::TestWithParam<LocationCase> {};

TEST_P(DatabaseLocationParse, SplitsServerFromPath) {
  const LocationCase& c = GetParam();
  const DatabaseLocation l = DatabaseLocation::parse(QString::fromUtf8(c.location));
  EXPECT_EQ(l.host, QString::fromUtf8(c.host));
  EXPECT_EQ(l.port, c.port);
  EXPECT_EQ(l.path, QString::fromUtf8(c.path));
  // embedded() must be true exactly when no host was parsed.
  EXPECT_EQ(l.embedded(), l.host.isEmpty());
}

// host:path splits at the first colon and host/port:path also gives the port; a drive letter alone
// is not taken for a host, and surrounding blanks are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseLocationParse,
    ::testing::Values(
        LocationCase{"/home/u/ZIM/NALET.FDB", "", -1, "/home/u/ZIM/NALET.FDB"},
        LocationCase{"data/NALET.FDB", "", -1, "data/NALET.FDB"},
        LocationCase{"LOCALHOST:/home/u/ZIM/NALET.FDB", "LOCALHOST", -1, "/home/u/ZIM/NALET.FDB"},
        LocationCase{"db.example.org/3051:/srv/NALET.FDB", "db.example.org", 3051,
                     "/srv/NALET.FDB"},
        LocationCase{"localhost:C:\\ZIM\\NALET.FDB", "localhost", -1, "C:\\ZIM\\NALET.FDB"},
        LocationCase{"C:\\ZIM\\NALET.FDB", "", -1, "C:\\ZIM\\NALET.FDB"},
        LocationCase{" /путь/NALET.FDB ", "", -1, "/путь/NALET.FDB"}));

} // namespace

// part() writes a value so that parse() gives it back unchanged, including ';', both quote kinds,
// blanks, '=', an empty value and a location with its own colon and apostrophe.
TEST(ConnectionString, PartsReadBackAsTheyWereWhateverTheyHold) {
  for (const char* value : {"SYSDBA", "pa;ss", "say \"hi\"", "it's", " blank ", "", "a=b",
                            "127.0.0.1/3051:/home/o'neil/ZIM/NALET.FDB"}) {
    SCOPED_TRACE(value);
    const QString text = ConnectionString::part("Password", QString::fromUtf8(value)) + ";" +
                         ConnectionString::part("Location", QString::fromUtf8(value)) +
                         ";User ID=SYSDBA";
    const ConnectionString parsed = ConnectionString::parse(text);
    EXPECT_EQ(parsed.password(), QString::fromUtf8(value));
    EXPECT_EQ(parsed.location(), QString::fromUtf8(value));
    EXPECT_EQ(parsed.user(), "SYSDBA");
  }
  // Plain values are written as they are.
  EXPECT_EQ(ConnectionString::part("ctype", "WIN1251"), "ctype=WIN1251");
}
