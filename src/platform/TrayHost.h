// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <functional>

// The panel's notification area: one icon with a tip, and the mouse reports
// that come back from it. A host that draws the icon's menu itself gets the
// menu from the program's composition root, never through here.
class TrayHost {
public:
    // What the icon shows: the icon in icon-file form and its tip.
    struct Record {
        QByteArray icon;
        QString tip;
        bool operator==(const Record&) const = default;
    };
    // The mouse messages of the icon, in the order a host reports them.
    enum class Message {
        MouseMove,
        LButtonDown,
        LButtonUp,
        LButtonDblClk,
        RButtonDown,
        RButtonUp,
        RButtonDblClk,
        MButtonDown,
        MButtonUp,
        MButtonDblClk,
    };
    using MessageHandler = std::function<void(Message)>;

    virtual ~TrayHost() = default;

    // Puts the icon into the notification area; false when there is none now.
    // The icon stays wanted: it appears by itself when an area comes later.
    virtual bool add(const Record& record) = 0;
    virtual bool modify(const Record& record) = 0;
    // Takes the icon out of the notification area.
    virtual bool remove() = 0;
    // The icon is wanted and a notification area is there to show it, now.
    virtual bool inNotificationArea() const = 0;

    // Where the mouse is, in screen coordinates, and which of Shift, Ctrl
    // and Alt are down, as the program handles a message.
    virtual QPoint cursorPos() const = 0;
    virtual Qt::KeyboardModifiers keyState() const = 0;

    virtual void setMessageHandler(MessageHandler handler) = 0;
};
