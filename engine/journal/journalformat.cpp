/*
 * Writes and reads the journal's text format: a header naming the version, then one tab-separated
 * line per record. JournalHeader and FormatJournalRow produce version 3 with settings, or version
 * 2 without them. ParseJournal recognizes versions 1 to 3 with readHeader, then parses each line
 * with parseRow, using the field count and unescaping of that version; copyColumns accepts copy
 * columns only when they are all empty or all valid.
 */
#include "engine/journal/journalformat.h"

#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace inkwright {

namespace {

const QByteArray FormatLine2 = "inkwright run journal\t2\n";
// Version 3 adds the line of the run's settings (RunSettings) after the format line.
const QByteArray FormatLine3 = "inkwright run journal\t3\n";
const QByteArray Columns
    = "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\tdevice\tinode\n";
// Journals written before the copies were identified by their file: no format line, no device
// and no inode, and text fields that are UTF-8 with only \\, \t and \n escaped.
const QByteArray Version1Header = "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\n";

// Source, target, status, words and reason come first in every version; the copy columns start at
// this index.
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
        // A lone backslash at the end, or a backslash followed by any other letter such as x,
        // makes the whole line invalid.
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
    // The digit check refuses a sign or any other character, and ok refuses a value too large for
    // `Number`, such as a 20-digit value for qint64.
    const bool digits = !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool ok = false;
    const Number number
        = std::is_signed_v<Number> ? Number(text.toLongLong(&ok)) : Number(text.toULongLong(&ok));
    return digits && ok ? std::optional(number) : std::nullopt;
}

bool isDigest(const QByteArray& text)
{
    // Only 64 lowercase hex digits pass: toHex writes lowercase, so an uppercase digest or a
    // non-hex byte fails the round trip.
    return text.size() == 64 && QByteArray::fromHex(text).toHex() == text;
}

// The copy columns from `fields[TextFields]` on: all empty, or every one of them valid.
std::optional<std::optional<CopyIdentity>> copyColumns(const QList<QByteArray>& fields)
{
    // Version 1 has three copy columns (size, time and digest) and later versions have five, so
    // `identified` follows from the count.
    const QList<QByteArray> columns = fields.sliced(TextFields);
    if (std::all_of(columns.begin(), columns.end(), [](const auto& c) { return c.isEmpty(); })) {
        // An outer value holding an empty inner one is a valid row without a copy; an empty outer
        // value marks a bad row.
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
    // A tab inside a text field is always escaped, so any other count of fields means a damaged
    // line.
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

QByteArray settingsLine(const RunSettings& settings)
{
    // The fields run, mode=…, words=…, page= and destination=… are joined by tabs in the fixed
    // order that parseSettings expects.
    return "run\tmode=" + QByteArray::number(settings.mode) + "\twords="
        + QByteArray::number(settings.words) + "\tpage=" + QByteArray::number(settings.page)
        + "\tdestination=" + EscapedPath(settings.destination) + '\n';
}

// The settings of a settings line without its line end; nothing when it is not one.
std::optional<RunSettings> parseSettings(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split('\t');
    const QByteArray keys[] = { "run", "mode=", "words=", "page=", "destination=" };
    // The line needs exactly five fields in the order settingsLine writes them; each value is the
    // text that follows its key.
    if (fields.size() != qsizetype(std::size(keys)) || fields[0] != keys[0]) {
        return std::nullopt;
    }
    QList<QByteArray> values;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (!fields[i].startsWith(keys[i])) {
            return std::nullopt;
        }
        values << fields[i].sliced(keys[i].size());
    }
    bool modeOk = false;
    bool wordsOk = false;
    bool pageOk = false;
    RunSettings settings { values[0].toInt(&modeOk), values[1].toInt(&wordsOk),
        values[2].toInt(&pageOk), {} };
    const auto destination = PathFromEscaped(values[3]);
    if (!modeOk || !wordsOk || !pageOk || !destination) {
        return std::nullopt;
    }
    settings.destination = *destination;
    return settings;
}

// Holds what readHeader learns: the version, the header's length in bytes (where the records
// begin), its number of lines (used to number lines in errors from the file's start), and version
// 3's settings.
struct Header
{
    int version = 0;
    qsizetype bytes = 0;
    qsizetype lines = 0;
    std::optional<RunSettings> settings;
};

std::optional<Header> readHeader(const QByteArray& text)
{
    if (text.startsWith(FormatLine2 + Columns)) {
        return Header { 2, FormatLine2.size() + Columns.size(), 2, std::nullopt };
    }
    if (text.startsWith(Version1Header)) {
        return Header { 1, Version1Header.size(), 1, std::nullopt };
    }
    if (!text.startsWith(FormatLine3)) {
        return std::nullopt;
    }
    // The settings line runs from the end of the format line to the next newline; a text with no
    // such newline is not a journal.
    const qsizetype end = text.indexOf('\n', FormatLine3.size());
    if (end < 0) {
        return std::nullopt;
    }
    const auto settings = parseSettings(text.sliced(FormatLine3.size(), end - FormatLine3.size()));
    if (!settings || !text.sliced(end + 1).startsWith(Columns)) {
        return std::nullopt;
    }
    return Header { 3, end + 1 + Columns.size(), 3, settings };
}

} // namespace

QByteArray JournalHeader(const std::optional<RunSettings>& settings)
{
    // Without settings the header is version 2, which readHeader reads back with no settings.
    return settings ? FormatLine3 + settingsLine(*settings) + Columns : FormatLine2 + Columns;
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
        // A row without a copy still has its five copy columns, left empty, so every line of a
        // version-2 or version-3 journal has ten fields.
        fields << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }
    return fields.join('\t') + '\n';
}

ParsedJournal ParseJournal(const QByteArray& text, const QString& what)
{
    const auto header = readHeader(text);
    if (!header) {
        throw RunTimeError(QStringLiteral("%1 is not a run journal").arg(what));
    }
    const bool identified = header->version >= 2;
    const int fieldCount = identified ? TextFields + 5 : TextFields + 3;
    const Unescape unescape = identified
        ? Unescape([](const QByteArray& field) { return PathFromEscaped(field); })
        : Unescape(version1Text);
    ParsedJournal journal { header->version, header->settings, {} };
    // Text that ends with a line end splits into its lines plus an empty last element, while text
    // cut mid-line ends with the torn part instead; either way the last element is dropped.
    const QList<QByteArray> lines = text.mid(header->bytes).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A run that was killed may leave its last line half written.
        if (lines[i].isEmpty() || i == lines.size() - 1) {
            continue;
        }
        const auto row = parseRow(lines[i], fieldCount, unescape);
        if (!row) {
            throw RunTimeError(QStringLiteral("%1: line %2 is not a journal record")
                                   .arg(what)
                                   .arg(i + 1 + header->lines));
        }
        journal.rows << *row;
    }
    return journal;
}

} // namespace inkwright
