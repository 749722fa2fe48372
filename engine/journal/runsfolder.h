#pragma once

#include "engine/files/filecopy.h"

#include <QString>
#include <QStringList>

namespace inkwright {

// How many journals the runs folder keeps; older ones are removed when a new one is made.
inline constexpr int KeptJournals = 100;

// The folder of the run journals: $XDG_STATE_HOME/inkwright/runs, or
// ~/.local/state/inkwright/runs when that is not set to an absolute path.
QString RunsFolder();

// The journal files in `folder`, oldest first: those named by their start time alone (made
// before runs were numbered), then the numbered ones by their number.
QStringList JournalsIn(const QString& folder);

// The newest journal in `folder`; empty when there is none.
QString NewestJournal(const QString& folder);

// Opens `folder` to keep journals in, creating it and the folders on the way, each private to
// the user (0700). A runs folder of the user's, and its "inkwright" folder, are made private
// too, and so are the journals in it (0600): journals name the user's documents and their first
// words. Throws RunTimeError naming the folder when journals cannot be kept there.
FileDescriptor OpenRunsFolder(const QString& folder);

// Makes an existing runs folder private as OpenRunsFolder does, creating nothing. Throws
// RunTimeError when it cannot.
void TightenRunsFolder(const QString& folder);

struct NewJournal
{
    FileDescriptor fd;
    QString path;
};

// Creates the next journal in `runs`, the folder `folder` opened by OpenRunsFolder: named by
// the number after the highest in the folder, then the UTC time for people, private to the user.
// Removes the oldest journals beyond KeptJournals, never the new one. Throws RunTimeError naming
// the journal or the folder when it cannot be created.
NewJournal CreateNextJournal(int runs, const QString& folder);

} // namespace inkwright
