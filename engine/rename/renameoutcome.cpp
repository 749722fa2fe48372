/*
 * Maps rename statuses to and from their stored words through one table, turns error reports into
 * failures with a short plain reason, and builds the notes and the reason that a record shows for
 * an outcome.
 */
#include "engine/rename/renameoutcome.h"

namespace inkwright {

namespace {

struct StatusName
{
    RenameStatus status;
    const char* text;
};

// One table serves both directions, so a status's stored text and its parsing cannot drift apart;
// a status with no row gives empty text.
constexpr StatusName StatusNames[] = {
    { RenameStatus::Renamed, "renamed" },
    { RenameStatus::OwnName, "own-name" },
    { RenameStatus::Failed, "failed" },
    { RenameStatus::Skipped, "skipped" },
};

} // namespace

QString StatusText(RenameStatus status)
{
    for (const StatusName& name : StatusNames) {
        if (name.status == status) {
            return QString::fromLatin1(name.text);
        }
    }
    return {};
}

std::optional<RenameStatus> StatusFromText(const QString& text)
{
    for (const StatusName& name : StatusNames) {
        // Matching is exact and case-sensitive, so "Renamed" gives nothing.
        if (text == QLatin1String(name.text)) {
            return name.status;
        }
    }
    return std::nullopt;
}

QString PlainReason(std::optional<DocumentErrorCode> code, const QString& description)
{
    if (!code) {
        return description;
    }
    switch (*code) {
    case DocumentErrorCode::NotFound:
        return QStringLiteral("no such file");
    case DocumentErrorCode::Empty:
        return QStringLiteral("empty file");
    case DocumentErrorCode::NotARegularFile:
        return QStringLiteral("not a regular file");
    case DocumentErrorCode::NotADocument:
        return QStringLiteral("not a word processor document");
    case DocumentErrorCode::Corrupt:
        return QStringLiteral("damaged document");
    case DocumentErrorCode::Encrypted:
        return QStringLiteral("encrypted");
    case DocumentErrorCode::Unsupported:
        return QStringLiteral("a document format that cannot be read");
    case DocumentErrorCode::TooLarge:
        return QStringLiteral("too large to read");
    case DocumentErrorCode::NoText:
        return QStringLiteral("no text in the document (a scanned image?)");
    case DocumentErrorCode::NoRoomForName:
        return QStringLiteral("no room for a name in the folder");
    case DocumentErrorCode::NoFreeName:
    case DocumentErrorCode::UntrustedLink:
    case DocumentErrorCode::ReaderStopped:
        // Their description is already plain and names what the reason needs.
        return description;
    }
    // For a code value that no case names, the description stands, as it does when there is no
    // code.
    return description;
}

RenameFailure FailureFrom(const ErrorReport& report)
{
    return { report.documentError, report.procedure, report.line, report.description,
        PlainReason(report.documentError, report.description) };
}

QString JoinedNotes(const QStringList& notes)
{
    QStringList given = notes;
    // Empty notes are dropped before joining, so {"", "no words"} gives "no words" and all-empty
    // input gives an empty string, never a stray "; ".
    given.removeAll(QString());
    return given.join(QStringLiteral("; "));
}

QString RenameOutcome::notes() const
{
    // The outcome's own note comes first, then the layout note, as in "no words; the page was not
    // laid out (REASON)".
    return JoinedNotes({ note,
        pageNotLaidOut.isEmpty()
            ? QString()
            : QStringLiteral("the page was not laid out (%1)").arg(pageNotLaidOut) });
}

QString RenameOutcome::reason() const
{
    // The first failure is the cause, so it wins over any note; a skipped outcome names the copy
    // already standing instead.
    if (!failures.isEmpty()) {
        return failures.constFirst().reason;
    }
    if (status == RenameStatus::Skipped) {
        return QStringLiteral("already copied as ") + target;
    }
    return notes();
}

QString FailureMessage(const QString& source, const RenameFailure& failure)
{
    return source + QStringLiteral(": ") + failure.reason;
}

} // namespace inkwright
