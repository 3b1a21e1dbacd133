#include "xlswriter.h"

#include "compoundfile.h"
#include "errors.h"
#include "filewrite.h"
#include "sheetlayout.h"

#include <QHashFunctions>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace korvel::exporting {
namespace {

// Record types.
constexpr quint16 rBOF = 0x0809;
constexpr quint16 rEOF = 0x000A;
constexpr quint16 rINTERFACEHDR = 0x00E1;
constexpr quint16 rMMS = 0x00C1;
constexpr quint16 rINTERFACEEND = 0x00E2;
constexpr quint16 rWRITEACCESS = 0x005C;
constexpr quint16 rCODEPAGE = 0x0042;
constexpr quint16 rDSF = 0x0161;
constexpr quint16 rWINDOWPROTECT = 0x0019;
constexpr quint16 rPROTECT = 0x0012;
constexpr quint16 rPASSWORD = 0x0013;
constexpr quint16 rWINDOW1 = 0x003D;
constexpr quint16 rBACKUP = 0x0040;
constexpr quint16 rHIDEOBJ = 0x008D;
constexpr quint16 rDATE1904 = 0x0022;
constexpr quint16 rPRECISION = 0x000E;
constexpr quint16 rBOOKBOOL = 0x00DA;
constexpr quint16 rFONT = 0x0031;
constexpr quint16 rXF = 0x00E0;
constexpr quint16 rSTYLE = 0x0293;
constexpr quint16 rBOUNDSHEET = 0x0085;
constexpr quint16 rCOUNTRY = 0x008C;
constexpr quint16 rSST = 0x00FC;
constexpr quint16 rCONTINUE = 0x003C;
constexpr quint16 rEXTSST = 0x00FF;
constexpr quint16 rDEFCOLWIDTH = 0x0055;
constexpr quint16 rCOLINFO = 0x007D;
constexpr quint16 rDIMENSIONS = 0x0200;
constexpr quint16 rROW = 0x0208;
constexpr quint16 rLABELSST = 0x00FD;
constexpr quint16 rBLANK = 0x0201;
constexpr quint16 rWINDOW2 = 0x023E;
constexpr quint16 rSUPBOOK = 0x01AE;
constexpr quint16 rEXTERNSHEET = 0x0017;
constexpr quint16 rNAME = 0x0018;
constexpr quint16 rPRINTHEADERS = 0x002A;
constexpr quint16 rPRINTGRIDLINES = 0x002B;
constexpr quint16 rGRIDSET = 0x0082;
constexpr quint16 rGUTS = 0x0080;
constexpr quint16 rDEFAULTROWHEIGHT = 0x0225;
constexpr quint16 rWSBOOL = 0x0081;
constexpr quint16 rHEADER = 0x0014;
constexpr quint16 rFOOTER = 0x0015;
constexpr quint16 rHCENTER = 0x0083;
constexpr quint16 rVCENTER = 0x0084;
constexpr quint16 rLEFTMARGIN = 0x0026;
constexpr quint16 rRIGHTMARGIN = 0x0027;
constexpr quint16 rTOPMARGIN = 0x0028;
constexpr quint16 rBOTTOMMARGIN = 0x0029;
constexpr quint16 rSETUP = 0x00A1;

constexpr int kMaxRecordData = 8224;
constexpr int kMaxCellChars = 32767;
constexpr quint16 kUnicodeCodePage = 1200;

// Cell formats written after the 15 style formats and the default cell format.
constexpr quint16 kXfData = 16;
constexpr quint16 kXfTitle = 17;

class Bytes {
public:
  void u8(quint8 v) { data_.append(char(v)); }
  void u16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    data_.append(b, 2);
  }
  void u32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    data_.append(b, 4);
  }
  void f64(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    data_.append(b, 8);
  }
  void utf16(const QString& s) {
    for (QChar c : s)
      u16(c.unicode());
  }
  void raw(const QByteArray& b) { data_.append(b); }
  qsizetype size() const { return data_.size(); }
  const QByteArray& data() const { return data_; }

