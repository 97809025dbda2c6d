// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>

// The tray icon's context menu as the icon sees it. The window that owns the
// menu implements it; destroying it clears the icon's reference.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The menu pops up by itself on a right click.
    bool AutoPopup = true;

    // Clicks the first top-level item that is the default item and enabled;
    // false when there is none.
    virtual bool clickDefaultItem() = 0;
    // Ends whatever mouse capture or open drop-down the application's
    // windows are in.
    virtual void cancelModes() = 0;
    // Pops the menu up at `at` (screen coordinates) and returns when it has
    // closed; a chosen item has run its action by then.
    virtual void popupAndWait(QPoint at) = 0;
};
