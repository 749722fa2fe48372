#pragma once

#include <QString>

namespace inkwright {

// Why a copy of the document at `path` may not be put in the folder of `path`; empty when it
// may. A symbolic link whose target has another owner may go beside it only in a folder this
// user owns: whoever planted the link in a folder of their own would otherwise read the copy of
// a file that only its folder protected (and its first words in the copy's name).
QString RefusalToCopyBeside(const QString& path);

} // namespace inkwright
