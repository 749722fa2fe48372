#pragma once

#include <QByteArrayView>

#include <optional>

namespace inkwright::wordbinary {

// Property modifiers (sprms) that the reader looks for.
enum Sprm : quint16 {
    SprmCharacterDeleted = 0x0800,
    SprmParagraphPageBreakBefore = 0x2407,
    SprmSectionBreakKind = 0x3009,
};

// The first byte of the last operand of `sprm` in the property list `grpprl`, or nothing when
// the list does not hold it. A list that ends inside a modifier is read up to that modifier.
std::optional<quint8> FindSprmByte(QByteArrayView grpprl, Sprm sprm);

// Whether a toggle operand of a character property switches the property on.
bool ToggleIsOn(quint8 operand);

} // namespace inkwright::wordbinary