private:
  QByteArray data_;
};

// Appends the UTF-16 code units of text, little-endian.
void appendUtf16(QByteArray& out, QStringView text) {
  if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  } else {
    for (QChar c : text) {
      char b[2];
      qToLittleEndian(c.unicode(), b);
      out.append(b, 2);
    }
  }
}

class Stream {
public:
  void record(quint16 type, const QByteArray& data) {
    Bytes header;
    header.u16(type);
    header.u16(quint16(data.size()));
    out_.append(header.data());
    out_.append(data);
  }
  void record(quint16 type, const Bytes& data) { record(type, data.data()); }
  void raw(const QByteArray& b) { out_.append(b); }
  void reserve(qsizetype bytes) { out_.reserve(bytes); }
  // The cell records, written in place: they are most of a sheet.
  void labelSst(quint16 row, quint16 col, quint16 xf, quint32 string) {
    char b[14];
    qToLittleEndian(rLABELSST, b);
    qToLittleEndian(quint16(10), b + 2);
    qToLittleEndian(row, b + 4);
    qToLittleEndian(col, b + 6);
    qToLittleEndian(xf, b + 8);
    qToLittleEndian(string, b + 10);
    out_.append(b, sizeof b);
  }
  void blank(quint16 row, quint16 col, quint16 xf) {
    char b[10];
    qToLittleEndian(rBLANK, b);
    qToLittleEndian(quint16(6), b + 2);
    qToLittleEndian(row, b + 4);
    qToLittleEndian(col, b + 6);
    qToLittleEndian(xf, b + 8);
    out_.append(b, sizeof b);
  }
  qsizetype size() const { return out_.size(); }
  QByteArray& data() { return out_; }

private:
  QByteArray out_;
};

Bytes bof(quint16 kind) {
  Bytes b;
  b.u16(0x0600); // BIFF8
  b.u16(kind);   // 0x0005 workbook globals, 0x0010 worksheet
  b.u16(0x0DBB); // build
  b.u16(0x07CC); // year
  b.u32(0);      // file history
  b.u32(0x0006); // lowest version that can read the file
  return b;
}

Bytes u16Record(quint16 v) {
  Bytes b;
  b.u16(v);
  return b;
}

// A short Unicode string: one byte of length, the flags byte, UTF-16 text.
void shortString(Bytes& b, const QString& s) {
  const QString text = s.left(255);
  b.u8(quint8(text.size()));
  b.u8(1);
  b.utf16(text);
}

Bytes font(bool bold) {
  Bytes b;
  b.u16(200);    // 10 points, in twentieths
  b.u16(0);      // no italic, strike-out, outline
  b.u16(0x7FFF); // automatic colour
  b.u16(bold ? 700 : 400);
  b.u16(0);  // no super/subscript
  b.u8(0);   // no underline
  b.u8(2);   // family: swiss
  b.u8(204); // character set: Cyrillic
  b.u8(0);
  shortString(b, QStringLiteral("Arial"));
  return b;
}

// A cell or style format: font, alignment, thin black lines on all four
// sides or none, a silver fill or none.
struct XfStyle {
  quint16 font = 0;
  quint16 parentAndFlags = 0xFFF5; // style XF, locked
  quint8 alignment = 0x20;         // bottom, general
  quint8 usedAttributes = 0x00;
  bool borders = false;
  bool fill = false;
};

