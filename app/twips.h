#pragma once

#include <QRect>

namespace inkwright {

// Window geometry is designed in twips; on screen a logical pixel is 15 twips.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

} // namespace inkwright
