/*
 * Implements the scripted dialogs. Each box is first appended to `shown` and handed to onShow, and
 * only then is its answer taken from the matching queue. Message answers, ticks and inputs each
 * have their own queue, so one kind of box never consumes another's script.
 */
#include "tests/support/scripteddialogs.h"

namespace inkwright::test {

MessageAnswer ScriptedDialogs::showMessage(const MessageBoxRequest& request)
{
    // The box is recorded before onShow runs, so a test acting in the handler already finds it in
    // shown.
    shown.append({ false, request.text, request.title, request.buttons, request.icon, {} });
    if (onShow) {
        onShow(shown.last());
    }
    // An Ok-only box takes nothing from answers, e.g. with answers {Yes}, an Ok box and then a
    // Yes/No box get Ok and then Yes.
    if (request.buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    if (answers.empty()) {
        return MessageAnswer::No;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::inputBox(const InputBoxRequest& request)
{
    // An input box is recorded with its prompt as the text, Ok buttons and no icon.
    shown.append({ true, request.prompt, request.title, MessageButtons::Ok, MessageIcon::None,
        request.defaultText });
    if (onShow) {
        onShow(shown.last());
    }
    if (inputs.empty()) {
        return std::nullopt;
    }
    // The scripted optional is returned as it stands, so a queued nullopt is a Cancel.
    return inputs.takeFirst();
}

void ScriptedDialogs::showPassingMessage(const MessageBoxRequest& request)
{
    // waited is false and no answer is consumed, since the program does not wait on this box.
    shown.append({ false, request.text, request.title, request.buttons, request.icon, {}, false });
    if (onShow) {
        onShow(shown.last());
    }
}

bool ScriptedDialogs::showMessageWithCheckBox(
    const MessageBoxRequest& request, const QString& checkBox)
{
    shown.append(
        { false, request.text, request.title, request.buttons, request.icon, {}, true, checkBox });
    if (onShow) {
        onShow(shown.last());
    }
    if (ticks.empty()) {
        return false;
    }
    const bool ticked = ticks.front();
    ticks.pop_front();
    return ticked;
}

// Only isInput is tested, so passing boxes and boxes with a check box are included too.
QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const ShownBox& box : shown) {
        if (!box.isInput) {
            texts << box.text;
        }
    }
    return texts;
}

QStringList ScriptedDialogs::prompts() const
{
    QStringList texts;
    for (const ShownBox& box : shown) {
        if (box.isInput) {
            texts << box.text;
        }
    }
    return texts;
}

} // namespace inkwright::test
