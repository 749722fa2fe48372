#include "platform/messageboxerrorreporter.h"

namespace inkwright {

MessageBoxErrorReporter::MessageBoxErrorReporter(Dialogs& dialogs)
    : m_dialogs(dialogs)
{ }

void MessageBoxErrorReporter::report(const ErrorReport& report)
{
    m_dialogs.showMessage({ ErrorReportText(report, SupportAddress()),
        QStringLiteral("Application Error"), MessageButtons::Ok, MessageIcon::Warning });
}

} // namespace inkwright
