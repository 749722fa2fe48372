#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QFile;

namespace inkwright {

// One stream of a compound file. Its bytes stay in the file and are read on demand, so a large
// stream costs only the parts that are read. Copies share the stream's layout.
class CompoundStream
{
public:
    quint64 size() const { return m_layout->size; }

    // The `length` bytes at `offset`; throws DocumentError (Corrupt) when the range lies outside
    // the stream or the file cannot be read there.
    QByteArray read(quint64 offset, quint64 length) const;

private:
    friend class CompoundFile;

    struct Layout
    {
        std::shared_ptr<QFile> file;
        std::vector<quint64> blockOffsets; // where each block of the stream lies in the file
        quint32 blockSize = 0;
        quint64 size = 0;
    };

    explicit CompoundStream(std::shared_ptr<const Layout> layout)
        : m_layout(std::move(layout))
    { }

    std::shared_ptr<const Layout> m_layout;
};

// A read-only compound file (the container of Word 97-2003 documents). Every sector number,
// chain and size taken from the file is checked: a chain that loops or leaves the file, or a
// stream larger than the file, fails with DocumentError (Corrupt).
class CompoundFile
{
public:
    // Opens the file at `path`; throws DocumentError (NotADocument, Corrupt, TooLarge) when it is
    // not a readable compound file.
    explicit CompoundFile(const QString& path);
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // The stream called `name` (letter case ignored) directly inside the root storage.
    bool hasStream(const QString& name) const { return findTopLevel(name).has_value(); }
    std::optional<CompoundStream> stream(const QString& name) const;

private:
    struct Entry
    {
        QString name;
        quint8 type = 0;
        quint32 left = 0;
        quint32 right = 0;
        quint32 child = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    QByteArray readAt(quint64 offset, quint64 length) const;
    QByteArray readSector(quint32 sector) const;
    void readHeader(const QByteArray& header);
    void readFat(const QByteArray& header);
    void readDirectory(quint32 start);
    std::vector<quint32> chain(
        quint32 start, const std::vector<quint32>& table, std::optional<quint64> wantedLinks) const;
    std::optional<quint32> findTopLevel(const QString& name) const;
    CompoundStream regularStream(quint32 start, quint64 size) const;
    CompoundStream miniStream(quint32 start, quint64 size) const;

    std::shared_ptr<QFile> m_file;
    quint64 m_fileSize = 0;
    quint32 m_sectorSize = 512;
    quint32 m_sectorCount = 0;
    quint32 m_miniCutoff = 4096;
    quint32 m_miniFatStart = 0;
    std::vector<quint32> m_fat;
    std::vector<Entry> m_entries;
};

} // namespace inkwright
