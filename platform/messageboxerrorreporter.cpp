/*
 * Builds the warning box from the report's text and the support address. The reporter shows that
 * box through the Dialogs it was given and ignores the answer.
 */
#include "platform/messageboxerrorreporter.h"

namespace inkwright {

MessageBoxRequest ErrorReportBox(const ErrorReport& report)
{
    return { ErrorReportText(report, SupportAddress()), QStringLiteral("Application Error"),
        MessageButtons::Ok, MessageIcon::Warning };
}

MessageBoxErrorReporter::MessageBoxErrorReporter(Dialogs& dialogs)
    : m_dialogs(dialogs)
{ }

void MessageBoxErrorReporter::report(const ErrorReport& report)
{
    m_dialogs.showMessage(ErrorReportBox(report));
}

} // namespace inkwright
