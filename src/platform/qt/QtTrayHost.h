// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TrayHost.h"

#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

// The notification area through QSystemTrayIcon. Qt shows the icon as a
// StatusNotifierItem over D-Bus when the session has a watcher with a
// registered host, and docks it by XEmbed otherwise; it chooses once, when
// this object is made. Qt places the icon by itself as soon as an area
// appears, and again when one comes back.
//
// Neither kind of host reports mouse moves, releases or the modifier keys of
// a click: a press is reported as a whole click, the keys are read when the
// report comes. A StatusNotifierItem host draws the menu itself and never
// reports a double click; two clicks within the double-click time are taken
// for one.
class QtTrayHost : public QObject, public TrayHost {
    Q_OBJECT
public:
    explicit QtTrayHost(QObject* parent = nullptr);

    bool add(const Record& record) override;
    bool modify(const Record& record) override;
    bool remove() override;
    bool inNotificationArea() const override;
    QPoint cursorPos() const override;
    Qt::KeyboardModifiers keyState() const override;
    void setMessageHandler(MessageHandler handler) override;
    void setHostMenu(QObject* menu) override;

    // The icon is a StatusNotifierItem (else it is docked by XEmbed).
    bool isStatusNotifierItem() const { return m_statusNotifierItem; }
    QSystemTrayIcon& systemTrayIcon() { return *m_icon; }

    // The picture of an icon file, each of its sizes in its most colours.
    static QIcon iconOf(const QByteArray& iconFile);

private:
    void show(const Record& record);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void send(std::initializer_list<Message> messages);
    void run(const QList<Message>& messages);

    const bool m_statusNotifierItem;
    QSystemTrayIcon* const m_icon;
    MessageHandler m_handler;
    Record m_shown;
    QHash<QByteArray, QIcon> m_pictures;
    QElapsedTimer m_lastClick;
};
