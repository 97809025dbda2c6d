// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtTrayHost.h"

#include "core/IconFile.h"
#include "platform/Logging.h"

#include <QBuffer>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <cstring>
#include <optional>

namespace {
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// Qt's own test for a StatusNotifierItem host, made just before Qt makes it.
bool statusNotifierHostPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher))
        return false;
    QDBusInterface watcher(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher, bus);
    return watcher.property("IsStatusNotifierHostRegistered").toBool();
}

// Only a few icons ever take turns; more means something keeps changing.
constexpr int kCachedPictures = 16;
} // namespace

QtTrayHost::QtTrayHost(QObject* parent)
    : QObject(parent), m_statusNotifierItem(statusNotifierHostPresent()),
      m_icon(new QSystemTrayIcon(this)) {
    connect(m_icon, &QSystemTrayIcon::activated, this, &QtTrayHost::activated);
}

bool QtTrayHost::add(const Record& record) {
    show(record);
    // Shown even without an area: Qt docks it when one appears.
    m_icon->show();
    const bool docked = inNotificationArea();
    if (!docked)
        qCWarning(lcTray, "No notification area: the icon is docked when one appears");
    else if (m_statusNotifierItem)
        qCInfo(lcTray, "The icon is a StatusNotifierItem");
    else
        qCInfo(lcTray, "The icon is an XEmbed tray icon");
    return docked;
}

bool QtTrayHost::modify(const Record& record) {
    show(record);
    return true;
}

bool QtTrayHost::remove() {
    m_icon->hide();
    return true;
}

bool QtTrayHost::inNotificationArea() const {
    if (!m_icon->isVisible())
        return false;
    if (!m_statusNotifierItem)
        return QSystemTrayIcon::isSystemTrayAvailable();
    // Asked on the program's own connection: Qt's answer would open a new
    // one every time.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(kWatcher);
}

QPoint QtTrayHost::cursorPos() const {
    return QCursor::pos();
}

Qt::KeyboardModifiers QtTrayHost::keyState() const {
    return QGuiApplication::queryKeyboardModifiers();
}

void QtTrayHost::setMessageHandler(MessageHandler handler) {
    m_handler = std::move(handler);
}

void QtTrayHost::setMenu(QMenu* menu) {
    // Handed to Qt, a docked icon's menu would pop up twice.
    if (m_statusNotifierItem)
        m_icon->setContextMenu(menu);
}

QIcon QtTrayHost::iconOf(const QByteArray& iconFile) {
    QIcon icon;
    const QList<IconFile::Image> images = IconFile::images(iconFile);
    // Palette pictures are read here: an image reader would load every image
    // format plugin until it came to the icon reader.
    QBuffer buffer;
    std::optional<QImageReader> reader;
    for (int i = 0; i < images.size(); ++i) {
        bool best = true;
        for (int j = 0; j < images.size(); ++j) {
            const bool sameSize =
                images[j].width == images[i].width && images[j].height == images[i].height;
            if (sameSize && (images[j].bitCount > images[i].bitCount ||
                             (images[j].bitCount == images[i].bitCount && j > i)))
                best = false;
        }
        if (!best)
            continue;
        QImage image;
        const IconFile::Pixels pixels = IconFile::palettePixels(iconFile, i);
        if (!pixels.argb.isEmpty()) {
            image = QImage(pixels.width, pixels.height, QImage::Format_ARGB32);
            for (int y = 0; y < pixels.height; ++y)
                std::memcpy(image.scanLine(y), pixels.argb.constData() + y * pixels.width,
                            sizeof(quint32) * pixels.width);
        } else {
            if (!reader) {
                buffer.setData(iconFile);
                buffer.open(QIODevice::ReadOnly);
                reader.emplace(&buffer, "ico");
            }
            if (!reader->jumpToImage(i))
                continue;
            image = reader->read();
        }
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void QtTrayHost::show(const Record& record) {
    if (record.icon != m_shown.icon) {
        if (!m_pictures.contains(record.icon)) {
            if (m_pictures.size() >= kCachedPictures)
                m_pictures.clear();
            m_pictures.insert(record.icon, iconOf(record.icon));
        }
        m_icon->setIcon(m_pictures.value(record.icon));
    }
    if (record.tip != m_shown.tip)
        m_icon->setToolTip(record.tip);
    m_shown = record;
}

QList<TrayHost::Message> QtTrayHost::messagesOf(QSystemTrayIcon::ActivationReason reason,
                                                bool statusNotifierItem) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (statusNotifierItem)
            return {Message::LButtonDown, Message::LButtonUp, Message::LButtonDblClk,
                    Message::LButtonUp};
        return {Message::LButtonDown, Message::LButtonUp};
    case QSystemTrayIcon::DoubleClick:
        return {Message::LButtonDblClk, Message::LButtonUp};
    case QSystemTrayIcon::Context:
        return {Message::RButtonDown, Message::RButtonUp};
    case QSystemTrayIcon::MiddleClick:
        return {Message::MButtonDown, Message::MButtonUp};
    case QSystemTrayIcon::Unknown:
        break;
    }
    return {};
}

void QtTrayHost::activated(QSystemTrayIcon::ActivationReason reason) {
    const QList<Message> messages = messagesOf(reason, m_statusNotifierItem);
    // A StatusNotifierItem host waits for the reply to its call, and the
    // messages may open the menu and wait for it: they run once the call has
    // been answered.
    if (m_statusNotifierItem) {
        QMetaObject::invokeMethod(
            this, [this, messages] { run(messages); }, Qt::QueuedConnection);
        return;
    }
    run(messages);
}

void QtTrayHost::run(const QList<Message>& messages) {
    for (Message message : messages) {
        // The handler may run a menu and its loop; it must not change under
        // its own feet.
        const MessageHandler handler = m_handler;
        if (handler)
            handler(message);
    }
}
