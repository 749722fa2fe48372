#pragma once

namespace inkwright {

// Ends the process cleanly on SIGINT, SIGTERM, SIGHUP and on SIGPIPE (a reader of the output that
// went away): `cleanUp` runs, then the process exits at once, without a message, with status 128
// plus the signal's number. `cleanUp` runs inside the signal handler, so it must be
// async-signal-safe. SIGINT or SIGHUP ignored when this is called (nohup, a background job)
// stays ignored.
void EndCleanlyOnTerminationSignals(void (*cleanUp)() noexcept);

} // namespace inkwright
