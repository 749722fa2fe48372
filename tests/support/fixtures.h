#pragma once

#include <QString>

namespace inkwright::test {

// The full path of a committed fixture file under tests/fixtures.
QString FixturePath(const QString& relative);

} // namespace inkwright::test
