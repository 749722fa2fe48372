#pragma once

#include "cli/filesource.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace inkwright {

// The longest entry a list may hold: no longer path can be opened.
inline constexpr qsizetype LongestListEntry = 4096;

// The paths of one list, one a line or NUL-separated, read a piece at a time: empty entries are
// skipped, each path kept byte for byte (see pathbytes.h) and made absolute.
class ListReader
{
public:
    // Reads the list named `name` from `device`, which is open for reading.
    ListReader(const QString& name, QIODevice& device, bool nullSeparated);

    // The next entry; nothing at the end of the list. A line that holds a NUL is refused (the
    // rest of the line would name another file). Throws RunTimeError when the list cannot be
    // read or an entry runs longer than LongestListEntry.
    std::optional<ListedFile> next();

private:
    std::optional<QByteArray> nextEntry();
    void readMore();
    ListedFile listed(const QByteArray& entry) const;

    QString m_name;
    QIODevice& m_device;
    char m_separator;
    QByteArray m_buffer;
    qsizetype m_start = 0;
    qint64 m_entry = 0;
    bool m_atEnd = false;
};

// The files of a request: the files given as arguments, then those of each list in turn ("-":
// `in`). A name that is not valid UTF-8 is refused, since opening its text would open another
// file.
class RequestedFiles : public FileSource
{
public:
    // Opens every list, so that one that cannot be opened is found before any work. Throws
    // RunTimeError naming it.
    RequestedFiles(
        const QStringList& files, const QStringList& lists, QIODevice& in, bool nullSeparated);
    ~RequestedFiles() override;

    std::optional<ListedFile> next() override;

private:
    QStringList m_files;
    qsizetype m_nextFile = 0;
    std::vector<std::unique_ptr<QFile>> m_openLists;
    std::vector<ListReader> m_lists;
    std::size_t m_nextList = 0;
};

// Why a file named by bytes that are not UTF-8 is left alone.
QString UndecodableNameRefusal();

} // namespace inkwright
