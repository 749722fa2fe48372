#pragma once

#include "platform/dialogs.h"
#include "runtime/errorreport.h"

namespace inkwright {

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
