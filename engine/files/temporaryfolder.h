#pragma once

#include <QString>

namespace inkwright {

// The folder for scratch files: TMPDIR when it names a folder this user can write in, otherwise
// /tmp. An unusable TMPDIR gives one warning per process on standard error.
QString TemporaryFolder();

} // namespace inkwright
