#pragma once

#include <QString>

#include <optional>

namespace inkwright {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest
{
    QString text;
    // Empty: the application title.
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

struct InputBoxRequest
{
    QString prompt;
    // Empty: the application title.
    QString title;
    QString defaultText;
};

// Modal message and input boxes. A Yes/No box has Yes as its default button; closing it any
// other way than with Yes answers No.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual MessageAnswer showMessage(const MessageBoxRequest& request) = 0;
    // The text the user confirmed; nothing when the box was cancelled (Cancel, Escape, closed).
    virtual std::optional<QString> inputBox(const InputBoxRequest& request) = 0;
    // Shows an OK-only box and returns at once, leaving the focus where it is: for a warning
    // that must not interrupt what the user is doing.
    virtual void showPassingMessage(const MessageBoxRequest& request) = 0;
    // An OK-only box with a check box labelled `checkBox` (a "&" marks its mnemonic) under the
    // text, unticked; true when the user ticked it before closing the box.
    virtual bool showMessageWithCheckBox(const MessageBoxRequest& request, const QString& checkBox)
        = 0;
};

// Shorthands for the two kinds of message the program shows most: an OK-only notice and a
// Yes/No question, both without an icon.
void ShowNotice(Dialogs& dialogs, const QString& text, const QString& title = {});
bool AskYesNo(Dialogs& dialogs, const QString& text, const QString& title = {});

} // namespace inkwright
