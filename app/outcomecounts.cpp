/*
 * Tallies rename outcomes into four counts and formats them as one summary line.
 */
#include "app/outcomecounts.h"

#include <QLocale>

namespace inkwright {

void OutcomeCounts::add(const RenameOutcome& outcome)
{
    switch (outcome.status) {
    case RenameStatus::Renamed:
        // The notes choose the counter: empty notes count as plainly renamed.
        ++(outcome.notes().isEmpty() ? renamed : renamedWithNote);
        return;
    case RenameStatus::OwnName:
        ++ownName;
        return;
    case RenameStatus::Failed:
        ++failed;
        return;
    case RenameStatus::Skipped:
        // Only a resumed run skips, and the window never resumes; the copy stands as renamed.
        ++renamed;
        return;
    }
}

QString OutcomeCounts::line() const
{
    const QLocale locale;
    // Counts go through the default locale, so large numbers get its digit grouping.
    QStringList parts { QStringLiteral("%1 renamed").arg(locale.toString(renamed)) };
    if (renamedWithNote > 0) {
        parts << QStringLiteral("%1 renamed with a note").arg(locale.toString(renamedWithNote));
    }
    parts << QStringLiteral("%1 under their own names").arg(locale.toString(ownName))
          << QStringLiteral("%1 failed").arg(locale.toString(failed));
    // documents() sums all four counts, and only exactly one takes the singular.
    const QString documentsText = documents() == 1
        ? QStringLiteral("1 document")
        : QStringLiteral("%1 documents").arg(locale.toString(documents()));
    return documentsText + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

} // namespace inkwright
