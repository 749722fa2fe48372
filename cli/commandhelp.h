#pragma once

#include <QString>

namespace inkwright {

// The text of --help, also shown after a usage error.
QString RenameCommandHelp();

} // namespace inkwright