QByteArray xfRecord(const XfStyle& s) {
  constexpr quint32 thin = 1;
  constexpr quint32 black = 8;   // palette index
  constexpr quint32 silver = 22; // palette index
  constexpr quint32 windowText = 64;
  constexpr quint32 windowBack = 65;
  Bytes b;
  b.u16(s.font);
  b.u16(0); // number format: General
  b.u16(s.parentAndFlags);
  b.u8(s.alignment);
  b.u8(0); // no rotation
  b.u8(0); // no indent, no shrink, context reading order
  b.u8(s.usedAttributes);
  // Line styles and colours of the four sides, then the pattern style in
  // the top bits of the second word, then the pattern colours.
  b.u32(s.borders ? thin | thin << 4 | thin << 8 | thin << 12 | black << 16 | black << 23 : 0);
  b.u32((s.borders ? black | black << 7 : 0) | (s.fill ? quint32(1) << 26 : 0));
  b.u16(quint16((s.fill ? silver : windowText) | windowBack << 7));
  return b.data();
}

// The shared string table with its index (EXTSST), built as the cells are.
class StringTable {
public:
  // Each distinct text once: an open-addressing index of the texts' hashes
  // (a lookup touches one slot and, on a match, the one text), grown to stay
  // at most half full.
  quint32 add(const QString& text) {
    ++references_;
    if (2 * (strings_.size() + 1) > slots_.size())
      grow();
    const size_t hash = qHash(text, 0);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.index == kFree) {
        slot = {hash, quint32(strings_.size())};
        strings_.push_back(text);
        return slot.index;
      }
      if (slot.hash == hash && strings_[slot.index] == text)
        return slot.index;
    }
  }

  // Appends SST and its CONTINUE records, then EXTSST, to the stream.
  void write(Stream& stream) const {
    const qsizetype base = stream.size();
    const quint32 bucket = std::max<quint32>(8, quint32((strings_.size() + 127) / 128));
    struct Hint {
      quint32 position;
      quint16 offset;
    };
    std::vector<Hint> hints;
    QByteArray records;
    QByteArray current;
    current.reserve(kMaxRecordData);
    quint16 currentType = rSST;
    const auto flush = [&] {
      Bytes header;
      header.u16(currentType);
      header.u16(quint16(current.size()));
      records.append(header.data());
      records.append(current);
      current.clear();
      currentType = rCONTINUE;
    };
    const auto append16 = [&](quint16 v) {
      char b[2];
      qToLittleEndian(v, b);
      current.append(b, 2);
    };
    {
      Bytes counts;
      counts.u32(references_);
      counts.u32(quint32(strings_.size()));
      current.append(counts.data());
    }
    for (size_t i = 0; i < strings_.size(); ++i) {
      const QString& s = strings_[i];
      // A string's length and flags never part from its first character.
      if (current.size() + 3 + (s.isEmpty() ? 0 : 2) > kMaxRecordData)
        flush();
      if (i % bucket == 0)
        hints.push_back(
            {quint32(base + records.size() + 4 + current.size()), quint16(4 + current.size())});
      append16(quint16(s.size()));
      current.append(char(1)); // UTF-16 characters
      qsizetype done = 0;
      while (done < s.size()) {
        qsizetype room = (kMaxRecordData - current.size()) / 2;
        if (room == 0) {
          flush();
          current.append(char(1)); // a continued string repeats its flags
          room = (kMaxRecordData - 1) / 2;
        }
        const qsizetype n = std::min(room, s.size() - done);
        appendUtf16(current, QStringView(s).mid(done, n));
        done += n;
      }
    }
    flush();
    stream.raw(records);

    Bytes ext;
    ext.u16(quint16(bucket));
    for (const Hint& h : hints) {
      ext.u32(h.position);
      ext.u16(h.offset);
      ext.u16(0);
    }
    stream.record(rEXTSST, ext);
  }

private:
  static constexpr quint32 kFree = 0xFFFFFFFF;
  struct Slot {
    size_t hash = 0;
    quint32 index = kFree;
  };

  void grow() {
    std::vector<Slot> grown(std::max<size_t>(4096, slots_.size() * 2));
    const size_t mask = grown.size() - 1;
    for (const Slot& slot : slots_) {
      if (slot.index == kFree)
        continue;
      size_t at = slot.hash & mask;
      while (grown[at].index != kFree)
        at = (at + 1) & mask;
      grown[at] = slot;
    }
    slots_ = std::move(grown);
  }

  std::vector<Slot> slots_;
  std::vector<QString> strings_;
  quint32 references_ = 0;
};

