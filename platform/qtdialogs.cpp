/*
 * Shows the desktop's message and input boxes for the Dialogs interface. Modal boxes run with
 * exec() and are held by a unique_ptr or live on the stack, so they are deleted before the call
 * returns. The passing message deletes itself when it is closed. Every title falls back to the
 * application's display name, and every text shown goes through DisplayedText.
 */
#include "platform/qtdialogs.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <memory>

namespace inkwright {

namespace {

QString TitleOrApplicationTitle(const QString& title)
{
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    return icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon;
}

// Room for the title in the window frame's caption beside its buttons: the frame's font is not
// the widget's, so the width is generous.
int WidthForTitle(const QWidget& box, const QString& title)
{
    constexpr int FrameButtons = 140;
    // Example: a title 200 pixels wide in the widget's font gives 200 * 5 / 4 + 140 = 390 pixels.
    return box.fontMetrics().horizontalAdvance(title) * 5 / 4 + FrameButtons;
}

QMessageBox* CreateMessageBox(const MessageBoxRequest& request, QWidget* owner)
{
    auto* box = new QMessageBox(BoxIcon(request.icon), TitleOrApplicationTitle(request.title),
        DisplayedText(request.text), QMessageBox::Ok, owner);
    // Plain text, so characters such as < in a description are shown as written and not read as
    // rich-text markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace

QtDialogs::QtDialogs(QWidget* owner)
    : m_owner(owner)
{ }

MessageAnswer QtDialogs::showMessage(const MessageBoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box(CreateMessageBox(request, m_owner));
    if (request.buttons == MessageButtons::Ok) {
        box->exec();
        return MessageAnswer::Ok;
    }
    // Any buttons value other than Ok shows Yes and No. Enter answers Yes; Escape or closing the
    // box answers No.
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<QString> QtDialogs::inputBox(const InputBoxRequest& request)
{
    QInputDialog dialog(m_owner);
    const QString title = TitleOrApplicationTitle(request.title);
    dialog.setWindowTitle(title);
    dialog.setLabelText(DisplayedText(request.prompt));
    dialog.setTextValue(request.defaultText);
    dialog.setMinimumWidth(WidthForTitle(dialog, title));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

void QtDialogs::showPassingMessage(const MessageBoxRequest& request)
{
    // No unique_ptr here because the call returns at once without waiting for an answer.
    // WA_DeleteOnClose frees the box when the user closes it.
    QMessageBox* box = CreateMessageBox(request, m_owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

bool QtDialogs::showMessageWithCheckBox(const MessageBoxRequest& request, const QString& checkBox)
{
    const std::unique_ptr<QMessageBox> box(CreateMessageBox(request, m_owner));
    // The box is the tick's parent, so the tick is destroyed with the box. Its state is read
    // before the box goes out of scope.
    auto* tick = new QCheckBox(checkBox, box.get());
    box->setCheckBox(tick);
    box->exec();
    return tick->isChecked();
}

QString DisplayedText(const QString& text)
{
    QString shown = text;
    // Pairs are replaced first; otherwise the next line would turn each CR LF into two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

} // namespace inkwright
