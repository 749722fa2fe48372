#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace inkwright::wordbinary {

class SectorTable;

// One stream of a compound file. Its bytes stay in the file and its sector chain is followed
// only as far as reads reach, so opening and reading the start of a large stream costs no more
// than for a small one. Copies share the stream's state.
class CompoundStream
{
public:
    quint64 size() const;

    // The `length` bytes at `offset`; throws DocumentError (Corrupt) when the range lies outside
    // the stream, or the stream's chain loops, leaves the file or ends before the stream does.
    QByteArray read(quint64 offset, quint64 length) const;

private:
    friend class CompoundFile;
    struct State;

    explicit CompoundStream(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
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

    void readDirectory(quint32 start);
    std::optional<quint32> findTopLevel(const QString& name) const;
    CompoundStream regularStream(quint32 start, quint64 size) const;
    CompoundStream miniStream(quint32 start, quint64 size) const;
    std::vector<quint32> miniSectorTable() const;

    std::shared_ptr<SectorTable> m_sectors;
    quint32 m_miniCutoff = 4096;
    quint32 m_miniFatStart = 0;
    std::vector<Entry> m_entries;
};

} // namespace inkwright::wordbinary
