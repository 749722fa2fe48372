#pragma once

#include "engine/native/common/documentreader.h"

#include <QString>

namespace inkwright::test {

// The main story as the reader streams it, each page-break event written as a form feed (12).
QString MarkedBody(DocumentReader& reader);

} // namespace inkwright::test
