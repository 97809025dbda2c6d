#include "FakeDialogs.h"
#include "FakePower.h"
#include "MockCalls.h"
#include "PrivateBus.h"
#include "app/Texts.h"
#include "platform/linux/DesktopShutdownPrompt.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Presses the button with this caption in the modal dialog once it is open.
void pressWhenOpen(const QString& caption) {
    QTimer::singleShot(0, [caption] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // An empty caption: close the dialog by its close box.
        auto* b = caption.isEmpty() ? nullptr : dialog->findChild<QPushButton*>(caption);
        if (b)
            b->click();
        else
            dialog->close();
    });
}
} // namespace

class TestShutdownPrompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void desktopDialogIsAsked_data();
    void desktopDialogIsAsked();
    void ownDialogWithoutDesktop_data();
    void ownDialogWithoutDesktop();
    void ownDialogWhenTheDesktopFails();
};

void TestShutdownPrompt::desktopDialogIsAsked_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QVariantList>("args");
    QTest::newRow("GNOME") << "org.gnome.SessionManager"
                           << "/org/gnome/SessionManager"
                           << "org.gnome.SessionManager"
                           << "Shutdown"
                           << "" << QVariantList{};
    QTest::newRow("KDE") << "org.kde.LogoutPrompt"
                         << "/LogoutPrompt"
                         << "org.kde.LogoutPrompt"
                         << "promptShutDown"
                         << "" << QVariantList{};
    QTest::newRow("XFCE") << "org.xfce.SessionManager"
                          << "/org/xfce/SessionManager"
                          << "org.xfce.Session.Manager"
                          << "Logout"
                          << "bb" << QVariantList{true, true};
    QTest::newRow("MATE") << "org.mate.SessionManager"
                          << "/org/mate/SessionManager"
                          << "org.mate.SessionManager"
                          << "Shutdown"
                          << "" << QVariantList{};
}

void TestShutdownPrompt::desktopDialogIsAsked() {
    QFETCH(QString, service);
    QFETCH(QString, path);
    QFETCH(QString, interface);
    QFETCH(QString, method);
    QFETCH(QString, signature);
    QFETCH(QVariantList, args);
    PrivateBus bus(PrivateBus::Type::Session);
    QVERIFY(bus.isUp());
    QVERIFY(bus.startMock({QStringLiteral("--session"), service, path, interface}, service));
    QCOMPARE(mockControl(bus.connection(), service, path, QStringLiteral("AddMethod"),
                         {interface, method, signature, QString(), QString()})
                 .type(),
             QDBusMessage::ReplyMessage);

    FakePower power;
    FakeDialogs dialogs;
    DesktopShutdownPrompt prompt(bus.connection(), power, dialogs);
    bool asked = false;
    prompt.show(0, [&] { return asked = true; });
    QTRY_COMPARE_WITH_TIMEOUT(mockCalls(bus.connection(), service, path).size(), 1, 10000);
    const MockCall call = mockCalls(bus.connection(), service, path).value(0);
    QCOMPARE(call.method, method);
    QCOMPARE(call.args, args);
    // The desktop carries out the choice and asks the program itself.
    QVERIFY(!asked);
    QVERIFY(power.requests.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestShutdownPrompt::ownDialogWithoutDesktop_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("mayEnd");
    QTest::addColumn<int>("action"); // -1: nothing requested
    QTest::newRow("power off") << Texts::ShutDownPowerOff << true
                               << static_cast<int>(PowerAction::PowerOff);
    QTest::newRow("reboot") << Texts::ShutDownReboot << true
                            << static_cast<int>(PowerAction::Reboot);
    QTest::newRow("log out") << Texts::ShutDownLogOut << true
                             << static_cast<int>(PowerAction::LogOut);
    QTest::newRow("cancel") << Texts::ShutDownCancel << true << -1;
    QTest::newRow("closed") << QString() << true << -1;
    QTest::newRow("close query refuses") << Texts::ShutDownPowerOff << false << -1;
}

void TestShutdownPrompt::ownDialogWithoutDesktop() {
    QFETCH(QString, button);
    QFETCH(bool, mayEnd);
    QFETCH(int, action);
    // A session bus where no desktop answers.
    PrivateBus bus(PrivateBus::Type::Session);
    QVERIFY(bus.isUp());
    FakePower power;
    FakeDialogs dialogs;
    DesktopShutdownPrompt prompt(bus.connection(), power, dialogs);
    pressWhenOpen(button);
    prompt.show(0, [&] { return mayEnd; });
    if (action < 0) {
        QVERIFY(power.requests.isEmpty());
        return;
    }
    QCOMPARE(power.requests.size(), 1);
    QCOMPARE(static_cast<int>(power.requests[0].action), action);
    QVERIFY(power.requests[0].interactive);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestShutdownPrompt::ownDialogWhenTheDesktopFails() {
    // No bus at all, and the login manager refuses: the user is told.
    const QDBusConnection dead = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/ts-no-bus"), QStringLiteral("dead"));
    FakePower power;
    power.result = {false, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied: no")};
    FakeDialogs dialogs;
    DesktopShutdownPrompt prompt(dead, power, dialogs);
    pressWhenOpen(Texts::ShutDownReboot);
    prompt.show(0, [] { return true; });
    QCOMPARE(power.requests.size(), 1);
    QCOMPARE(dialogs.notices(), QStringList{Texts::PowerActionFailed.arg(QStringLiteral(
                                    "org.freedesktop.DBus.Error.AccessDenied: no"))});
}

QTEST_MAIN(TestShutdownPrompt)
#include "tst_shutdown_prompt.moc"
