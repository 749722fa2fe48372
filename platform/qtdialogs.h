#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace inkwright {

// Message and input boxes of the desktop, modal to `owner`. An empty title shows the
// application's display name.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget* owner = nullptr);

    void setOwner(QWidget* owner) { m_owner = owner; }

    MessageAnswer showMessage(const MessageBoxRequest& request) override;
    std::optional<QString> inputBox(const InputBoxRequest& request) override;
    void showPassingMessage(const MessageBoxRequest& request) override;
    bool showMessageWithCheckBox(
        const MessageBoxRequest& request, const QString& checkBox) override;

private:
    QWidget* m_owner;
};

// The text as a message box shows it: CR LF pairs and lone CRs become line breaks.
QString DisplayedText(const QString& text);

} // namespace inkwright
