// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtTrayHost.h"

#include "LittleEndian.h"
#include "core/IconFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QtTest>

// The Qt tray host without a notification area (the tests run offscreen, with
// no session bus): the icon file's pictures, the mapping of Qt's reports onto
// mouse messages, the menu kept from Qt.
class TestQtTrayHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureOfAnIconFile();
    void palettePicturesAsQtReadsThem_data();
    void palettePicturesAsQtReadsThem();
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

namespace {

// A 3 × 2 two-colour icon: rows padded to four bytes, stored bottom up, the
// lower right pixel clear.
QByteArray monochromeIcon() {
    QByteArray bmp = le32(40) + le32(3) + le32(4) + le16(1) + le16(1) + le32(0) + le32(16) +
                     le32(0) + le32(0) + le32(0) + le32(0);
    bmp += QByteArray::fromHex("ff000000") + QByteArray::fromHex("0000ff00"); // blue, red
    bmp += QByteArray::fromHex("a0000000") + QByteArray::fromHex("40000000");
    bmp += QByteArray::fromHex("20000000") + QByteArray::fromHex("00000000");
    return le16(0) + le16(1) + le16(1) + QByteArray::fromHex("03020200") + le16(1) + le16(1) +
           le32(quint32(bmp.size())) + le32(22) + bmp;
}
} // namespace

// The tray's palette pictures are read without Qt's image reader, pixel for
// pixel as it reads them.
void TestQtTrayHost::palettePicturesAsQtReadsThem_data() {
    QTest::addColumn<QByteArray>("file");
    for (const char* name : {"app", "frame0", "frame1", "frame2", "frame3"}) {
        QFile file(QStringLiteral(TS_RESOURCES_DIR "/tray/%1.ico").arg(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", name);
        QTest::newRow(name) << file.readAll();
    }
    QTest::newRow("two colours, odd width") << monochromeIcon();
}

void TestQtTrayHost::palettePicturesAsQtReadsThem() {
    QFETCH(QByteArray, file);
    const QList<IconFile::Image> images = IconFile::images(file);
    QVERIFY(!images.isEmpty());
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "ico");
    for (int i = 0; i < images.size(); ++i) {
        const IconFile::Pixels pixels = IconFile::palettePixels(file, i);
        QCOMPARE(pixels.width, images[i].width);
        QCOMPARE(pixels.height, images[i].height);
        QImage mine(pixels.width, pixels.height, QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                mine.setPixel(x, y, pixels.argb[y * pixels.width + x]);
        QVERIFY(reader.jumpToImage(i));
        const QImage qt = reader.read();
        QVERIFY(!qt.isNull());
        QCOMPARE(mine.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 qt.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // The icon the tray shows holds those pixels.
    const QIcon icon = QtTrayHost::iconOf(file);
    const QSize size(images.last().width, images.last().height);
    QVERIFY(reader.jumpToImage(int(images.size()) - 1));
    QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied));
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
