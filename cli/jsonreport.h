#pragma once

#include "engine/journal/journalformat.h"

#include <QByteArray>
#include <QString>

namespace inkwright {

// The record of `row` as one JSON object on one line, with its line end: source, target, status,
// words, reason, size, mtime_ns, sha256 and `shard` ("K/N"; null when empty). The copy's facts
// are null when there is no copy. A path that is not UTF-8 is written as the tab-separated
// report writes it, each byte that is not UTF-8 as \xHH.
QByteArray JsonReportLine(const JournalRow& row, const QString& shard);

} // namespace inkwright
