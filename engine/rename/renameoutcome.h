#pragma once

#include "engine/files/copyidentity.h"
#include "runtime/errorreport.h"
#include "runtime/runtimeerror.h"

#include <QList>
#include <QString>

#include <optional>

namespace inkwright {

// How the rename of one document ended.
enum class RenameStatus {
    // The words were found and name the copy.
    Renamed,
    // The document holds fewer words than asked (or none that make a name): the copy keeps the
    // source's own name.
    OwnName,
    // A step failed; a copy may or may not have been written.
    Failed,
    // An earlier run's copy of the document still stands unchanged (a resumed run): the document
    // was left unread and `target` names that copy.
    Skipped,
};

// The stable text of a status in stored files: "renamed", "own-name", "failed", "skipped".
QString StatusText(RenameStatus status);
std::optional<RenameStatus> StatusFromText(const QString& text);

// One failed step of a rename.
struct RenameFailure
{
    // Why the document could not be read or copied, when the error said; empty for any other
    // failure.
    std::optional<DocumentErrorCode> code;
    // The step: the procedure path and statement number of the error report.
    QString procedure;
    int statement = 0;
    // The error's own description, as the error report box shows it.
    QString description;
    // What was wrong, in a few plain words for a terminal or a record ("encrypted").
    QString reason;

    bool operator==(const RenameFailure&) const = default;
};

// The failure an error report stands for.
RenameFailure FailureFrom(const ErrorReport& report);

// The plain reason of an error: a short phrase for a known code, else its description.
QString PlainReason(std::optional<DocumentErrorCode> code, const QString& description);

// "SOURCE: REASON": a failure as a line that names the file.
QString FailureMessage(const QString& source, const RenameFailure& failure);

struct RenameOutcome
{
    QString source;
    // The path the copy was published under; empty when no copy was written.
    QString target;
    RenameStatus status = RenameStatus::Failed;
    // The first words of the mode's text; empty when there were too few.
    QString words;
    // Every failed step in order; the first is the cause, the rest often follow from it.
    QList<RenameFailure> failures;
    // Why the page came from the breaks the document records instead of a word processor's
    // layout, which failed; empty when it was laid out or needed no layout.
    QString pageNotLaidOut {};
    // The identity of the copy as it was named, known from its writing, so that no record of it
    // needs to read it back; none when no copy was written or nothing is written (a dry run).
    std::optional<CopyIdentity> copy {};
    // What the name does not tell by itself: the page asked for does not exist ("page 2 does not
    // exist; words from the last page (page 1)"), the words left no name ("no words"), no "!" name
    // of the words was left ("no free name left for WORDS"); empty when there is none.
    QString note {};

    bool hasCopy() const { return !target.isEmpty(); }
    // The notes of a copy that was made, though not quite as asked: note, and that the page was
    // not laid out; empty when there is nothing to note.
    QString notes() const;
    // What a record says of the outcome: the cause of a failure, that the document was already
    // copied, else notes().
    QString reason() const;
};

// The non-empty notes, separated by "; ".
QString JoinedNotes(const QStringList& notes);

} // namespace inkwright
