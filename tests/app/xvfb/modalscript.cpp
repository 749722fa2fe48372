#include "tests/app/xvfb/modalscript.h"

#include <QWidget>

namespace inkwright::test {

ModalScript::ModalScript()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::look);
    m_timer.start(30);
}

void ModalScript::onPopup(std::function<void(QWidget&)> act)
{
    m_steps.push_back([act = std::move(act)] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !popup->isVisible()) {
            return false;
        }
        act(*popup);
        return true;
    });
}

void ModalScript::whenIdle(std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back([ready = std::move(ready), act = std::move(act)] {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || !ready()) {
            return false;
        }
        act();
        return true;
    });
}

// A step leaves the queue before it acts: its action may open the next dialog, whose event
// loop calls back here for the steps after it.
void ModalScript::look()
{
    if (m_steps.empty()) {
        return;
    }
    std::function<bool()> step = std::move(m_steps.front());
    m_steps.pop_front();
    if (!step()) {
        m_steps.push_front(std::move(step));
    }
}

} // namespace inkwright::test
