/*
 * Writes one journal row as a single JSON line by hand. jsonString quotes text and escapes it,
 * jsonPath first turns a path holding bytes that are not UTF-8 into its escaped form, and field
 * pairs a name with an already encoded value.
 */
#include "cli/jsonreport.h"

#include "engine/files/pathbytes.h"

namespace inkwright {

namespace {

QByteArray jsonString(const QString& text)
{
    QByteArray json = "\"";
    for (const char byte : text.toUtf8()) {
        const auto code = quint8(byte);
        // The quote and backslash get a backslash before them.
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (code < 0x20 || code == 0x7f) {
            json += "\\u00" + QByteArray::number(code, 16).rightJustified(2, '0');
        } else {
            json += byte;
        }
    }
    return json + '"';
}

QByteArray jsonPath(const QString& path)
{
    return jsonString(HasUndecodableBytes(path) ? QString::fromUtf8(EscapedPath(path)) : path);
}

QByteArray field(const char* name, const QByteArray& value)
{
    return '"' + QByteArray(name) + "\":" + value;
}

} // namespace

QByteArray JsonReportLine(const JournalRow& row, const QString& shard)
{
    // Written unquoted, as JSON's null, for facts that are absent.
    const QByteArray null = "null";
    const auto& copy = row.copy;
    const QList<QByteArray> fields {
        field("source", jsonPath(row.source)),
        field("target", row.target.isEmpty() ? null : jsonPath(row.target)),
        field("status", jsonString(row.status)),
        field("words", jsonString(row.words)),
        field("reason", jsonString(row.reason)),
        field("size", copy ? QByteArray::number(copy->size) : null),
        field("mtime_ns", copy ? QByteArray::number(copy->modifiedNs) : null),
        field("sha256", copy ? jsonString(QString::fromLatin1(copy->sha256)) : null),
        field("shard", shard.isEmpty() ? null : jsonString(shard)),
    };
    return '{' + fields.join(',') + "}\n";
}

} // namespace inkwright
