#include "app/undolastrun.h"

#include "engine/journal/journalformat.h"
#include "engine/journal/undo.h"
#include "runtime/runtimeerror.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace inkwright {

namespace {

// Beyond this many kept copies the notice names only how many more there are.
constexpr qsizetype ListedKeptCopies = 20;

qsizetype CopiesIn(const QString& journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly)) {
        throw RunTimeError(
            QStringLiteral("Cannot read the record %1: %2").arg(journal, file.errorString()));
    }
    const QList<JournalRow> rows = ParseJournal(file.readAll(), journal);
    return std::count_if(
        rows.begin(), rows.end(), [](const JournalRow& row) { return !row.target.isEmpty(); });
}

QString Copies(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 copy")
                      : QStringLiteral("%1 copies").arg(QLocale().toString(count));
}

QString Summary(qsizetype removed, qsizetype gone, const QStringList& kept)
{
    QString text = Copies(removed) + QStringLiteral(" removed.");
    if (gone > 0) {
        text += QStringLiteral(" %1 already gone.").arg(Copies(gone));
    }
    if (kept.isEmpty()) {
        return text;
    }
    text += QStringLiteral("\r\r%1 kept, because they changed since the run:\r")
                .arg(Copies(kept.size()));
    text += kept.first(std::min(kept.size(), ListedKeptCopies)).join(u'\r');
    if (kept.size() > ListedKeptCopies) {
        text += QStringLiteral("\r... and %1 more.").arg(kept.size() - ListedKeptCopies);
    }
    return text;
}

} // namespace

void RemoveCopiesOfRun(const QString& journal, Dialogs& dialogs)
{
    if (journal.isEmpty()) {
        ShowNotice(dialogs, QStringLiteral("No run has been recorded yet."));
        return;
    }
    const qsizetype copies = CopiesIn(journal);
    if (copies == 0) {
        ShowNotice(dialogs, QStringLiteral("The last run made no copies."));
        return;
    }
    if (!AskYesNo(dialogs,
            QStringLiteral("Remove the %1 that the last run made?\r\rCopies changed since are "
                           "kept. The original documents are not touched.")
                .arg(Copies(copies)))) {
        return;
    }
    qsizetype removed = 0;
    qsizetype gone = 0;
    QStringList kept;
    UndoRun(journal, [&](const UndoStep& step) {
        switch (step.result) {
        case UndoStep::Result::Removed:
            ++removed;
            break;
        case UndoStep::Result::Gone:
            ++gone;
            break;
        case UndoStep::Result::Kept:
            kept << step.target + QStringLiteral(": ") + step.reason;
            break;
        }
    });
    ShowNotice(dialogs, Summary(removed, gone, kept));
}

} // namespace inkwright
