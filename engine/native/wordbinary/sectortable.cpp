/*
 * Opens a compound file, checks its header and sector size, and records where the pages of its
 * sector allocation table lie, so that next() can follow sector chains. Table pages load lazily:
 * next() loads the page holding a sector on first use, and loadFatPages reads up to 64 pages at
 * once when they sit in consecutive sectors. Sector reads go through readAt, which rejects offsets
 * past the file and pads short reads with zeros. wholeChain walks next() from a start sector and
 * throws when a chain leaves the file or revisits a sector.
 */
#include "engine/native/wordbinary/sectortable.h"

#include "engine/native/wordbinary/littleendian.h"

#include <QtEndian>

namespace inkwright::wordbinary {

namespace {

constexpr quint32 HeaderSize = 512;
// The header holds the locations of at most this many table pages; the rest come from a chain of
// further sectors.
constexpr quint32 HeaderFatSlots = 109;
// Word documents that large are not met in practice; the cap keeps the tables small.
constexpr quint64 MaxFileSize = quint64(1) << 30;
// Table pages that lie next to each other in the file are read together, up to this many.
constexpr quint32 FatPagesPerRead = 64;

quint32 sectorSizeOf(const LittleEndian& header)
{
    const quint16 major = header.u16(0x1A);
    const quint16 shift = header.u16(0x1E);
    // Only two layouts are accepted: 512-byte sectors (shift 9) with major 3, and 4096-byte
    // sectors (shift 12) with major 4.
    if ((major == 3 && shift == 9) || (major == 4 && shift == 12)) {
        return 1u << shift;
    }
    throw DamagedDocument(QStringLiteral("the compound file has an unknown layout"));
}

} // namespace

SectorTable::SectorTable(const QString& path)
    : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        throw DocumentError(DocumentErrorCode::NotFound,
            QStringLiteral("The document cannot be opened: %1.").arg(m_file.errorString()));
    }
    m_fileSize = static_cast<quint64>(m_file.size());
    // The cap also keeps the sector count within 32 bits.
    if (m_fileSize > MaxFileSize) {
        throw DocumentError(
            DocumentErrorCode::TooLarge, QStringLiteral("The document is too large to be read."));
    }
    m_header = m_file.read(HeaderSize);
    if (m_header.size() < static_cast<qsizetype>(HeaderSize)
        || !m_header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        throw DocumentError(DocumentErrorCode::NotADocument,
            QStringLiteral("The file is not a compound document."));
    }
    m_sectorSize = sectorSizeOf(LittleEndian(m_header));
    // The file must hold the header plus at least part of one sector.
    if (m_fileSize <= m_sectorSize) {
        throw DamagedDocument(QStringLiteral("the compound file is truncated"));
    }
    // Sector n starts at (n + 1) * size, behind the header. A 2048-byte file with 512-byte sectors
    // has 3 sectors. A 2049-byte file has 4, and the last one holds a single byte that readAt
    // pads.
    m_sectorCount = static_cast<quint32>((m_fileSize - 1) / m_sectorSize);
    readFatLocations();
}

void SectorTable::readFatLocations()
{
    const LittleEndian header(m_header);
    const quint32 fatSectors = header.u32(0x2C);
    // Each further location sector holds size / 4 - 1 locations, 127 for 512-byte sectors; its
    // last 4 bytes name the next such sector.
    const quint32 slotsPerSector = m_sectorSize / 4 - 1;
    if (fatSectors > m_sectorCount) {
        throw DamagedDocument(QStringLiteral("the sector table is larger than the file"));
    }
    for (quint32 i = 0; i < HeaderFatSlots && m_fatSectors.size() < fatSectors; ++i) {
        m_fatSectors.push_back(header.u32(0x4C + 4 * i));
    }
    quint32 next = header.u32(0x44);
    // A chain longer than the sector count must loop, since no sector can be visited twice without
    // one.
    for (quint32 hops = 0; m_fatSectors.size() < fatSectors; ++hops) {
        if (hops > m_sectorCount) {
            throw DamagedDocument(QStringLiteral("the sector table's chain loops"));
        }
        const QByteArray block = readSector(next);
        const LittleEndian sector(block);
        for (quint32 i = 0; i < slotsPerSector && m_fatSectors.size() < fatSectors; ++i) {
            m_fatSectors.push_back(sector.u32(4 * i));
        }
        next = sector.u32(4 * slotsPerSector);
    }
    m_entriesPerPage = m_sectorSize / 4;
    // Entries are capped at the sector count, so next() rejects any sector that lies beyond the
    // file.
    m_fat.resize(qMin<quint64>(quint64(m_fatSectors.size()) * m_entriesPerPage, m_sectorCount));
    // One loaded flag per table page, indexed like m_fatSectors.
    m_fatPageLoaded.resize(m_fatSectors.size(), false);
}

