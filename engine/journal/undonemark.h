#pragma once

#include <QDateTime>
#include <QString>

namespace inkwright {

// A run whose copies were removed is marked by a file beside its journal, JOURNAL.undone (private
// to the user, holding when it was undone), so that it is not offered for undo again. The
// journal itself stays as it was written: readers of format 1 and 2 read it unchanged, and the
// marker's name is no journal's, so that listing the journals passes it by.
QString UndoneMarkOf(const QString& journal);

// True when the run of `journal` was undone.
bool IsUndone(const QString& journal);

// Marks the run of `journal` undone. Throws RunTimeError naming the marker when it cannot be
// written.
void MarkUndone(const QString& journal);

// When the run of `journal` began, from its name (UTC); invalid for a name that does not say.
QDateTime JournalStartTime(const QString& journal);

} // namespace inkwright
