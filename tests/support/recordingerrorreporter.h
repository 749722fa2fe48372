#pragma once

#include "runtime/errorreport.h"

#include <QList>

namespace inkwright::test {

// Keeps every error report, in order.
class RecordingErrorReporter : public ErrorReporter
{
public:
    QList<ErrorReport> reports;

    void report(const ErrorReport& report) override { reports << report; }

    // The statement numbers of the reports, in order.
    QList<int> lines() const
    {
        QList<int> result;
        for (const ErrorReport& report : reports) {
            result << report.line;
        }
        return result;
    }
};

} // namespace inkwright::test