// The cell's text as a sheet holds it: lines broken by "\n", cut to the
// longest text a cell takes.
QString cellText(const QString& text) {
  if (text.size() <= kMaxCellChars && !text.contains(QLatin1Char('\r')))
    return text;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.left(kMaxCellChars);
}

// A short text of a header or footer: two bytes of length, the flags byte,
// UTF-16 text.
Bytes longString(const QString& text) {
  Bytes b;
  b.u16(quint16(text.size()));
  b.u8(1);
  b.utf16(text);
  return b;
}

// Printing: landscape A4, one page wide and as many long as needed, page
// numbers at the foot.
void pageSetup(Stream& s) {
  s.record(rPRINTHEADERS, u16Record(0));
  s.record(rPRINTGRIDLINES, u16Record(0));
  s.record(rGRIDSET, u16Record(1));
  {
    Bytes b;
    for (int i = 0; i < 4; ++i)
      b.u16(0);
    s.record(rGUTS, b);
  }
  {
    Bytes b;
    b.u16(0);
    b.u16(quint16(kSheetLinePoints * 20));
    s.record(rDEFAULTROWHEIGHT, b);
  }
  // Automatic page breaks shown, outline symbols below and right, and the
  // printout fitted to the page counts of SETUP.
  s.record(rWSBOOL, u16Record(0x04C1 | 0x0100));
  s.record(rHEADER, QByteArray());
  s.record(rFOOTER, longString(QStringLiteral("&RСтраница &P из &N")));
  s.record(rHCENTER, u16Record(0));
  s.record(rVCENTER, u16Record(0));
  for (const auto& [type, inches] : {std::pair{rLEFTMARGIN, 0.4}, std::pair{rRIGHTMARGIN, 0.4},
                                     std::pair{rTOPMARGIN, 0.6}, std::pair{rBOTTOMMARGIN, 0.6}}) {
    Bytes b;
    b.f64(inches);
    s.record(type, b);
  }
  Bytes b;
  b.u16(9);   // A4
  b.u16(100); // scale, unused when fitting
  b.u16(1);   // first page number
  b.u16(1);   // one page wide
  b.u16(0);   // as many pages long as needed
  b.u16(0);   // across the page (not portrait), the fields above valid
  b.u16(600); // resolution
  b.u16(600);
  b.f64(0.3); // header margin, inches
  b.f64(0.3); // footer margin
  b.u16(1);   // copies
  s.record(rSETUP, b);
}

