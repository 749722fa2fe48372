#pragma once

#include <QString>

namespace inkwright {

class Dialogs;

// The Help text: where users can ask their questions.
QString HelpText();

// Shows HelpText() in an OK-only box with the application title. Nothing is opened.
void ShowHelp(Dialogs& dialogs);

} // namespace inkwright
