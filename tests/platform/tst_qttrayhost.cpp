// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtTrayHost.h"

#include <QFile>
#include <QMenu>
#include <QtTest>

// The Qt tray host without a notification area (the tests run offscreen, with
// no session bus): the icon file's pictures, the mapping of Qt's reports onto
// mouse messages, the menu kept from Qt.
class TestQtTrayHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureOfAnIconFile();
    void reportsBecomeMouseMessages_data();
    void reportsBecomeMouseMessages();
    void withoutNotificationArea();
};

void TestQtTrayHost::pictureOfAnIconFile() {
    QFile file(QStringLiteral(TS_RESOURCES_DIR "/tray/app.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QIcon icon = QtTrayHost::iconOf(file.readAll());
    // One picture for each size, the one with the most colours.
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
    const QImage small = icon.pixmap(16, 16).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    QCOMPARE(qAlpha(small.pixel(0, 15)), 0); // the mask's clear corner
    QVERIFY(QtTrayHost::iconOf(QByteArray("no icon")).isNull());
}

void TestQtTrayHost::reportsBecomeMouseMessages_data() {
    using M = TrayHost::Message;
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<QList<M>>("messages");
    QTest::addColumn<QList<M>>("statusNotifierMessages");
    const QList<M> doubleClick = {M::LButtonDblClk, M::LButtonUp};
    // A StatusNotifierItem's activation, its host's single left click, is the
    // double click that shows the window.
    QTest::newRow("left press") << QSystemTrayIcon::Trigger
                                << QList<M>{M::LButtonDown, M::LButtonUp}
                                << QList<M>{M::LButtonDown, M::LButtonUp} + doubleClick;
    QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << doubleClick << doubleClick;
    QTest::newRow("right press") << QSystemTrayIcon::Context
                                 << QList<M>{M::RButtonDown, M::RButtonUp}
                                 << QList<M>{M::RButtonDown, M::RButtonUp};
    QTest::newRow("middle press") << QSystemTrayIcon::MiddleClick
                                  << QList<M>{M::MButtonDown, M::MButtonUp}
                                  << QList<M>{M::MButtonDown, M::MButtonUp};
    QTest::newRow("unknown") << QSystemTrayIcon::Unknown << QList<M>{} << QList<M>{};
}

void TestQtTrayHost::reportsBecomeMouseMessages() {
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(QList<TrayHost::Message>, messages);
    QFETCH(QList<TrayHost::Message>, statusNotifierMessages);
    QCOMPARE(QtTrayHost::messagesOf(reason, false), messages);
    QCOMPARE(QtTrayHost::messagesOf(reason, true), statusNotifierMessages);
    QtTrayHost host;
    QVERIFY(!host.isStatusNotifierItem());
    QList<TrayHost::Message> got;
    host.setMessageHandler([&](TrayHost::Message m) { got << m; });
    Q_EMIT host.systemTrayIcon().activated(reason);
    QCOMPARE(got, messages);
    // Two quick presses on a docked icon stay two presses: Qt reports its
    // double clicks itself.
    got.clear();
    Q_EMIT host.systemTrayIcon().activated(reason);
    QCOMPARE(got, messages);
}

void TestQtTrayHost::withoutNotificationArea() {
    QtTrayHost host;
    const TrayHost::Record record{QByteArray(), QStringLiteral("定時關機程式")};
    QVERIFY(!host.add(record));
    QVERIFY(!host.inNotificationArea());
    // Still wanted: Qt shows it when an area appears.
    QVERIFY(host.systemTrayIcon().isVisible());
    QCOMPARE(host.systemTrayIcon().toolTip(), QStringLiteral("定時關機程式"));
    QVERIFY(host.modify({QByteArray(), QStringLiteral("x")}));
    QCOMPARE(host.systemTrayIcon().toolTip(), QStringLiteral("x"));
    QVERIFY(host.remove());
    QVERIFY(!host.systemTrayIcon().isVisible());
    // A docked icon's menu is the program's to pop up, never Qt's.
    QMenu menu;
    host.setMenu(&menu);
    QVERIFY(!host.systemTrayIcon().contextMenu());
}

QTEST_MAIN(TestQtTrayHost)
#include "tst_qttrayhost.moc"
