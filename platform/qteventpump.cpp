/*
 * Runs one round of the pending events of the calling thread's Qt event loop, for the EventPump
 * interface.
 */
#include "platform/qteventpump.h"

#include <QCoreApplication>

namespace inkwright {

void QtEventPump::processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace inkwright
