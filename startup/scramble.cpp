/*
 * Scrambles and unscrambles text by adding or subtracting a repeating key byte by byte, in one
 * loop with a pluggable step. ScrambleText encodes through the code page and carries the bytes as
 * Latin-1 characters; UnscrambleText reverses both.
 */
#include "startup/scramble.h"

#include "runtime/codepage.h"
#include "runtime/eventpump.h"

namespace inkwright {

namespace {

constexpr int Modulus = 255;

using ByteStep = int (*)(int value, int key);

// For example, 200 + 100 = 300 wraps to 45; subtractKey then gives 45 − 100 = −55, which wraps
// back to 200.
int addKey(int value, int key)
{
    const int sum = value + key;
    return sum > Modulus ? sum - Modulus : sum;
}

int subtractKey(int value, int key)
{
    const int difference = value - key;
    return difference <= 0 ? difference + Modulus : difference;
}

QByteArray applyKey(const QByteArray& bytes, const QByteArray& key, ByteStep step, EventPump& pump)
{
    // An empty key leaves the bytes unchanged, which also avoids a modulo by zero below.
    if (key.isEmpty()) {
        return bytes;
    }
    QByteArray result(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int value = static_cast<unsigned char>(bytes[i]);
        const int keyValue = static_cast<unsigned char>(key[i % key.size()]);
        result[i] = static_cast<char>(step(value, keyValue));
        pump.processEvents();
    }
    return result;
}

} // namespace

QString ScrambleText(
    const QString& text, const QString& key, const CodePage& codePage, EventPump& pump)
{
    return QString::fromLatin1(applyKey(codePage.encode(text), codePage.encode(key), addKey, pump));
}

QString UnscrambleText(
    const QString& scrambled, const QString& key, const CodePage& codePage, EventPump& pump)
{
    return codePage.decode(applyKey(scrambled.toLatin1(), codePage.encode(key), subtractKey, pump));
}

} // namespace inkwright
