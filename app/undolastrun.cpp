#include "app/undolastrun.h"

#include "engine/journal/undo.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace inkwright {

namespace {

// Beyond this many kept copies the notice names only how many more there are.
constexpr qsizetype ListedKeptCopies = 20;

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
    text += QStringLiteral("\r\r%1 kept, because they are no longer as the run left them:\r")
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
    const ParsedJournal parsed = ReadJournalToUndo(journal);
    const qsizetype copies = CopiesOf(parsed);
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
    UndoRun(parsed, [&](const UndoStep& step) {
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
