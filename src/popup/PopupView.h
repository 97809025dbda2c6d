// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <memory>

class QObject;
class SlidingPopup;
struct PopupFont;

enum class MouseButton { Left, Right, Middle };

// The window one popup shows itself in. The forms implement it; the popup's
// rules (SlidingPopup) decide what it shows and when it moves. The window
// reads the popup's settings from the SlidingPopup it was made for.
class PopupView {
public:
    virtual ~PopupView() = default;
    // The window, as the Sender of the events it raises.
    virtual QObject* senderObject() = 0;
    // The outer rectangle, in screen coordinates.
    virtual QRect bounds() const = 0;
    virtual void setBounds(const QRect& outer) = 0;
    // Lays the content out at full size, paints the background, the strip,
    // the icon and the title. From then on the content keeps its size and
    // its place at the window's top-left corner whatever the window's size.
    virtual void build() = 0;
    // Topmost, without taking the focus.
    virtual void showWithoutActivating() = 0;
    virtual void hideWindow() = 0;
    // Gives the text this font and centres it again.
    virtual void setTextFont(const PopupFont& font) = 0;
};

class PopupViewFactory {
public:
    virtual ~PopupViewFactory() = default;
    // A hidden window for `popup`, which owns it.
    virtual std::unique_ptr<PopupView> create(SlidingPopup& popup) = 0;
};
