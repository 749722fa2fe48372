#pragma once

#include "engine/word/wordautomation.h"
#include "platform/dialogs.h"

namespace inkwright {

// Proves that a word-processor instance can be started (and quits it again). When none can be,
// shows the advice on getting one to work and returns false: the program must then end.
bool CheckWordInstalled(WordAutomation& word, Dialogs& dialogs);

// True when an instance is already running and names itself "Microsoft Word". Never starts,
// closes or changes an instance; every failure reads as false.
bool IsWordRunning(WordAutomation& word);

// True when the run must not start: an instance is running and the user declined to proceed.
bool CheckWordOpen(WordAutomation& word, Dialogs& dialogs);

// The advice CheckWordInstalled shows.
QString WordNotInstalledText();

} // namespace inkwright