QByteArray sheet(const GridTable& table, const SheetLayout& layout, size_t firstRow, size_t endRow,
                 bool active, StringTable& strings) {
  const int cols = int(table.titles.size());
  const quint32 rowCount = quint32(1 + endRow - firstRow);
  Stream s;
  s.reserve(qsizetype(rowCount) * (20 + 14 * cols) + 4096);
  s.record(rBOF, bof(0x0010));
  pageSetup(s);
  s.record(rDEFCOLWIDTH, u16Record(8));
  for (int c = 0; c < cols; ++c) {
    Bytes b;
    b.u16(quint16(c));
    b.u16(quint16(c));
    b.u16(quint16(std::lround(layout.columnWidths[size_t(c)] * 256)));
    b.u16(kXfData);
    b.u16(0x0002); // width set by the user (not the default)
    b.u16(0);
    s.record(rCOLINFO, b);
  }
  {
    Bytes b;
    b.u32(0);
    b.u32(rowCount);
    b.u16(0);
    b.u16(quint16(cols));
    b.u16(0);
    s.record(rDIMENSIONS, b);
  }

  const auto rowCells = [&](quint32 r) -> const QStringList& {
    return r == 0 ? table.titles : table.rows[firstRow + r - 1];
  };
  const auto linesOf = [&](quint32 r) { return layout.rowLines[r == 0 ? 0 : firstRow + r]; };
  // Rows in blocks of 32: the row records of a block, then its cells.
  for (quint32 block = 0; block < rowCount; block += 32) {
    const quint32 blockEnd = std::min(rowCount, block + 32);
    for (quint32 r = block; r < blockEnd; ++r) {
      const int lines = linesOf(r);
      Bytes b;
      b.u16(quint16(r));
      b.u16(0);
      b.u16(quint16(cols));
      const bool custom = lines > 1;
      b.u16(quint16(std::lround(SheetLayout::RowHeightPoints(lines) * 20)));
      b.u16(0);
      b.u16(0);
      b.u32(0x000F0100u | (custom ? 0x40u : 0u));
      s.record(rROW, b);
    }
    for (quint32 r = block; r < blockEnd; ++r) {
      const QStringList& cells = rowCells(r);
      const quint16 format = r == 0 ? kXfTitle : kXfData;
      for (int c = 0; c < cols; ++c) {
        const QString text = c < cells.size() ? cellText(cells[c]) : QString();
        if (text.isEmpty())
          s.blank(quint16(r), quint16(c), format);
        else
          s.labelSst(quint16(r), quint16(c), format, strings.add(text));
      }
    }
  }

  Bytes w;
  w.u16(active ? 0x06B6 : 0x00B6); // grid, headers, zeros, outline; selected sheet
  w.u16(0);
  w.u16(0);
  w.u16(64); // automatic grid line colour
  w.u16(0);
  w.u16(0);
  w.u16(0);
  w.u32(0);
  s.record(rWINDOW2, w);
  s.record(rEOF, QByteArray());
  return std::move(s.data());
}

} // namespace

