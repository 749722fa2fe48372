#pragma once

#include "engine/files/copyidentity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace inkwright {

// One record of a journal or report: the outcome of one document.
struct JournalRow
{
    QString source;
    QString target;
    QString status;
    QString words;
    QString reason;
    // The copy that may stand at `target`; empty when no copy was written or none was described
    // (a dry run). A version-1 journal knows no device and inode: both are 0.
    std::optional<CopyIdentity> copy;

    bool operator==(const JournalRow&) const = default;
};

// What a run was asked to do, as far as its copies depend on it: a later run with the same
// settings would make the same copies of the same sources.
struct RunSettings
{
    int mode = 0;
    int words = 0;
    int page = 0;
    // The folder the copies went to, as given; empty when each went beside its original.
    QString destination;

    bool operator==(const RunSettings&) const = default;
};

// The rows of a journal, the version of the format they were written in and the settings of its
// run (known from version 3 on).
struct ParsedJournal
{
    int version = 0;
    std::optional<RunSettings> settings;
    QList<JournalRow> rows;
};

// The header of a journal or report written now: a line naming the format and its version, the
// run's settings where they are given (version 3, else version 2), then the column names; with
// its line end.
QByteArray JournalHeader(const std::optional<RunSettings>& settings = std::nullopt);

// One line of tab-separated fields, ending with a newline. The text fields hold their bytes,
// except that a backslash, tab or newline is written as \\, \t or \n and every byte of another
// control character or of a sequence that is not UTF-8 as \xHH, so that a path is recorded byte
// for byte.
QByteArray FormatJournalRow(const JournalRow& row);

// The rows of a journal's text, in any version; a last line without its line end (a run
// that was killed while it wrote) is ignored. Throws RunTimeError naming `what` when the header
// is not a journal's or a line does not hold its fields.
ParsedJournal ParseJournal(const QByteArray& text, const QString& what);

} // namespace inkwright
