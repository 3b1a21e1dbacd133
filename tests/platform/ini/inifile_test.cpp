// The settings file as the windows use it: every call sees the file as it
// is on disk, names match in any letter case, values have fixed spellings,
// and a file of an older installation in Windows-1251 survives.

#include "errors.h"
#include "ini/inifile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The settings file sits in a "ZIM" folder under the test's documents folder. Tests that write
// through TIniFile create that folder first, because writing into a missing folder raises (see
// WritingIntoAMissingFolderRaisesAndCreatesNothing).
QString iniPath() {
  return korvel::test::documentsDir() + "/ZIM/ZimValues.ini";
}

// A file that cannot be opened reads as an empty byte array, so a missing file compares equal to
// "".
QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plants raw bytes behind TIniFile's back, creating the folder first and replacing any earlier
// content. The ASSERT_TRUE returns only from this helper, so the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

} // namespace

TEST(IniFileTest, ValuesRoundTripWithNamesInAnyLetterCase) {
  QDir().mkpath(QFileInfo(iniPath()).absolutePath());
  TIniFile ini(iniPath());
  // Odd key spellings such as "PanBottom_Heidht" are used as they stand; the reads below use other
  // letter cases of the same names.
  ini.WriteInteger("frmKorARZ", "PanBottom_Heidht", 93);
  ini.WriteString("BASE", "CONNECTION_STRING", "LOCALHOST:/home/u/Documents/ZIM/NALET.FDB");
  ini.WriteBool("BASE", "CONNECTED", true);
  ini.WriteFloat("MAIN", "SCALE", 1.25);

  EXPECT_EQ(ini.ReadInteger("FRMKORARZ", "panbottom_heidht", 0), 93);
  EXPECT_EQ(ini.ReadString("base", "Connection_String", ""),
            "LOCALHOST:/home/u/Documents/ZIM/NALET.FDB");
  EXPECT_TRUE(ini.ReadBool("Base", "connected", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("main", "scale", 1.0), 1.25);

  // Rewriting under another spelling keeps the first one, and one key.
  ini.WriteInteger("FRMKORARZ", "PANBOTTOM_HEIDHT", 139);
  // The write under upper-case spellings replaced the value of the existing key. No second key was
  // added, and the first spelling stays.
  EXPECT_EQ(ini.ReadSection("frmKorARZ"), QStringList{"PanBottom_Heidht"});
  // Sections are listed in the order they were first written, in the spelling of that first write.
  EXPECT_EQ(ini.ReadSections(), QStringList({"frmKorARZ", "BASE", "MAIN"}));
  // A file TIniFile creates itself has LF line ends, no blank lines between sections and no spaces
  // around '='. A boolean is written as 1 and 1.25 as "1.25".
  EXPECT_EQ(readBytes(iniPath()), "[frmKorARZ]\n"
                                  "PanBottom_Heidht=139\n"
                                  "[BASE]\n"
                                  "CONNECTION_STRING=LOCALHOST:/home/u/Documents/ZIM/NALET.FDB\n"
                                  "CONNECTED=1\n"
                                  "[MAIN]\n"
                                  "SCALE=1.25\n");
}

TEST(IniFileTest, BooleansAreWrittenAsOneAndZeroAndReadInEitherSpelling) {
  QDir().mkpath(QFileInfo(iniPath()).absolutePath());
  TIniFile ini(iniPath());
  ini.WriteBool("frmKorARZ", "r1", true);
  ini.WriteBool("frmKorARZ", "r2", false);
  // WriteBool stores "1" and "0", never words.
  EXPECT_EQ(readBytes(iniPath()), "[frmKorARZ]\nr1=1\nr2=0\n");

  struct Case {
    const char* text;
    bool whenDefaultFalse;
    bool whenDefaultTrue;
  };
  // Read as a table: "1", "-1" and "2" give true whatever the default, so any non-zero integer
  // counts as true. "0" and "FALSE" give false, and "true" is matched in any case. "yes" and the
  // empty value are not understood, so the default comes back. " 1 " shows that blanks around a
  // value are trimmed.
  const Case cases[] = {{"1", true, true},       {"0", false, false}, {"true", true, true},
                        {"FALSE", false, false}, {"-1", true, true},  {"2", true, true},
                        {"yes", false, true},    {"", false, true},   {" 1 ", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case rewrites the whole file between reads on the same TIniFile, which works only
    // because every read looks at the file on disk.
    writeBytes(iniPath(), QByteArray("[S]\nk=") + c.text + "\n");
    EXPECT_EQ(ini.ReadBool("S", "k", false), c.whenDefaultFalse);
    EXPECT_EQ(ini.ReadBool("S", "k", true), c.whenDefaultTrue);
  }
}

TEST(IniFileTest, NumbersParseOrFallBackToTheDefault) {
  struct Case {
    const char* text;
    int integer;   // default -1
    double number; // default -1.0
  };
  // Integers accept decimal, "0x" hex and "$" hex: "0x1F" gives 31 and "$10" gives 16. They refuse
  // fractions, so "1.5" falls back to -1. Floats accept a point or a comma and an exponent ("1e3"
  // gives 1000) but not hex. Trailing letters ("12abc") make both fall back to the default.
  const Case cases[] = {
      {"42", 42, 42.0}, {" -7 ", -7, -7.0}, {"0x1F", 31, -1.0},  {"$10", 16, -1.0},
      {"1.5", -1, 1.5}, {"1,5", -1, 1.5},   {"12abc", -1, -1.0}, {"", -1, -1.0},
      {"1e3", -1, 1e3}, {"abc", -1, -1.0},
  };
  // Constructing TIniFile needs no existing file; writeBytes creates the folder and the file for
  // each case.
  TIniFile ini(iniPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeBytes(iniPath(), QByteArray("[MAIN]\nSCALE=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("MAIN", "SCALE", -1), c.integer);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("MAIN", "SCALE", -1.0), c.number);
  }
}

TEST(IniFileTest, FloatsAreWrittenWithAPointWhateverTheLocale) {
  QDir().mkpath(QFileInfo(iniPath()).absolutePath());
  const QLocale previous;
  // The Russian locale writes a comma as the decimal separator, so locale-aware formatting would
  // produce "1,5".
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  TIniFile ini(iniPath());
  ini.WriteFloat("MAIN", "SCALE", 1.5);
  ini.WriteFloat("MAIN", "STEP", 0.1);
  ini.WriteFloat("MAIN", "BIG", 1234567.25);
  // The previous default is restored right after the writes, so the reads below and later tests
  // run under it.
  QLocale::setDefault(previous);
  // "0.1" shows the shortest form that reads back exactly, not a fixed number of digits.
  // 1234567.25 is written with no group separators and no exponent.
  EXPECT_EQ(readBytes(iniPath()), "[MAIN]\nSCALE=1.5\nSTEP=0.1\nBIG=1234567.25\n");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("MAIN", "STEP", 0), 0.1);
}

// No folder is created here, so every call below works on a file that does not exist.
TEST(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
  TIniFile ini(iniPath());
  EXPECT_EQ(ini.ReadString("APPLICATION", "INIFILE", "ZimValues.ini"), "ZimValues.ini");
  EXPECT_EQ(ini.ReadInteger("frmKorARZ", "Width", 310), 310);
  EXPECT_FALSE(ini.ReadBool("BASE", "CONNECTED", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("MAIN", "SCALE", 1.0), 1.0);
  EXPECT_FALSE(ini.SectionExists("BASE"));
  EXPECT_FALSE(ini.ValueExists("BASE", "CONNECTED"));
  EXPECT_TRUE(ini.ReadSection("BASE").isEmpty());
  // Erasing a section and deleting a key of a missing file raise nothing, and the next check shows
  // that they do not create the file either.
  ini.EraseSection("BASE");
  ini.DeleteKey("BASE", "CONNECTED");
  EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST(IniFileTest, WritingIntoAMissingFolderRaisesAndCreatesNothing) {
  const QString folder = korvel::test::documentsDir() + "/ZIM";
  TIniFile ini(folder + "/ZimValues.ini");
  // Both writes raise EIniFileException, and the check below expects the ZIM folder still to be
  // absent afterwards.
  EXPECT_THROW(ini.WriteInteger("frmKorARZ", "Width", 310), EIniFileException);
  EXPECT_THROW(ini.WriteBool("BASE", "CONNECTED", true), EIniFileException);
  EXPECT_FALSE(QDir(folder).exists());
}

TEST(IniFileTest, CyrillicTextIsStoredAsUtf8AndMatchedInAnyCase) {
  QDir().mkpath(QFileInfo(iniPath()).absolutePath());
  TIniFile ini(iniPath());
  ini.WriteString("Окна", "Заголовок", "Авиаремонтные предприятия «АРЗ-3»");
  // The new file is UTF-8 with no byte order mark.
  EXPECT_EQ(readBytes(iniPath()),
            QString("[Окна]\nЗаголовок=Авиаремонтные предприятия «АРЗ-3»\n").toUtf8());
  // Case-insensitive matching covers Cyrillic letters, not only ASCII.
  EXPECT_EQ(ini.ReadString("ОКНА", "заголовок", ""), "Авиаремонтные предприятия «АРЗ-3»");

  // A file saved with a byte order mark reads the same and keeps its mark.
  writeBytes(iniPath(), "\xEF\xBB\xBF" + QString("[Окна]\nЗаголовок=Да\n").toUtf8());
  EXPECT_EQ(ini.ReadString("окна", "ЗАГОЛОВОК", ""), "Да");
  ini.WriteString("Окна", "Заголовок", "Нет");
  // Rewriting a value keeps the byte order mark at the head of the file.
  EXPECT_EQ(readBytes(iniPath()), "\xEF\xBB\xBF" + QString("[Окна]\nЗаголовок=Нет\n").toUtf8());
}

TEST(IniFileTest, WritesKeepEveryOtherLineInPlace) {
  const QByteArray original = "; settings of the reference books\r\n"
                              "[frmKorARZ]\r\n"
                              "Width = 310\r\n"
                              "; remembered sizes\r\n"
                              "Heidht=398\r\n"
                              "\r\n"
                              "[BASE]\r\n"
                              "CONNECTED=1\r\n"
                              "CONNECTION_STRING=\"LOCALHOST:C:\\ZIM\\NALET.FDB\"\r\n";
  writeBytes(iniPath(), original);
  TIniFile ini(iniPath());
  EXPECT_EQ(ini.ReadInteger("frmKorARZ", "Width", 0), 310);
  // Surrounding double quotes are stripped from a value when it is read.
  EXPECT_EQ(ini.ReadString("BASE", "CONNECTION_STRING", ""), "LOCALHOST:C:\\ZIM\\NALET.FDB");

  // The existing key is found through a lower-case spelling and updated in place as "Heidht=597".
  // Its own spelling stays.
  ini.WriteInteger("frmkorarz", "heidht", 597);
  // A new key goes right after the last key of its section. That is before the blank line ahead of
  // [BASE], not after it.
  ini.WriteInteger("frmKorARZ", "PanBottom_Heidht", 139);
  // A new section is appended at the end of the file, in the file's own CRLF line ends.
  ini.WriteString("MAIN", "SCALE", "1.5");
  // Untouched lines keep their spaces ("Width = 310"), comments and quotes byte for byte.
  EXPECT_EQ(readBytes(iniPath()), "; settings of the reference books\r\n"
                                  "[frmKorARZ]\r\n"
                                  "Width = 310\r\n"
                                  "; remembered sizes\r\n"
                                  "Heidht=597\r\n"
                                  "PanBottom_Heidht=139\r\n"
                                  "\r\n"
                                  "[BASE]\r\n"
                                  "CONNECTED=1\r\n"
                                  "CONNECTION_STRING=\"LOCALHOST:C:\\ZIM\\NALET.FDB\"\r\n"
                                  "[MAIN]\r\n"
                                  "SCALE=1.5\r\n");
}

TEST(IniFileTest, SectionsAndKeysAreListedAndRemoved) {
  writeBytes(iniPath(), "[frmKorARZ]\nr1=1\nr2=0\ni1=2\ni2=1\n[frmKorMaslo]\nWidth=300\n");
  TIniFile ini(iniPath());
  // Keys come back in file order and in the file's spelling, whatever case the section is asked
  // in.
  EXPECT_EQ(ini.ReadSection("FRMKORARZ"), QStringList({"r1", "r2", "i1", "i2"}));
  EXPECT_TRUE(ini.SectionExists("frmkormaslo"));
  EXPECT_TRUE(ini.ValueExists("frmKorARZ", "R2"));
  EXPECT_FALSE(ini.ValueExists("frmKorARZ", "r3"));
  // ValueExists looks only inside the named section: "r1" of frmKorARZ is not seen from
  // frmKorMaslo.
  EXPECT_FALSE(ini.ValueExists("frmKorMaslo", "r1"));

  ini.DeleteKey("frmKorARZ", "R2");
  EXPECT_FALSE(ini.ValueExists("frmKorARZ", "r2"));
  ini.EraseSection("FRMKORARZ");
  EXPECT_FALSE(ini.SectionExists("frmKorARZ"));
  // Erasing a section removes its header and every key under it, and leaves the other section byte
  // for byte.
  EXPECT_EQ(readBytes(iniPath()), "[frmKorMaslo]\nWidth=300\n");
}

TEST(IniFileTest, EveryCallSeesTheFileAsItIsNow) {
  QDir().mkpath(QFileInfo(iniPath()).absolutePath());
  TIniFile first(iniPath());
  // Two objects on one path: each sees the other's writes, since neither keeps its own copy
  // between calls.
  TIniFile second(iniPath());
  first.WriteInteger("frmKorARZ", "Width", 310);
  EXPECT_EQ(second.ReadInteger("frmKorARZ", "Width", 0), 310);
  second.WriteInteger("frmKorARZ", "Heidht", 398);
  EXPECT_EQ(first.ReadInteger("frmKorARZ", "Heidht", 0), 398);
  EXPECT_EQ(first.ReadInteger("frmKorARZ", "Width", 0), 310);
  writeBytes(iniPath(), "[frmKorARZ]\nWidth=500\n");
  EXPECT_EQ(first.ReadInteger("frmKorARZ", "Width", 0), 500);
  // The file was replaced as a whole, so the key written earlier through second is gone for first
  // too.
  EXPECT_FALSE(first.ValueExists("frmKorARZ", "Heidht"));
}

TEST(IniFileTest, ReadsAreServedFromTheParsedFileUntilAnotherWriterChangesIt) {
  writeBytes(iniPath(), "[frmKorARZ]\nWidth=500\n");
  TIniFile settings(iniPath());
  // FileReads is a static counter shared by all TIniFile objects. Only the difference across the
  // loop counts here.
  const long long before = TIniFile::FileReads();
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Width", 0), 500);
  // Twenty reads of an unchanged file cost one read of the file: the first call parses it and the
  // rest reuse that parse.
  EXPECT_EQ(TIniFile::FileReads() - before, 1);

  // Another program rewrites the file in place with a text of the same
  // size: the next read sees it.
  {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The seek lands just after "Width=", so writing "7" turns 500 into 700 and leaves the file's
    // size unchanged. A check of the size alone would not notice this change.
    file.seek(QByteArray("[frmKorARZ]\nWidth=").size());
    file.write("7");
  }
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Width", 0), 700);
  // Another program replaces the file.
  writeBytes(iniPath() + ".new", "[frmKorARZ]\nWidth=600\n");
  QFile::remove(iniPath());
  // Another file now stands at the same path.
  QFile::rename(iniPath() + ".new", iniPath());
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Width", 0), 600);
  QFile::remove(iniPath());
  // After the file is removed, the read gives the default, not the 600 parsed before.
  EXPECT_EQ(settings.ReadInteger("frmKorARZ", "Width", 0), 0);
}

// The bytes are Windows-1251 as they stand. The expected reads below give their Unicode meaning.
TEST(IniFileTest, AWindows1251FileIsReadAndWrittenBackWithoutDamage) {
  // As an older installation left it: Windows-1251, CR LF, a comment.
  const QByteArray original =
      QByteArray("; \xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8\r\n"
                 "[BASE]\r\n"
                 "CONNECTION_STRING=C:\\\xc4\xee\xea\xf3\xec\xe5\xed\xf2\xfb"
                 "\\ZIM\\NALET.FDB\r\n"
                 "[frmKorARZ]\r\n"
                 "\xd8\xe8\xf0\xe8\xed\xe0=310 \xb9 \xa8\xb8 \x98\r\n");
  writeBytes(iniPath(), original);
  TIniFile settings(iniPath());
  EXPECT_EQ(settings.ReadString("base", "connection_string", ""),
            QString::fromUtf8("C:\\Документы\\ZIM\\NALET.FDB"));
  // The key name is matched in any case after decoding from the code page.
  EXPECT_EQ(settings.ReadString("frmKorARZ", QString::fromUtf8("ширина"), ""),
            QString::fromUtf8("310 № Ёё \u0098"));

  settings.WriteString("frmKorARZ", "Heidht", QString::fromUtf8("Высота"));
  // The new key is appended in Windows-1251 with CRLF, and the original bytes before it stay as
  // they were.
  EXPECT_EQ(readBytes(iniPath()), original + "Heidht=\xc2\xfb\xf1\xee\xf2\xe0\r\n");
  settings.DeleteKey("frmKorARZ", "Heidht");
  // Deleting the key gives back exactly the original bytes.
  EXPECT_EQ(readBytes(iniPath()), original);

  // A character the code page lacks: the file becomes UTF-8, nothing lost.
  settings.WriteString("MAIN", "NOTE", QString::fromUtf8("Ω"));
  const QByteArray utf8 = readBytes(iniPath());
  // The absence of U+FFFD in the UTF-8 bytes means no character was replaced during the switch.
  EXPECT_FALSE(utf8.contains("\xef\xbf\xbd")); // U+FFFD
  EXPECT_EQ(settings.ReadString("MAIN", "NOTE", ""), QString::fromUtf8("Ω"));
  // Values written in the code page still read the same after the switch.
  EXPECT_EQ(settings.ReadString("BASE", "CONNECTION_STRING", ""),
            QString::fromUtf8("C:\\Документы\\ZIM\\NALET.FDB"));
  EXPECT_EQ(settings.ReadString("frmKorARZ", QString::fromUtf8("Ширина"), ""),
            QString::fromUtf8("310 № Ёё \u0098"));
}

TEST(IniFileTest, AFileItCreatesIsReadableByItsOwnerOnlyAndAnExistingOneKeepsItsMode) {
  // Qt repeats the owner's bits as the running user's.
  const QFileDevice::Permissions kUserBits =
      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
  QDir().mkpath(QFileInfo(iniPath()).absolutePath());
  TIniFile(iniPath()).WriteString("BASE", "PASSWORD", "secret");
  // With the user bits masked off, a file TIniFile creates is read-write for its owner and nothing
  // for group or others.
  EXPECT_EQ(QFile::permissions(iniPath()) & ~kUserBits,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  const QString shared = korvel::test::documentsDir() + "/ZIM/shared.ini";
  writeBytes(shared, "[A]\n");
  const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther;
  QFile::setPermissions(shared, mode);
  TIniFile(shared).WriteString("A", "B", "1");
  // Rewriting an existing file leaves its mode as it was: owner read-write, group and others read.
  EXPECT_EQ(QFile::permissions(shared) & ~kUserBits, mode);
}
