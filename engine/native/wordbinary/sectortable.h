#pragma once

#include <QByteArray>
#include <QFile>

#include <vector>

namespace inkwright::wordbinary {

inline constexpr quint32 EndOfChain = 0xFFFFFFFE;

// The sectors of a compound file and its sector allocation table (FAT). Pages of the table are
// read when a chain first needs them.
class SectorTable
{
public:
    // Opens the file and reads its header; throws DocumentError when it is no compound file.
    explicit SectorTable(const QString& path);

    quint32 sectorSize() const { return m_sectorSize; }
    quint32 sectorCount() const { return m_sectorCount; }
    const QByteArray& header() const { return m_header; }

    quint64 sectorOffset(quint32 sector) const { return (quint64(sector) + 1) * m_sectorSize; }
    // The bytes at `offset`; a tail past the end of the file reads as zeros, since the last
    // sector of a file may be stored short.
    QByteArray readAt(quint64 offset, quint64 length);
    QByteArray readSector(quint32 sector);
    // The sector after `sector` in its chain, as the table records it.
    quint32 next(quint32 sector)
    {
        if (sector >= m_fat.size()) {
            throwLeavesFile();
        }
        if (!m_fatPageLoaded[sector / m_entriesPerPage]) {
            loadFatPages(sector / m_entriesPerPage);
        }
        return m_fat[sector];
    }

    // Every sector of the chain from `start`, checked against loops and the file's end.
    std::vector<quint32> wholeChain(quint32 start);

private:
    void readFatLocations();
    void loadFatPages(quint32 first);
    [[noreturn]] static void throwLeavesFile();

    QFile m_file;
    quint64 m_fileSize = 0;
    QByteArray m_header;
    quint32 m_sectorSize = 512;
    quint32 m_sectorCount = 0;
    quint32 m_entriesPerPage = 128;
    std::vector<quint32> m_fatSectors;
    // The table, filled page by page as chains reach into it.
    std::vector<quint32> m_fat;
    std::vector<bool> m_fatPageLoaded;
};

} // namespace inkwright::wordbinary
