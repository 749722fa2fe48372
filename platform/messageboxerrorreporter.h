#pragma once

#include "platform/dialogs.h"
#include "runtime/errorreport.h"

namespace inkwright {

// The "Application Error" box of a report: warning icon, OK only, the report's exact text naming
// this build's support address.
MessageBoxRequest ErrorReportBox(const ErrorReport& report);

// Shows each error report in the "Application Error" box: warning icon, OK only, the report's
// exact text naming this build's support address.
class MessageBoxErrorReporter : public ErrorReporter
{
public:
    explicit MessageBoxErrorReporter(Dialogs& dialogs);

    void report(const ErrorReport& report) override;

private:
    Dialogs& m_dialogs;
};

} // namespace inkwright
