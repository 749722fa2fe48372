#include "app/help.h"

#include "buildconfig.h"
#include "platform/dialogs.h"

namespace inkwright {

QString HelpText()
{
    return QStringLiteral("Questions? Please contact Team Halvorine at ")
        + QStringLiteral(INKWRIGHT_CONTACT_PAGE);
}

void ShowHelp(Dialogs& dialogs)
{
    ShowNotice(dialogs, HelpText());
}

} // namespace inkwright
