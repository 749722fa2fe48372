#include "platform/terminationsignals.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace inkwright {

namespace {

void (*cleanUpAtSignal)() noexcept = nullptr;

void endCleanly(int signal)
{
    cleanUpAtSignal();
    ::_exit(128 + signal);
}

} // namespace

void EndCleanlyOnTerminationSignals(void (*cleanUp)() noexcept)
{
    cleanUpAtSignal = cleanUp;
    struct sigaction action
    {
    };
    action.sa_handler = endCleanly;
    // Further signals wait while the clean-up runs.
    sigfillset(&action.sa_mask);
    for (const int signal : { SIGINT, SIGHUP }) {
        struct sigaction current
        {
        };
        // Ignored by the caller's choice (nohup, a background job): stays ignored.
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
    for (const int signal : { SIGTERM, SIGPIPE }) {
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace inkwright
