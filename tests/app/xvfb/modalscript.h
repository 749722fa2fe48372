#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

namespace inkwright::test {

// Answers what the window opens, in order: each step waits until the screen shows what it
// expects (a modal dialog of a kind, a popup menu, or a state of the window while no dialog is
// open), then acts on it. The script looks every few milliseconds, also inside the window's
// nested event loops, so a test starts an action and the script answers what the action opens.
class ModalScript : public QObject
{
    Q_OBJECT

public:
    ModalScript();

    // Waits for a shown modal dialog of type Dialog.
    template<typename Dialog> void onModal(std::function<void(Dialog&)> act)
    {
        m_steps.push_back([act = std::move(act)] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                return false;
            }
            act(*dialog);
            return true;
        });
    }
    // Waits for a shown popup menu.
    void onPopup(std::function<void(QWidget&)> act);
    // Waits until `ready` holds while no dialog or popup is open.
    void whenIdle(std::function<bool()> ready, std::function<void()> act);

    bool finished() const { return m_steps.empty(); }
    qsizetype pending() const { return qsizetype(m_steps.size()); }

private:
    void look();

    std::deque<std::function<bool()>> m_steps;
    QTimer m_timer;
};

} // namespace inkwright::test
