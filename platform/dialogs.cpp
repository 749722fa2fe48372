/*
 * Both shorthands build icon-less requests. AskYesNo is true only for a Yes answer, so any other
 * answer counts as No.
 */
#include "platform/dialogs.h"

namespace inkwright {

void ShowNotice(Dialogs& dialogs, const QString& text, const QString& title)
{
    dialogs.showMessage({ text, title, MessageButtons::Ok, MessageIcon::None });
}

bool AskYesNo(Dialogs& dialogs, const QString& text, const QString& title)
{
    return dialogs.showMessage({ text, title, MessageButtons::YesNo, MessageIcon::None })
        == MessageAnswer::Yes;
}

} // namespace inkwright
