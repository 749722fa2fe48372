/*
 * Reads a compound file's directory at open and hands out streams that read lazily. CompoundFile
 * keeps one SectorTable, shared with every CompoundStream it makes. A regular stream's State
 * follows its sector chain only as far as reads reach. A small stream resolves its 64-byte blocks
 * up front by walking the mini sector table and mapping each block through the root's container
 * stream. Chain walks mark visited blocks, so loops, numbers past the table and chains shorter
 * than the recorded size throw DamagedDocument instead of spinning.
 */
#include "engine/native/wordbinary/compoundfile.h"

#include "engine/native/wordbinary/littleendian.h"
#include "engine/native/wordbinary/sectortable.h"

namespace inkwright::wordbinary {

namespace {

constexpr quint32 DirectoryEntrySize = 128;
constexpr quint32 MiniSectorSize = 64;
constexpr quint8 StreamType = 2;
constexpr quint8 RootType = 5;
// Bounds the entries kept from a damaged directory chain before any directory sector is read.
constexpr quint64 MaxDirectoryEntries = 1 << 16;

QString entryName(const LittleEndian& entry)
{
    // The length at byte 64 is in bytes, capped at the 64-byte name field. The loop reads two-byte
    // units while a whole unit fits and stops at the first NUL, so a length of 11 reads at most
    // five units.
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

// Where the stream's blocks lie in the file. A regular stream's chain is followed on demand;
// a small stream's blocks are all known from the start.
struct CompoundStream::State
{
    // Shared with the file and the other streams; the stream's own pointer keeps the table alive.
    std::shared_ptr<SectorTable> sectors;
    quint32 blockSize = 0;
    quint64 size = 0;
    // blockOffsets[k] is the file offset of block k; it grows only as blockOffset asks for later
    // blocks.
    std::vector<quint64> blockOffsets;
    // The chain's next unread sector, EndOfChain once it has run out or when every block was
    // resolved up front.
    quint32 nextSector = EndOfChain;
    // One flag per sector of the file; a sector met twice means the chain loops.
    std::vector<bool> visited;

    quint64 blockOffset(quint64 block)
    {
        // Each pass adds one block or throws, so the loop ends; block 3 of a fresh stream follows
        // four sectors.
        while (blockOffsets.size() <= block) {
            followChain();
        }
        return blockOffsets[block];
    }

    void followChain()
    {
        const quint32 sector = nextSector;
        if (sector == EndOfChain) {
            throw DamagedDocument(QStringLiteral("a stream is shorter than its recorded size"));
        }
        // Rejects any sector number not below the file's sector count.
        if (sector >= visited.size()) {
            throw DamagedDocument(QStringLiteral("a sector chain leaves the file"));
        }
        if (visited[sector]) {
            throw DamagedDocument(QStringLiteral("a sector chain loops"));
        }
        visited[sector] = true;
        blockOffsets.push_back(sectors->sectorOffset(sector));
        nextSector = sectors->next(sector);
    }
};

CompoundStream::CompoundStream(std::shared_ptr<State> state)
    : m_state(std::move(state))
{ }

quint64 CompoundStream::size() const
{
    return m_state->size;
}

QByteArray CompoundStream::read(quint64 offset, quint64 length) const
{
    State& state = *m_state;
    // Two comparisons keep offset + length from overflowing; 10 bytes at 95 of a 100-byte stream
    // throw.
    if (offset > state.size || length > state.size - offset) {
        throw DamagedDocument(QStringLiteral("a record lies outside its stream"));
    }
    QByteArray out;
    out.reserve(static_cast<qsizetype>(length));
    while (length > 0) {
        // With 512-byte blocks, offset 1000 is block 1, 488 bytes in, leaving a first span of 24
        // bytes.
        const quint64 block = offset / state.blockSize;
        const quint64 inBlock = offset % state.blockSize;
        const quint64 start = state.blockOffset(block);
        // Blocks that follow each other in the file are read in one go.
        quint64 span = state.blockSize - inBlock;
        // The loop stops once span covers length, so it never follows the chain past the blocks
        // this read needs.
        for (quint64 next = block + 1;
             span < length && state.blockOffset(next) == start + (next - block) * state.blockSize;
             ++next) {
            span += state.blockSize;
        }
        const quint64 take = qMin(span, length);
        out += state.sectors->readAt(start + inBlock, take);
        offset += take;
        length -= take;
    }
    return out;
}

CompoundFile::CompoundFile(const QString& path)
    : m_sectors(std::make_shared<SectorTable>(path))
{
    const LittleEndian header(m_sectors->header());
    // Header fields at fixed offsets: the mini cutoff, the mini table's first sector and, below,
    // the directory's first sector.
    m_miniCutoff = header.u32(0x38);
    m_miniFatStart = header.u32(0x3C);
    readDirectory(header.u32(0x30));
}

CompoundFile::~CompoundFile() = default;

void CompoundFile::readDirectory(quint32 start)
{
    const std::vector<quint32> sectors = m_sectors->wholeChain(start);
    // Entries are 128 bytes, so a 512-byte sector holds four and a 4096-byte one 32.
    const quint32 perSector = m_sectors->sectorSize() / DirectoryEntrySize;
    if (sectors.size() * perSector > MaxDirectoryEntries) {
        throw DamagedDocument(QStringLiteral("the directory is implausibly large"));
    }
    for (const quint32 number : sectors) {
        const QByteArray block = m_sectors->readSector(number);
        for (quint32 i = 0; i < perSector; ++i) {
            const LittleEndian entry(
                QByteArrayView(block).sliced(i * DirectoryEntrySize, DirectoryEntrySize));
            // The size field is read as 32 bits in files with 512-byte sectors and as 64 bits
            // otherwise.
            const quint64 size = m_sectors->sectorSize() == 512 ? entry.u32(120) : entry.u64(120);
            m_entries.push_back({ entryName(entry), entry.u8(66), entry.u32(68), entry.u32(72),
                entry.u32(76), entry.u32(116), size });
        }
    }
    // Entry 0 must be the root; findTopLevel and miniStream both start from it.
    if (m_entries.empty() || m_entries.front().type != RootType) {
        throw DamagedDocument(QStringLiteral("the compound file has no root storage"));
    }
}

std::optional<quint32> CompoundFile::findTopLevel(const QString& name) const
{
    // Walks the left/right links under the root's child. The seen flags and the bounds check make
    // loops and out-of-range links end the search instead of spinning.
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
        // Only left and right are followed, so storages are passed over and their children never
        // searched.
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
    // A size beyond all the file's sectors together cannot be real; rejecting it keeps later
    // reserves and reads bounded.
    if (entry.size > quint64(m_sectors->sectorCount()) * m_sectors->sectorSize()) {
        throw DamagedDocument(QStringLiteral("a stream is larger than the file"));
    }
    // With a cutoff of 4096, a 4095-byte stream is small and a 4096-byte one is regular.
    if (entry.size < m_miniCutoff) {
        return miniStream(entry.start, entry.size);
    }
    return regularStream(entry.start, entry.size);
}

CompoundStream CompoundFile::regularStream(quint32 start, quint64 size) const
{
    auto state = std::make_shared<CompoundStream::State>();
    state->sectors = m_sectors;
    state->blockSize = m_sectors->sectorSize();
    state->size = size;
    state->nextSector = start;
    // Fresh flags for each stream, so two streams never trip each other's loop check.
    state->visited.assign(m_sectors->sectorCount(), false);
    return CompoundStream(std::move(state));
}

std::vector<quint32> CompoundFile::miniSectorTable() const
{
    std::vector<quint32> table;
    // Read anew on each call: the whole chain, four bytes per entry, so a 512-byte sector adds 128
    // entries.
    for (const quint32 sector : m_sectors->wholeChain(m_miniFatStart)) {
        const QByteArray block = m_sectors->readSector(sector);
        const LittleEndian entries(block);
        for (quint32 i = 0; i < m_sectors->sectorSize() / 4; ++i) {
            table.push_back(entries.u32(4 * i));
        }
    }
    return table;
}

// A small stream lives in 64-byte blocks of the root's container stream; its blocks are
// resolved at once, since it is small by definition.
CompoundStream CompoundFile::miniStream(quint32 start, quint64 size) const
{
    const Entry& root = m_entries.front();
    // The root's stream holds every small stream's blocks and is itself found through a lazy
    // State.
    const CompoundStream container = regularStream(root.start, root.size);
    const std::vector<quint32> table = miniSectorTable();
    auto state = std::make_shared<CompoundStream::State>();
    state->sectors = m_sectors;
    state->blockSize = MiniSectorSize;
    state->size = size;
    // Rounded up: a 100-byte stream needs two 64-byte blocks.
    const quint64 wanted = (size + MiniSectorSize - 1) / MiniSectorSize;
    std::vector<bool> visited(table.size(), false);
    // table[mini] is taken only after the body has checked mini, so the index is in range.
    for (quint32 mini = start; state->blockOffsets.size() < wanted; mini = table[mini]) {
        if (mini >= table.size() || visited[mini]) {
            throw DamagedDocument(QStringLiteral("a small stream's chain is broken"));
        }
        visited[mini] = true;
        const quint64 offset = quint64(mini) * MiniSectorSize;
        // Mini block 5 starts at byte 320 and must end within the container's recorded size.
        if (offset + MiniSectorSize > container.size()) {
            throw DamagedDocument(QStringLiteral("a small stream lies outside its container"));
        }
        const quint64 sectorSize = m_sectors->sectorSize();
        // Maps the block through the container and keeps its place inside the container block.
        // With 512-byte sectors, mini block 9 (offset 576) lies 64 bytes into container block 1.
        state->blockOffsets.push_back(
            container.m_state->blockOffset(offset / sectorSize) + offset % sectorSize);
    }
    return CompoundStream(std::move(state));
}

} // namespace inkwright::wordbinary
