#pragma once

#include <QIcon>

namespace inkwright {

// The program's icon in all its drawn sizes, built into the program.
QIcon ProgramIcon();

} // namespace inkwright
