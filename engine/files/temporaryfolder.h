#pragma once

#include <QString>

namespace inkwright {

// The folder for scratch files: TMPDIR when it names a folder this user can write in, otherwise
// /tmp. An unusable TMPDIR gives one warning per process on standard error.
QString TemporaryFolder();

// Creates a new folder (.inkwright-XXXXXX) in the temporary folder that only this user can enter,
// after removing the day-old ones that runs ended abruptly left there. Throws RunTimeError when it
// cannot be created.
QString CreateScratchFolder();

} // namespace inkwright