QByteArray XlsWorkbook(const GridTable& table, const QString& sheetName) {
  const int cols = int(table.titles.size());
  if (cols > kXlsMaxColumns)
    throw Exception(QStringLiteral("В таблице больше %1 колонок: формат XLS их не вместит.")
                        .arg(kXlsMaxColumns));

  // Parts of at most 65,535 rows under the titles each.
  const auto parts = SheetParts(table.rows.size(), kXlsMaxRows - 1);
  const SheetLayout layout = LayOutSheet(table);

  StringTable strings;
  std::vector<QByteArray> sheets;
  QStringList names;
  for (size_t i = 0; i < parts.size(); ++i) {
    sheets.push_back(sheet(table, layout, parts[i].first, parts[i].second, i == 0, strings));
    names << SheetName(sheetName, int(i + 1), names);
  }

  Stream g;
  g.record(rBOF, bof(0x0005));
  g.record(rINTERFACEHDR, u16Record(kUnicodeCodePage));
  g.record(rMMS, u16Record(0));
  g.record(rINTERFACEEND, QByteArray());
  {
    Bytes b;
    const QString user = QStringLiteral("korvel");
    b.u16(quint16(user.size()));
    b.u8(0);
    b.raw(user.toLatin1());
    while (b.size() < 112)
      b.u8(' ');
    g.record(rWRITEACCESS, b);
  }
  g.record(rCODEPAGE, u16Record(kUnicodeCodePage));
  g.record(rDSF, u16Record(0));
  g.record(rWINDOWPROTECT, u16Record(0));
  g.record(rPROTECT, u16Record(0));
  g.record(rPASSWORD, u16Record(0));
  {
    Bytes b;
    b.u16(0x0168);
    b.u16(0x001E);
    b.u16(0x3A98);
    b.u16(0x2328);
    b.u16(0x0038); // horizontal and vertical scroll bars, sheet tabs
    b.u16(0);
    b.u16(0);
    b.u16(1);
    b.u16(600);
    g.record(rWINDOW1, b);
  }
  g.record(rBACKUP, u16Record(0));
  g.record(rHIDEOBJ, u16Record(0));
  g.record(rDATE1904, u16Record(0));
  g.record(rPRECISION, u16Record(1));
  g.record(rBOOKBOOL, u16Record(0));
  // Fonts 0 to 3 (index 4 is never used in this format), then the bold one,
  // which cells refer to as font 5.
  for (int i = 0; i < 4; ++i)
    g.record(rFONT, font(false));
  g.record(rFONT, font(true));
  // The 15 style formats, the default cell format, then ours.
  g.record(rXF, xfRecord({}));
  for (int i = 1; i < 15; ++i) {
    XfStyle style;
    style.usedAttributes = 0xF4;
    g.record(rXF, xfRecord(style));
  }
  {
    XfStyle cell;
    cell.parentAndFlags = 0x0001; // locked, parent Normal
    g.record(rXF, xfRecord(cell));
  }
  {
    XfStyle data;
    data.parentAndFlags = 0x0001;
    data.alignment = 0x08; // top, general, wrapped
    data.usedAttributes = 0xFC;
    data.borders = true;
    g.record(rXF, xfRecord(data));
  }
  {
    XfStyle title;
    title.font = 5;
    title.parentAndFlags = 0x0001;
    title.alignment = 0x1A; // centred both ways, wrapped
    title.usedAttributes = 0xFC;
    title.borders = true;
    title.fill = true;
    g.record(rXF, xfRecord(title));
  }
  {
    Bytes b;
    b.u16(0x8000); // built-in style of XF 0
    b.u8(0);       // Normal
    b.u8(0xFF);
    g.record(rSTYLE, b);
  }
  std::vector<qsizetype> sheetPositionAt;
  for (const QString& name : names) {
    Bytes b;
    sheetPositionAt.push_back(g.size() + 4);
    b.u32(0); // position of the sheet's BOF, filled in below
    b.u8(0);  // visible
    b.u8(0);  // worksheet
    shortString(b, name);
    g.record(rBOUNDSHEET, b);
  }
  {
    Bytes b;
    b.u16(7);
    b.u16(7);
    g.record(rCOUNTRY, b);
  }
  // The title row printed at the head of every page: the built-in name
  // Print_Titles of each sheet, referring to its first row through the
  // workbook's own sheet references.
  {
    Bytes b;
    b.u16(quint16(names.size()));
    b.u16(0x0401); // this workbook
    g.record(rSUPBOOK, b);
  }
  {
    Bytes b;
    b.u16(quint16(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
      b.u16(0); // the SUPBOOK above
      b.u16(quint16(i));
      b.u16(quint16(i));
    }
    g.record(rEXTERNSHEET, b);
  }
  for (qsizetype i = 0; i < names.size(); ++i) {
    Bytes b;
    b.u16(0x0020); // built-in name
    b.u8(0);       // no shortcut key
    b.u8(1);       // name length
    b.u16(11);     // formula size
    b.u16(0);
    b.u16(quint16(i + 1)); // the sheet the name belongs to
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);    // name as 8-bit characters
    b.u8(0x07); // Print_Titles
    b.u8(0x3B); // an area on a sheet: rows 1 to 1, every column, absolute
    b.u16(quint16(i));
    b.u16(0);
    b.u16(0);
    b.u16(0);
    b.u16(0x00FF);
    g.record(rNAME, b);
  }
  strings.write(g);
  g.record(rEOF, QByteArray());

  QByteArray stream = g.data();
  qsizetype position = stream.size();
  for (size_t i = 0; i < sheets.size(); ++i) {
    qToLittleEndian(quint32(position), stream.data() + sheetPositionAt[i]);
    position += sheets[i].size();
  }
  stream.reserve(position);
  for (const QByteArray& s : sheets)
    stream.append(s);
  return CompoundFile(QStringLiteral("Workbook"), std::move(stream));
}

void WriteXls(const GridTable& table, const QString& sheetName, const QString& path) {
  WriteWholeFile(path, XlsWorkbook(table, sheetName));
}

} // namespace korvel::exporting
