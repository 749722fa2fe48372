#pragma once

#include <QString>

namespace inkwright {

class CodePage;
class EventPump;

// An additive scramble over the bytes of `codePage`: each byte of the text gets the byte of the
// key at the same position (the key repeats) added, modulo 255 within 1..255, so no byte becomes
// 0. The scrambled bytes travel as the characters U+0001..U+00FF, one per byte, which any text
// store keeps unchanged whatever the code page assigns to them. Characters that the code page
// cannot encode are lost. The window processes its pending events after every byte.
QString ScrambleText(
    const QString& text, const QString& key, const CodePage& codePage, EventPump& pump);

// Undoes ScrambleText with the same key and code page.
QString UnscrambleText(
    const QString& scrambled, const QString& key, const CodePage& codePage, EventPump& pump);

} // namespace inkwright
