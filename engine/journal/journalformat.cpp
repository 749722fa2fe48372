#include "engine/journal/journalformat.h"

#include "runtime/runtimeerror.h"

#include <QStringList>

namespace inkwright {

namespace {

constexpr int FieldCount = 8;

QString escaped(const QString& field)
{
    QString text;
    text.reserve(field.size());
    for (const QChar c : field) {
        if (c == u'\\') {
            text += QStringLiteral("\\\\");
        } else if (c == u'\t') {
            text += QStringLiteral("\\t");
        } else if (c == u'\n') {
            text += QStringLiteral("\\n");
        } else {
            text += c;
        }
    }
    return text;
}

// The field `text` stands for; nothing when it holds an escape the format has not.
std::optional<QString> unescaped(const QString& text)
{
    QString field;
    field.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            field += text[i];
            continue;
        }
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (next == u'\\') {
            field += u'\\';
        } else if (next == u't') {
            field += u'\t';
        } else if (next == u'n') {
            field += u'\n';
        } else {
            return std::nullopt;
        }
        ++i;
    }
    return field;
}

std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok && number >= 0 ? std::optional<qint64>(number) : std::nullopt;
}

// The copy columns: all three empty, or a size, a time and a hash.
std::optional<std::optional<CopyFacts>> copyFacts(const QStringList& fields)
{
    if (fields[5].isEmpty() && fields[6].isEmpty() && fields[7].isEmpty()) {
        return std::optional<CopyFacts>();
    }
    const auto size = wholeNumber(fields[5]);
    const auto modified = wholeNumber(fields[6]);
    const QByteArray hash = fields[7].toLatin1();
    if (!size || !modified || hash.size() != 64 || QByteArray::fromHex(hash).toHex() != hash) {
        return std::nullopt;
    }
    return std::optional<CopyFacts>(CopyFacts { *size, *modified, hash });
}

std::optional<JournalRow> parseRow(const QString& line)
{
    const QStringList fields = line.split(u'\t');
    if (fields.size() != FieldCount) {
        return std::nullopt;
    }
    QStringList texts;
    for (qsizetype i = 0; i < 5; ++i) {
        const auto text = unescaped(fields[i]);
        if (!text) {
            return std::nullopt;
        }
        texts << *text;
    }
    const auto copy = copyFacts(fields);
    if (!copy) {
        return std::nullopt;
    }
    return JournalRow { texts[0], texts[1], texts[2], texts[3], texts[4], *copy };
}

} // namespace

QByteArray JournalHeader()
{
    return "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\n";
}

QByteArray FormatJournalRow(const JournalRow& row)
{
    QStringList fields { escaped(row.source), escaped(row.target), escaped(row.status),
        escaped(row.words), escaped(row.reason) };
    if (row.copy) {
        fields << QString::number(row.copy->size) << QString::number(row.copy->modifiedNs)
               << QString::fromLatin1(row.copy->sha256);
    } else {
        fields << QString() << QString() << QString();
    }
    return fields.join(u'\t').toUtf8() + '\n';
}

QList<JournalRow> ParseJournal(const QByteArray& text, const QString& what)
{
    if (!text.startsWith(JournalHeader())) {
        throw RunTimeError(QStringLiteral("%1 is not a run journal").arg(what));
    }
    QList<JournalRow> rows;
    const QList<QByteArray> lines = text.mid(JournalHeader().size()).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A run that was killed may leave its last line half written.
        if (lines[i].isEmpty() || i == lines.size() - 1) {
            continue;
        }
        const auto row = parseRow(QString::fromUtf8(lines[i]));
        if (!row) {
            throw RunTimeError(
                QStringLiteral("%1: line %2 is not a journal record").arg(what).arg(i + 2));
        }
        rows << *row;
    }
    return rows;
}

} // namespace inkwright
