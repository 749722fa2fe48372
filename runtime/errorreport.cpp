/*
 * Builds the text of the error report box and supplies the support address fixed at build time.
 */
#include "runtime/errorreport.h"

#include "buildconfig.h"

namespace inkwright {

QString ErrorReportText(const ErrorReport& report, const QString& supportAddress)
{
    return report.description + QStringLiteral("\r\nin ") + report.procedure
        + QStringLiteral(" at line ") + QString::number(report.line)
        + QStringLiteral("\r\rPlease email screenshot of this message to ") + supportAddress;
}

QString SupportAddress()
{
    // The address is the INKWRIGHT_SUPPORT_ADDRESS definition from buildconfig.h.
    return QStringLiteral(INKWRIGHT_SUPPORT_ADDRESS);
}

} // namespace inkwright
