// SPDX-License-Identifier: GPL-3.0-or-later
#include "popup/PopupColors.h"

#include <cstdlib>

namespace PopupColors {

// The sign is taken off and put back, so the halves round away from zero: 7 × 1 ÷ 2 gives (14 + 2)
// ÷ 4 = 4, and −7 × 1 ÷ 2 gives −4.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const qint64 product = qint64(number) * numerator;
    const qint64 magnitude =
        (std::llabs(product) * 2 + std::llabs(denominator)) / (2 * std::llabs(qint64(denominator)));
    return int((product < 0) != (denominator < 0) ? -magnitude : magnitude);
}

TColor BlendColor(TColor Color1, TColor Color2, int Position, int Span) {
    auto channel = [&](int (*of)(TColor)) {
        const int c1 = of(Color1);
        // Each channel moves from Color1's by its share of the difference: red 153 towards 255 at
        // Position 1 of Span 2 gives 153 + MulDiv(1, 102, 2) = 204.
        return c1 + MulDiv(Position, of(Color2) - c1, Span);
    };
    return rgb(channel(redOf), channel(greenOf), channel(blueOf));
}

} // namespace PopupColors
