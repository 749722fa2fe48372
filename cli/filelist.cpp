/*
 * Yields the files a run asks for: the argument paths first, then the entries of each list in
 * turn. ListReader pulls 64 KiB pieces from its device into a buffer, splits them at the
 * separator, skips empty entries, makes each path absolute and refuses a newline-separated line
 * that holds a NUL. RequestedFiles opens every named list at construction, owns the QFile objects
 * its readers refer to, and refuses any name that is not valid UTF-8. Unreadable lists and
 * overlong entries surface as RunTimeError.
 */
#include "cli/filelist.h"

#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <QDir>

namespace inkwright {

namespace {

constexpr qint64 ReadSize = 64 * 1024;

QString escaped(const QString& path)
{
    return QString::fromUtf8(EscapedPath(path));
}

QString absolute(const QString& path)
{
    // Plain concatenation, so a name kept byte for byte is not reinterpreted.
    return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
}

} // namespace

QString UndecodableNameRefusal()
{
    return QStringLiteral("the name is not valid UTF-8; the file was left alone");
}

ListReader::ListReader(const QString& name, QIODevice& device, bool nullSeparated)
    : m_name(name == u'-' ? QStringLiteral("standard input")
                          : QStringLiteral("the list ") + escaped(name))
    , m_device(device)
    , m_separator(nullSeparated ? '\0' : '\n')
{ }

std::optional<ListedFile> ListReader::next()
{
    // Empty entries, such as blank lines or the gap in "a\n\nb", are passed over.
    while (const auto entry = nextEntry()) {
        if (!entry->isEmpty()) {
            return listed(*entry);
        }
    }
    return std::nullopt;
}

ListedFile ListReader::listed(const QByteArray& entry) const
{
    ListedFile file { absolute(PathFromBytes(entry)), QString() };
    // Only a newline-separated list is checked; in a NUL-separated one the NUL is the separator
    // itself.
    if (m_separator == '\n' && entry.contains('\0')) {
        // m_entry was already advanced by nextEntry, so it is the 1-based line number.
        file.refusal = QStringLiteral("line %1 of %2 holds a NUL character, which no "
                                      "path holds (a NUL-separated list needs -0); the file was "
                                      "left alone")
                           .arg(m_entry)
                           .arg(m_name);
    }
    return file;
}

// The bytes up to the next separator (or the end of the list); nothing once the list is read.
std::optional<QByteArray> ListReader::nextEntry()
{
    for (;;) {
        const qsizetype end = m_buffer.indexOf(m_separator, m_start);
        // Without a separator the length runs to the end of the buffer; a final entry leaves
        // m_start one past the end, giving -1 here. E.g. "a\nb" at the end yields "a", then "b"
        // (m_start 4), then length 3 - 4 = -1 and nothing.
        const qsizetype length = (end < 0 ? m_buffer.size() : end) - m_start;
        // Checked before more is read, so the buffer never holds much more than LongestListEntry
        // plus ReadSize bytes of one entry.
        if (length > LongestListEntry) {
            // m_entry + 1, since the entry that is too long has not been counted.
            throw RunTimeError(
                QStringLiteral("%1 %2 of %3 runs longer than %4 bytes, longer "
                               "than any path: it is not a list of paths")
                    .arg(m_separator == '\n' ? QStringLiteral("line") : QStringLiteral("entry"))
                    .arg(m_entry + 1)
                    .arg(m_name)
                    .arg(LongestListEntry));
        }
        // A last entry without a trailing separator is returned once the device is at its end.
        if (end >= 0 || (m_atEnd && length > 0)) {
            ++m_entry;
            const QByteArray entry = m_buffer.sliced(m_start, length);
            // The + 1 steps over the separator.
            m_start += length + 1;
            return entry;
        }
        if (m_atEnd) {
            return std::nullopt;
        }
        readMore();
    }
}

// Appends the next piece of the list to what is left of the buffer.
void ListReader::readMore()
{
    // Drops the entries already returned and keeps the partial one; qMin because m_start can pass
    // the buffer's end.
    m_buffer.remove(0, qMin(m_start, m_buffer.size()));
    m_start = 0;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + ReadSize);
    const qint64 count = m_device.read(m_buffer.data() + kept, ReadSize);
    if (count < 0) {
        throw RunTimeError(
            QStringLiteral("cannot read %1: %2").arg(m_name, m_device.errorString()));
    }
    // Shrinks to the bytes actually read.
    m_buffer.resize(kept + count);
    // A read of 0 bytes is taken as the end of the list.
    m_atEnd = count == 0;
}

RequestedFiles::RequestedFiles(
    const QStringList& files, const QStringList& lists, QIODevice& in, bool nullSeparated)
    : m_files(files)
{
    for (const QString& list : lists) {
        if (list == u'-') {
            // Every "-" reads from the same `in` device.
            m_lists.emplace_back(list, in, nullSeparated);
            continue;
        }
        // Held by pointer so each QFile keeps its address while m_openLists grows, since a
        // ListReader holds a reference to it.
        auto file = std::make_unique<QFile>(list);
        // Unbuffered, as ListReader does its own buffering.
        if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            throw RunTimeError(QStringLiteral("cannot read the list %1: %2")
                                   .arg(escaped(list), file->errorString()));
        }
        m_lists.emplace_back(list, *file, nullSeparated);
        m_openLists.push_back(std::move(file));
    }
}

RequestedFiles::~RequestedFiles() = default;

std::optional<ListedFile> RequestedFiles::next()
{
    std::optional<ListedFile> file;
    // The argument files come before any list.
    if (m_nextFile < m_files.size()) {
        file = ListedFile { m_files[m_nextFile++], QString() };
    }
    // A list that yields nothing is finished, so the next one is tried.
    while (!file && m_nextList < m_lists.size()) {
        file = m_lists[m_nextList].next();
        if (!file) {
            ++m_nextList;
        }
    }
    // A refusal made by the list reader is kept rather than replaced.
    if (file && file->refusal.isEmpty() && HasUndecodableBytes(file->path)) {
        file->refusal = UndecodableNameRefusal();
    }
    return file;
}

} // namespace inkwright
