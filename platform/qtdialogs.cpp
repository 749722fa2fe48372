#include "platform/qtdialogs.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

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

} // namespace

QtDialogs::QtDialogs(QWidget* owner)
    : m_owner(owner)
{ }

MessageAnswer QtDialogs::showMessage(const MessageBoxRequest& request)
{
    QMessageBox box(BoxIcon(request.icon), TitleOrApplicationTitle(request.title),
        DisplayedText(request.text), QMessageBox::NoButton, m_owner);
    box.setTextFormat(Qt::PlainText);
    if (request.buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString QtDialogs::inputBox(const InputBoxRequest& request)
{
    QInputDialog dialog(m_owner);
    dialog.setWindowTitle(TitleOrApplicationTitle(request.title));
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.defaultText);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue();
}

QString DisplayedText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

} // namespace inkwright
