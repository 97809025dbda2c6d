// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "popup/PopupTypes.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>

// The popup's settings as the desktop draws them.
namespace PopupPainting {

// System colours take the application palette's current values.
QColor toQColor(TColor color);
QFont toQFont(const PopupFont& font);
Qt::CursorShape toCursorShape(TCursor cursor);

QImage toImage(const PopupBitmap& bitmap);
PopupBitmap toBitmap(const QImage& image);
// The picture with the colour of its bottom-left pixel made transparent.
QImage transparentCorner(const PopupBitmap& bitmap);

// The background gradient, one BlendColor line a row (vertical) or a column
// (horizontal), drawn once.
QImage gradient(QSize size, TColor color1, TColor color2, TOrientation orientation);
// `picture` drawn transparently over white by `method`.
QImage picture(QSize size, const PopupBitmap& picture, TSlideImageDrawMethod method);

// The strip along the bottom; a null image when it cannot be loaded.
QImage strip();

} // namespace PopupPainting
