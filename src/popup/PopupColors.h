// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "popup/PopupTypes.h"

namespace PopupColors {

// Position × numerator ÷ span, rounded to the nearest integer, halves away
// from zero; −1 when span is 0.
int MulDiv(int number, int numerator, int denominator);

// The colour at `Position` of `Span` between two red-green-blue colours
// (system colours resolved by the caller): Position 0 gives Color1, Position
// Span gives Color2.
TColor BlendColor(TColor Color1, TColor Color2, int Position, int Span);

} // namespace PopupColors
