/*
 * Converts between Windows-1251 bytes and QString, and tells UTF-8 apart from other bytes. Bytes
 * below 0x80 keep their code point, bytes from 0xC0 map to a run of 64 code points counted from
 * kFirstLetter, and the rest go through kHighHalf. ToCp1251 inverts the same three ranges.
 */
#include "cp1251.h"

#include <QStringDecoder>

#include <array>

namespace korvel::ini {
namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
constexpr std::array<char16_t, 64> kHighHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

constexpr char16_t kFirstLetter = 0x0410; // А, byte 0xC0

} // namespace

bool IsUtf8(const QByteArray& bytes) {
  // Stateless keeps no partial sequence between calls, so a sequence cut off at the end of bytes
  // also counts as an error.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

QString FromCp1251(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  // For example, byte 0xC5 falls in the last range and gives 0x0410 + 5 = 0x0415.
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      text += QChar(b);
    else if (b < 0xC0)
      text += QChar(kHighHalf[b - 0x80]);
    else
      text += QChar(char16_t(kFirstLetter + (b - 0xC0)));
  }
  return text;
}

std::optional<QByteArray> ToCp1251(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c < 0x80) {
      bytes += char(c);
    } else if (c >= kFirstLetter && c < kFirstLetter + 64) {
      bytes += char(0xC0 + (c - kFirstLetter));
    } else {
      // A linear search over the 64 entries; a character found at index i goes back to byte 0x80 +
      // i, and one not found makes the whole conversion give nothing.
      qsizetype i = 0;
      while (i < qsizetype(kHighHalf.size()) && kHighHalf[size_t(i)] != c)
        ++i;
      if (i == qsizetype(kHighHalf.size()))
        return std::nullopt;
      bytes += char(0x80 + i);
    }
  }
  return bytes;
}

} // namespace korvel::ini
