#include "compoundfile.h"

#include "../../runtimeerror.h"
#include "littleendian.h"

#include <QFile>

namespace inkwright {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 HeaderSize = 512;
constexpr quint32 HeaderFatSlots = 109;
constexpr quint32 DirectoryEntrySize = 128;
constexpr quint32 MiniSectorSize = 64;
constexpr quint8 StreamType = 2;
constexpr quint8 RootType = 5;
// Word documents that large are not met in practice; the cap keeps the sector tables small.
constexpr quint64 MaxFileSize = quint64(1) << 30;
constexpr quint64 MaxDirectoryEntries = 1 << 16;

quint32 sectorSizeOf(const LittleEndian& header)
{
    const quint16 major = header.u16(0x1A);
    const quint16 shift = header.u16(0x1E);
    if ((major == 3 && shift == 9) || (major == 4 && shift == 12)) {
        return 1u << shift;
    }
    throw DamagedDocument(QStringLiteral("the compound file has an unknown layout"));
}

QString entryName(const LittleEndian& entry)
{
    const int bytes = qMin<int>(entry.u16(64), 64);
    QString name;
    for (int i = 0; i + 1 < bytes; i += 2) {
        const QChar c(entry.u16(static_cast<quint64>(i)));
        if (c.isNull()) {
            break;
        }
        name += c;
    }
    return name;
}

} // namespace

QByteArray CompoundStream::read(quint64 offset, quint64 length) const
{
    const Layout& layout = *m_layout;
    if (offset > layout.size || length > layout.size - offset) {
        throw DamagedDocument(QStringLiteral("a record lies outside its stream"));
    }
    QByteArray out;
    out.reserve(static_cast<qsizetype>(length));
    while (length > 0) {
        const quint64 block = offset / layout.blockSize;
        const quint64 inBlock = offset % layout.blockSize;
        const std::vector<quint64>& blocks = layout.blockOffsets;
        // Blocks that follow each other in the file are read in one go.
        quint64 span = layout.blockSize - inBlock;
        for (quint64 next = block + 1; span < length && next < blocks.size()
             && blocks[next] == blocks[next - 1] + layout.blockSize;
             ++next) {
            span += layout.blockSize;
        }
        const quint64 take = qMin(span, length);
        if (!layout.file->seek(static_cast<qint64>(blocks[block] + inBlock))) {
            throw DamagedDocument(QStringLiteral("a stream lies outside the file"));
        }
        QByteArray part = layout.file->read(static_cast<qint64>(take));
        // The last sector of a file may be stored short; its missing tail reads as zeros.
        part.resize(static_cast<qsizetype>(take), '\0');
        out += part;
        offset += take;
        length -= take;
    }
    return out;
}

CompoundFile::CompoundFile(const QString& path)
    : m_file(std::make_shared<QFile>(path))
{
    if (!m_file->open(QIODevice::ReadOnly)) {
        throw DocumentError(DocumentErrorCode::NotFound,
            QStringLiteral("The document cannot be opened: %1.").arg(m_file->errorString()));
    }
    m_fileSize = static_cast<quint64>(m_file->size());
    if (m_fileSize > MaxFileSize) {
        throw DocumentError(
            DocumentErrorCode::TooLarge, QStringLiteral("The document is too large to be read."));
    }
    const QByteArray header = m_file->read(HeaderSize);
    if (header.size() < static_cast<qsizetype>(HeaderSize)
        || !header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        throw DocumentError(DocumentErrorCode::NotADocument,
            QStringLiteral("The file is not a compound document."));
    }
    readHeader(header);
}

CompoundFile::~CompoundFile() = default;

void CompoundFile::readHeader(const QByteArray& bytes)
{
    const LittleEndian header(bytes);
    m_sectorSize = sectorSizeOf(header);
    if (m_fileSize < m_sectorSize) {
        throw DamagedDocument(QStringLiteral("the compound file is truncated"));
    }
    m_sectorCount = static_cast<quint32>((m_fileSize - 1) / m_sectorSize);
    m_miniCutoff = header.u32(0x38);
    m_miniFatStart = header.u32(0x3C);
    readFat(bytes);
    readDirectory(header.u32(0x30));
}

QByteArray CompoundFile::readAt(quint64 offset, quint64 length) const
{
    if (offset >= m_fileSize || !m_file->seek(static_cast<qint64>(offset))) {
        throw DamagedDocument(QStringLiteral("a sector lies outside the file"));
    }
    QByteArray bytes = m_file->read(static_cast<qint64>(length));
    bytes.resize(static_cast<qsizetype>(length), '\0');
    return bytes;
}

QByteArray CompoundFile::readSector(quint32 sector) const
{
    if (sector >= m_sectorCount) {
        throw DamagedDocument(QStringLiteral("a sector number lies outside the file"));
    }
    return readAt((quint64(sector) + 1) * m_sectorSize, m_sectorSize);
}

void CompoundFile::readFat(const QByteArray& headerBytes)
{
    const LittleEndian header(headerBytes);
    const quint32 fatSectors = header.u32(0x2C);
    const quint32 slotsPerSector = m_sectorSize / 4 - 1;
    if (fatSectors > m_sectorCount) {
        throw DamagedDocument(QStringLiteral("the sector table is larger than the file"));
    }
    std::vector<quint32> fatSectorNumbers;
    for (quint32 i = 0; i < HeaderFatSlots && fatSectorNumbers.size() < fatSectors; ++i) {
        fatSectorNumbers.push_back(header.u32(0x4C + 4 * i));
    }
    quint32 next = header.u32(0x44);
    for (quint32 hops = 0; fatSectorNumbers.size() < fatSectors; ++hops) {
        if (hops > m_sectorCount) {
            throw DamagedDocument(QStringLiteral("the sector table's chain loops"));
        }
        const QByteArray block = readSector(next);
        const LittleEndian sector(block);
        for (quint32 i = 0; i < slotsPerSector && fatSectorNumbers.size() < fatSectors; ++i) {
            fatSectorNumbers.push_back(sector.u32(4 * i));
        }
        next = sector.u32(4 * slotsPerSector);
    }
    m_fat.reserve(m_sectorCount);
    for (const quint32 number : fatSectorNumbers) {
        const QByteArray block = readSector(number);
        const LittleEndian sector(block);
        for (quint32 i = 0; i < m_sectorSize / 4 && m_fat.size() < m_sectorCount; ++i) {
            m_fat.push_back(sector.u32(4 * i));
        }
    }
}

