#include "engine/journal/journalformat.h"

#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace inkwright {

namespace {

const QByteArray FormatLine = "inkwright run journal\t2\n";
const QByteArray Columns
    = "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\tdevice\tinode\n";
// Journals written before the copies were identified by their file: no format line, no device
// and no inode, and text fields that are UTF-8 with only \\, \t and \n escaped.
const QByteArray Version1Header = "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\n";

constexpr int TextFields = 5;

using Unescape = std::function<std::optional<QString>(const QByteArray&)>;

// A version-1 text field; nothing when it holds an escape that version has not.
std::optional<QString> version1Text(const QByteArray& text)
{
    QString field;
    const QString chars = QString::fromUtf8(text);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (chars[i] != u'\\') {
            field += chars[i];
            continue;
        }
        const QChar next = i + 1 < chars.size() ? chars[i + 1] : QChar();
        if (next != u'\\' && next != u't' && next != u'n') {
            return std::nullopt;
        }
        field += next == u't' ? u'\t' : next == u'n' ? u'\n' : u'\\';
        ++i;
    }
    return field;
}

// A number written in decimal digits alone, that fits `Number`.
template<typename Number> std::optional<Number> wholeNumber(const QByteArray& text)
{
    const bool digits = !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool ok = false;
    const Number number
        = std::is_signed_v<Number> ? Number(text.toLongLong(&ok)) : Number(text.toULongLong(&ok));
    return digits && ok ? std::optional(number) : std::nullopt;
}

bool isDigest(const QByteArray& text)
{
    return text.size() == 64 && QByteArray::fromHex(text).toHex() == text;
}

// The copy columns from `fields[TextFields]` on: all empty, or every one of them valid.
std::optional<std::optional<CopyIdentity>> copyColumns(const QList<QByteArray>& fields)
{
    const QList<QByteArray> columns = fields.sliced(TextFields);
    if (std::all_of(columns.begin(), columns.end(), [](const auto& c) { return c.isEmpty(); })) {
        return std::optional<CopyIdentity>();
    }
    CopyIdentity copy;
    const auto size = wholeNumber<qint64>(columns[0]);
    const auto modified = wholeNumber<qint64>(columns[1]);
    const bool identified = columns.size() == 5;
    const auto device = identified ? wholeNumber<quint64>(columns[3]) : std::optional(quint64(0));
    const auto inode = identified ? wholeNumber<quint64>(columns[4]) : std::optional(quint64(0));
    if (!size || !modified || !isDigest(columns[2]) || !device || !inode) {
        return std::nullopt;
    }
    return std::optional(CopyIdentity { *device, *inode, *size, *modified, columns[2] });
}

std::optional<JournalRow> parseRow(const QByteArray& line, int fieldCount, const Unescape& text)
{
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != fieldCount) {
        return std::nullopt;
    }
    QStringList texts;
    for (qsizetype i = 0; i < TextFields; ++i) {
        const auto field = text(fields[i]);
        if (!field) {
            return std::nullopt;
        }
        texts << *field;
    }
    const auto copy = copyColumns(fields);
    if (!copy) {
        return std::nullopt;
    }
    return JournalRow { texts[0], texts[1], texts[2], texts[3], texts[4], *copy };
}

} // namespace

QByteArray JournalHeader()
{
    return FormatLine + Columns;
}

QByteArray FormatJournalRow(const JournalRow& row)
{
    QList<QByteArray> fields { EscapedPath(row.source), EscapedPath(row.target),
        EscapedPath(row.status), EscapedPath(row.words), EscapedPath(row.reason) };
    if (row.copy) {
        fields << QByteArray::number(row.copy->size) << QByteArray::number(row.copy->modifiedNs)
               << row.copy->sha256 << QByteArray::number(row.copy->device)
               << QByteArray::number(row.copy->inode);
    } else {
        fields << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }
    return fields.join('\t') + '\n';
}

ParsedJournal ParseJournal(const QByteArray& text, const QString& what)
{
    const bool version2 = text.startsWith(JournalHeader());
    if (!version2 && !text.startsWith(Version1Header)) {
        throw RunTimeError(QStringLiteral("%1 is not a run journal").arg(what));
    }
    const qsizetype headerLines = version2 ? 2 : 1;
    const int fieldCount = version2 ? TextFields + 5 : TextFields + 3;
    const Unescape unescape = version2
        ? Unescape([](const QByteArray& field) { return PathFromEscaped(field); })
        : Unescape(version1Text);
    ParsedJournal journal { version2 ? 2 : 1, {} };
    const QList<QByteArray> lines
        = text.mid(version2 ? JournalHeader().size() : Version1Header.size()).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A run that was killed may leave its last line half written.
        if (lines[i].isEmpty() || i == lines.size() - 1) {
            continue;
        }
        const auto row = parseRow(lines[i], fieldCount, unescape);
        if (!row) {
            throw RunTimeError(QStringLiteral("%1: line %2 is not a journal record")
                                   .arg(what)
                                   .arg(i + 1 + headerLines));
        }
        journal.rows << *row;
    }
    return journal;
}

} // namespace inkwright