void SectorTable::loadFatPages(quint32 first)
{
    quint32 count = 1;
    // The run grows while the following pages are unloaded and stored in consecutive sectors; with
    // locations 10, 11, 12, 20 and first 0, it reads 3 pages.
    while (count < FatPagesPerRead && first + count < m_fatSectors.size()
        && !m_fatPageLoaded[first + count]
        && m_fatSectors[first + count] == m_fatSectors[first] + count) {
        ++count;
    }
    // The whole run must lie inside the file; the subtraction form avoids overflowing first +
    // count.
    if (m_fatSectors[first] >= m_sectorCount || count > m_sectorCount - m_fatSectors[first]) {
        throw DamagedDocument(QStringLiteral("the sector table lies outside the file"));
    }
    const QByteArray bytes
        = readAt(sectorOffset(m_fatSectors[first]), quint64(count) * m_sectorSize);
    const quint64 begin = quint64(first) * m_entriesPerPage;
    // The last page may be cut short by the cap on the table's size.
    const quint64 end = qMin<quint64>(begin + quint64(count) * m_entriesPerPage, m_fat.size());
    // `bytes` holds count pages of entries, at least end - begin of them.
    qFromLittleEndian<quint32>(
        bytes.constData(), static_cast<qsizetype>(end - begin), m_fat.data() + begin);
    // Pages are marked only after the read succeeds, so a throw leaves them to be tried again.
    for (quint32 page = first; page < first + count; ++page) {
        m_fatPageLoaded[page] = true;
    }
}

void SectorTable::throwLeavesFile()
{
    throw DamagedDocument(QStringLiteral("a sector chain leaves the file"));
}

QByteArray SectorTable::readAt(quint64 offset, quint64 length)
{
    // Only the start of the range must lie in the file; a tail past the end is padded below.
    if (offset >= m_fileSize || !m_file.seek(static_cast<qint64>(offset))) {
        throw DamagedDocument(QStringLiteral("a sector lies outside the file"));
    }
    QByteArray bytes = m_file.read(static_cast<qint64>(length));
    bytes.resize(static_cast<qsizetype>(length), '\0');
    return bytes;
}

QByteArray SectorTable::readSector(quint32 sector)
{
    if (sector >= m_sectorCount) {
        throw DamagedDocument(QStringLiteral("a sector number lies outside the file"));
    }
    return readAt(sectorOffset(sector), m_sectorSize);
}

std::vector<quint32> SectorTable::wholeChain(quint32 start)
{
    std::vector<quint32> chain;
    // Each in-range sector can be visited once, so the walk ends within sectorCount steps.
    std::vector<bool> visited(m_sectorCount, false);
    // next() throws for a sector beyond the table, before this loop's own range check sees it.
    for (quint32 sector = start; sector != EndOfChain; sector = next(sector)) {
        if (sector >= m_sectorCount) {
            throw DamagedDocument(QStringLiteral("a sector chain leaves the file"));
        }
        if (visited[sector]) {
            throw DamagedDocument(QStringLiteral("a sector chain loops"));
        }
        visited[sector] = true;
        chain.push_back(sector);
    }
    return chain;
}

} // namespace inkwright::wordbinary