std::vector<quint32> CompoundFile::chain(
    quint32 start, const std::vector<quint32>& table, std::optional<quint64> wantedLinks) const
{
    std::vector<quint32> links;
    std::vector<bool> visited(table.size(), false);
    for (quint32 link = start; link != EndOfChain && (!wantedLinks || links.size() < *wantedLinks);
         link = table[link]) {
        if (link >= table.size()) {
            throw DamagedDocument(QStringLiteral("a sector chain leaves the file"));
        }
        if (visited[link]) {
            throw DamagedDocument(QStringLiteral("a sector chain loops"));
        }
        visited[link] = true;
        links.push_back(link);
    }
    if (wantedLinks && links.size() < *wantedLinks) {
        throw DamagedDocument(QStringLiteral("a stream is shorter than its recorded size"));
    }
    return links;
}

void CompoundFile::readDirectory(quint32 start)
{
    const std::vector<quint32> sectors = chain(start, m_fat, std::nullopt);
    const quint32 perSector = m_sectorSize / DirectoryEntrySize;
    if (sectors.size() * perSector > MaxDirectoryEntries) {
        throw DamagedDocument(QStringLiteral("the directory is implausibly large"));
    }
    for (const quint32 number : sectors) {
        const QByteArray block = readSector(number);
        for (quint32 i = 0; i < perSector; ++i) {
            const LittleEndian entry(
                QByteArrayView(block).sliced(i * DirectoryEntrySize, DirectoryEntrySize));
            m_entries.push_back(
                { entryName(entry), entry.u8(66), entry.u32(68), entry.u32(72), entry.u32(76),
                    entry.u32(116), m_sectorSize == 512 ? entry.u32(120) : entry.u64(120) });
        }
    }
    if (m_entries.empty() || m_entries.front().type != RootType) {
        throw DamagedDocument(QStringLiteral("the compound file has no root storage"));
    }
}

std::optional<quint32> CompoundFile::findTopLevel(const QString& name) const
{
    std::vector<bool> seen(m_entries.size(), false);
    std::vector<quint32> pending { m_entries.front().child };
    while (!pending.empty()) {
        const quint32 index = pending.back();
        pending.pop_back();
        if (index >= m_entries.size() || seen[index]) {
            continue;
        }
        seen[index] = true;
        const Entry& entry = m_entries[index];
        if (entry.type == StreamType && entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            return index;
        }
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return std::nullopt;
}

std::optional<CompoundStream> CompoundFile::stream(const QString& name) const
{
    const std::optional<quint32> index = findTopLevel(name);
    if (!index) {
        return std::nullopt;
    }
    const Entry& entry = m_entries[*index];
    if (entry.size > quint64(m_sectorCount) * m_sectorSize) {
        throw DamagedDocument(QStringLiteral("a stream is larger than the file"));
    }
    if (entry.size < m_miniCutoff) {
        return miniStream(entry.start, entry.size);
    }
    return regularStream(entry.start, entry.size);
}

CompoundStream CompoundFile::regularStream(quint32 start, quint64 size) const
{
    auto layout = std::make_shared<CompoundStream::Layout>();
    layout->file = m_file;
    layout->blockSize = m_sectorSize;
    layout->size = size;
    const quint64 sectors = (size + m_sectorSize - 1) / m_sectorSize;
    for (const quint32 sector : chain(start, m_fat, sectors)) {
        layout->blockOffsets.push_back((quint64(sector) + 1) * m_sectorSize);
    }
    return CompoundStream(std::move(layout));
}

CompoundStream CompoundFile::miniStream(quint32 start, quint64 size) const
{
    const Entry& root = m_entries.front();
    const CompoundStream container = regularStream(root.start, root.size);
    const std::vector<quint64>& containerBlocks = container.m_layout->blockOffsets;
    std::vector<quint32> miniFat;
    for (const quint32 sector : chain(m_miniFatStart, m_fat, std::nullopt)) {
        const QByteArray block = readSector(sector);
        const LittleEndian entries(block);
        for (quint32 i = 0; i < m_sectorSize / 4; ++i) {
            miniFat.push_back(entries.u32(4 * i));
        }
    }
    auto layout = std::make_shared<CompoundStream::Layout>();
    layout->file = m_file;
    layout->blockSize = MiniSectorSize;
    layout->size = size;
    const quint64 miniSectors = (size + MiniSectorSize - 1) / MiniSectorSize;
    for (const quint32 mini : chain(start, miniFat, miniSectors)) {
        const quint64 offset = quint64(mini) * MiniSectorSize;
        if (offset + MiniSectorSize > containerBlocks.size() * quint64(m_sectorSize)) {
            throw DamagedDocument(QStringLiteral("a small stream lies outside its container"));
        }
        layout->blockOffsets.push_back(
            containerBlocks[offset / m_sectorSize] + offset % m_sectorSize);
    }
    return CompoundStream(std::move(layout));
}

} // namespace inkwright
