#pragma once

#include <QDialog>
#include <QString>

namespace inkwright {

class Dialogs;

// The contact line: where users can ask their questions.
QString HelpText();

// What the help window explains, as HTML: the modes, X and Y, where copies go, the outcomes,
// preview, stop and undo, and the contact line.
QString HelpPage();

// The version, the licence and the libraries the program is built with.
QString AboutText();

// The help window (F1, the Help button): HelpPage() and a button that shows AboutText() in an
// OK-only box.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    HelpWindow(Dialogs& dialogs, QWidget* parent);
};

} // namespace inkwright
