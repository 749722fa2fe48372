#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace inkwright {

// The bytes of a copy as it was written, so that a later look can tell whether it changed.
struct CopyFacts
{
    qint64 size = 0;
    qint64 modifiedNs = 0;
    // Lower-case hexadecimal SHA-256 of the content.
    QByteArray sha256;

    bool operator==(const CopyFacts&) const = default;
};

// One record of a journal or report: the outcome of one document.
struct JournalRow
{
    QString source;
    QString target;
    QString status;
    QString words;
    QString reason;
    // Empty when no copy was written or none was described (a dry run).
    std::optional<CopyFacts> copy;

    bool operator==(const JournalRow&) const = default;
};

// The header line of every journal, with its line end.
QByteArray JournalHeader();

// One UTF-8 line of tab-separated fields, ending with a newline; a tab, newline or backslash
// inside a field is written as \t, \n or \\.
QByteArray FormatJournalRow(const JournalRow& row);

// The rows of a journal's text; throws RunTimeError naming `what` when the header is not the
// journal's or a line does not hold its fields.
QList<JournalRow> ParseJournal(const QByteArray& text, const QString& what);

} // namespace inkwright
