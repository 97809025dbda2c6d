// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TrayHost.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

// The notification area through QSystemTrayIcon. Qt shows the icon as a
// StatusNotifierItem over D-Bus when the session has a watcher with a
// registered host, and docks it by XEmbed otherwise; it chooses once, when
// this object is made. Qt places the icon by itself as soon as an area
// appears, and again when one comes back.
//
// Neither kind of host reports mouse moves, releases or the modifier keys of
// a click: a press is reported as a whole click, the keys are read when the
// report comes. A StatusNotifierItem host draws the menu itself and has no
// double click: its activation, a single left click, is the item's main
// action, which a docked icon gets from a double click, and is reported as
// one.
//
// Qt 6.4 asks once per process whether the session has a StatusNotifierItem
// host, at the first icon, and makes every later icon of the same kind: an
// icon made anew when one panel gives way to another of the other kind would
// be no better placed, so the icon is made once.
class QtTrayHost : public QObject, public TrayHost {
    Q_OBJECT
public:
    explicit QtTrayHost(QObject* parent = nullptr);

    // The icon's menu for a host that draws it itself; a docked icon's menu
    // is popped up by the program on a right click (see TAnimTrayIcon).
    void setMenu(QMenu* menu);

    bool add(const Record& record) override;
    bool modify(const Record& record) override;
    bool remove() override;
    bool inNotificationArea() const override;
    QPoint cursorPos() const override;
    Qt::KeyboardModifiers keyState() const override;
    void setMessageHandler(MessageHandler handler) override;

    // The icon is a StatusNotifierItem (else it is docked by XEmbed).
    bool isStatusNotifierItem() const { return m_statusNotifierItem; }
    QSystemTrayIcon& systemTrayIcon() { return *m_icon; }

    // The picture of an icon file, each of its sizes in its most colours.
    static QIcon iconOf(const QByteArray& iconFile);
    // The mouse messages a report of Qt's stands for, on a StatusNotifierItem
    // host or on a docked icon. Qt's four reasons go through the messages
    // rather than straight to TAnimTrayIcon's events: the icon defines its
    // events once, over the messages (a press; a release that clicks only
    // after a press on the icon, the right one popping up the menu; a double
    // click that runs the menu's default item, then counts as a press), and
    // its tests drive it through them; mapping Qt's reasons to events here
    // would define that order a second time, for this host alone.
    static QList<Message> messagesOf(QSystemTrayIcon::ActivationReason reason,
                                     bool statusNotifierItem);

private:
    void show(const Record& record);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void run(const QList<Message>& messages);

    const bool m_statusNotifierItem;
    QSystemTrayIcon* const m_icon;
    MessageHandler m_handler;
    Record m_shown;
    QHash<QByteArray, QIcon> m_pictures;
};
