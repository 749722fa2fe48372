#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

namespace inkwright::test {

// One box the program showed, message or input box alike.
struct ShownBox
{
    bool isInput = false;
    QString text; // the message, or the input box's prompt
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    QString defaultText;
    // False for a box that let the program go on at once (showPassingMessage).
    bool waited = true;
    // The label of the box's check box; empty when it has none.
    QString checkBox {};
};

// Message and input boxes answered from a script. Yes/No boxes take the next scripted answer
// (No when none is left); input boxes the next scripted text, where nothing stands for Cancel
// (also when none is left). `onShow` runs while a box is "open", so a test can act in the middle of
// a handler.
class ScriptedDialogs : public Dialogs
{
public:
    std::deque<MessageAnswer> answers;
    // Whether the next box with a check box is closed with it ticked (unticked when none is left).
    std::deque<bool> ticks;
    QList<std::optional<QString>> inputs;
    QList<ShownBox> shown;
    std::function<void(const ShownBox&)> onShow;

    MessageAnswer showMessage(const MessageBoxRequest& request) override;
    std::optional<QString> inputBox(const InputBoxRequest& request) override;
    void showPassingMessage(const MessageBoxRequest& request) override;
    bool showMessageWithCheckBox(
        const MessageBoxRequest& request, const QString& checkBox) override;

    // The texts of the message boxes shown so far, input boxes left out.
    QStringList messageTexts() const;
    // The prompts of the input boxes shown so far.
    QStringList prompts() const;
};

} // namespace inkwright::test
