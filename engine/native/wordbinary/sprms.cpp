/*
 * Scans a property-modifier list. Each modifier is a 2-byte code followed by an operand, whose
 * size comes from the code's top three bits or, for variable kinds, from a length prefix.
 * FindSprmByte walks the list from the start with operandSize. It stops at the first modifier it
 * cannot size or that runs past the end.
 */
#include "engine/native/wordbinary/sprms.h"

#include "engine/native/wordbinary/littleendian.h"

namespace inkwright::wordbinary {

namespace {

constexpr quint16 SprmTableDefinition = 0xD608;
constexpr quint16 SprmParagraphTabs = 0xC615;

// The size of the operand that starts at `at`, or nothing when it cannot be known.
std::optional<quint64> operandSize(const LittleEndian& list, quint16 sprm, quint64 at)
{
    // The top three bits fix the operand size; 0x3009 >> 13 is 1, so that modifier takes one byte.
    // Value 6 falls through to the variable cases.
    switch (sprm >> 13) {
    case 0:
    case 1:
        return 1;
    case 2:
    case 4:
    case 5:
        return 2;
    case 3:
        return 4;
    case 7:
        return 3;
    default:
        break;
    }
    // This modifier's size is one more than the 16-bit value at the start of its operand.
    if (sprm == SprmTableDefinition && list.holds(at, 2)) {
        return 1 + quint64(list.u16(at));
    }
    // A tab operand whose length byte is 255 cannot be sized here, which ends the scan.
    if (sprm == SprmParagraphTabs && list.holds(at, 1) && list.u8(at) == 255) {
        return std::nullopt;
    }
    if (list.holds(at, 1)) {
        return 1 + quint64(list.u8(at));
    }
    return std::nullopt;
}

} // namespace

std::optional<quint8> FindSprmByte(QByteArrayView grpprl, Sprm wanted)
{
    const LittleEndian list(grpprl);
    std::optional<quint8> found;
    quint64 at = 0;
    // A modifier needs its 2-byte code plus at least one operand byte.
    while (list.holds(at, 3)) {
        const quint16 sprm = list.u16(at);
        const std::optional<quint64> size = operandSize(list, sprm, at + 2);
        if (!size || !list.holds(at + 2, *size)) {
            break;
        }
        if (sprm == wanted) {
            // Later matches overwrite earlier ones, so the last occurrence wins.
            found = list.u8(at + 2);
        }
        at += 2 + *size;
    }
    return found;
}

bool ToggleIsOn(quint8 operand)
{
    return operand == 1 || operand == 0x81;
}

} // namespace inkwright::wordbinary
