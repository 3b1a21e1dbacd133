/*
 * Builds a version 3 compound file holding one stream. The stream's sectors come first, then one
 * directory sector, the FAT sectors and any DIFAT sectors, all recorded in the FAT. The sector
 * counts are settled first, because the FAT must also list its own sectors. Small streams are
 * padded to the cutoff, so no mini FAT is written.
 */
#include "compoundfile.h"

#include "errors.h"

#include <QtEndian>

#include <vector>

namespace korvel::exporting {
namespace {

constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kSector = 512;
// Each FAT or DIFAT sector holds 128 four-byte ids.
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;
constexpr int kMiniStreamCutoff = 4096;

void put16(QByteArray& b, qsizetype at, quint16 v) {
  qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, qsizetype at, quint32 v) {
  qToLittleEndian(v, b.data() + at);
}

// One 128-byte directory entry.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
  QByteArray e(128, '\0');
  // The name is stored as UTF-16, at most 31 units, so the terminating zero still fits the 64-byte
  // field; an unused entry (type 0) keeps an empty name.
  if (type != 0) {
    const qsizetype units = std::min<qsizetype>(name.size(), 31);
    for (qsizetype i = 0; i < units; ++i)
      put16(e, i * 2, name[i].unicode());
    put16(e, 64, quint16((units + 1) * 2)); // with the terminating zero
  }
  e[66] = char(type);
  e[67] = char(1); // black: a tree of one node is trivially balanced
  // No left or right sibling; a child is given only for the root, whose child is the stream at
  // index 1.
  put32(e, 68, kNoStream);
  put32(e, 72, kNoStream);
  put32(e, 76, child);
  put32(e, 116, start);
  put32(e, 120, size);
  return e;
}

} // namespace

QByteArray CompoundFile(const QString& streamName, QByteArray stream) {
  if (stream.size() < kMiniStreamCutoff)
    stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
  // Sizes are stored in 32 bits; this limit keeps them and the sector counts within range.
  if (stream.size() > 0x7FFFFFFFLL)
    throw Exception(QStringLiteral("Файл слишком велик для формата"));
  const quint32 streamSize = quint32(stream.size());
  const quint32 streamSectors = quint32((stream.size() + kSector - 1) / kSector);
  const quint32 dirSectors = 1;

  // FAT sectors hold one id per sector, their own included; FAT sectors past
  // the 109 the header lists are listed by DIFAT sectors of 127 ids each.
  quint32 fatSectors = 1;
  quint32 difatSectors = 0;
  // fatSectors never shrinks. For example, a 4096-byte stream takes 8 sectors; with 1 directory
  // sector and 1 FAT sector the total is 10, which needs one FAT sector, so the loop stops at
  // once.
  for (;;) {
    const quint32 total = streamSectors + dirSectors + fatSectors + difatSectors;
    const quint32 neededFat = (total + kIdsPerSector - 1) / kIdsPerSector;
    // Beyond the 109 ids in the header, each DIFAT sector lists 127 FAT sectors, and its last slot
    // chains to the next DIFAT sector; 300 FAT sectors need (300 - 109 + 126) / 127 = 2.
    const quint32 neededDifat =
        neededFat > kHeaderDifat
            ? (neededFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
            : 0;
    if (neededFat == fatSectors && neededDifat == difatSectors)
      break;
    fatSectors = std::max(fatSectors, neededFat);
    difatSectors = neededDifat;
  }
  const quint32 dirStart = streamSectors;
  const quint32 fatStart = dirStart + dirSectors;
  const quint32 difatStart = fatStart + fatSectors;
  const quint32 totalSectors = difatStart + difatSectors;

  // Each stream sector points to the next and the last ends the chain. The directory is a
  // one-sector chain, and FAT and DIFAT sectors are marked as such. Slots past totalSectors stay
  // free.
  std::vector<quint32> fat(size_t(fatSectors) * kIdsPerSector, kFreeSect);
  for (quint32 s = 0; s < streamSectors; ++s)
    fat[s] = s + 1 < streamSectors ? s + 1 : kEndOfChain;
  fat[dirStart] = kEndOfChain;
  for (quint32 s = 0; s < fatSectors; ++s)
    fat[fatStart + s] = kFatSect;
  for (quint32 s = 0; s < difatSectors; ++s)
    fat[difatStart + s] = kDifSect;

  // The header fills the first 512 bytes, so sector s starts at 512 * (s + 1).
  QByteArray out(qsizetype(kSector) * (1 + totalSectors), '\0');
  // Header.
  static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i)
    out[i] = char(signature[i]);
  put16(out, 24, 0x003E); // minor version
  put16(out, 26, 0x0003); // major version: 512-byte sectors
  put16(out, 28, 0xFFFE); // little-endian
  put16(out, 30, 9);      // sector size 2^9
  put16(out, 32, 6);      // mini sector size 2^6
  put32(out, 44, fatSectors);
  put32(out, 48, dirStart);
  put32(out, 56, kMiniStreamCutoff);
  put32(out, 60, kEndOfChain); // no mini FAT
  // No mini FAT sectors.
  put32(out, 64, 0);
  // First DIFAT sector, or end of chain when the 109 header slots list every FAT sector.
  put32(out, 68, difatSectors ? difatStart : kEndOfChain);
  put32(out, 72, difatSectors);
  // The header lists the first 109 FAT sectors; unused slots are free.
  for (int i = 0; i < kHeaderDifat; ++i)
    put32(out, 76 + i * 4, quint32(i) < fatSectors ? fatStart + quint32(i) : kFreeSect);

  const auto sectorAt = [](quint32 s) { return qsizetype(kSector) * (1 + s); };
  out.replace(sectorAt(0), stream.size(), stream);

  QByteArray dir;
  // The root is entry 0, with the stream (entry 1) as its only child; it owns no mini stream, so
  // its start is end of chain and its size is 0. Two empty entries fill the 512-byte sector.
  dir += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
  dir += directoryEntry(streamName, 2, kNoStream, 0, streamSize);
  dir += directoryEntry(QString(), 0, kNoStream, 0, 0);
  dir += directoryEntry(QString(), 0, kNoStream, 0, 0);
  out.replace(sectorAt(dirStart), dir.size(), dir);

  for (size_t i = 0; i < fat.size(); ++i)
    put32(out, sectorAt(fatStart) + qsizetype(i) * 4, fat[i]);

  // DIFAT sectors: 127 FAT sector ids, then the next DIFAT sector.
  quint32 listed = kHeaderDifat;
  for (quint32 d = 0; d < difatSectors; ++d) {
    const qsizetype at = sectorAt(difatStart + d);
    // listed continues from 109, so each DIFAT sector lists the next 127 FAT sectors.
    for (int i = 0; i < kIdsPerSector - 1; ++i, ++listed)
      put32(out, at + i * 4, listed < fatSectors ? fatStart + listed : kFreeSect);
    put32(out, at + (kIdsPerSector - 1) * 4,
          d + 1 < difatSectors ? difatStart + d + 1 : kEndOfChain);
  }
  return out;
}

} // namespace korvel::exporting
