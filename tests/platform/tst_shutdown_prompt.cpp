// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDialogs.h"
#include "FakePower.h"
#include "MockCalls.h"
#include "PrivateBus.h"
#include "core/Texts.h"
#include "platform/linux/DesktopShutdownPrompt.h"

#include <QtTest>

class TestShutdownPrompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void desktopDialogIsAsked_data();
    void desktopDialogIsAsked();
    void ownDialogWithoutDesktop_data();
    void ownDialogWithoutDesktop();
    void ownDialogWhenTheDesktopFails();
};

// Each row names the desktop's session service, its object path and interface, the default choice
// handed to show(), and the one method call with its argument signature and values that the prompt
// must make on that interface.
void TestShutdownPrompt::desktopDialogIsAsked_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interface");
    // Rows use 0 for shut down, 1 for reboot and 2 for log out, matching the method each row
    // expects.
    QTest::addColumn<int>("defaultChoice");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QVariantList>("args");
    const QString gnome = QStringLiteral("org.gnome.SessionManager");
    const QString gnomePath = QStringLiteral("/org/gnome/SessionManager");
    QTest::newRow("GNOME") << gnome << gnomePath << gnome << 0 << "Shutdown"
                           << "" << QVariantList{};
    QTest::newRow("GNOME, reboot") << gnome << gnomePath << gnome << 1 << "Reboot"
                                   << "" << QVariantList{};
    // GNOME's Logout is expected with one unsigned argument of 0, while its Shutdown and Reboot
    // take none.
    QTest::newRow("GNOME, log out") << gnome << gnomePath << gnome << 2 << "Logout"
                                    << "u" << QVariantList{0u};
    const QString kde = QStringLiteral("org.kde.LogoutPrompt");
    QTest::newRow("KDE") << kde << "/LogoutPrompt" << kde << 0 << "promptShutDown"
                         << "" << QVariantList{};
    QTest::newRow("KDE, reboot") << kde << "/LogoutPrompt" << kde << 1 << "promptReboot"
                                 << "" << QVariantList{};
    QTest::newRow("KDE, log out") << kde << "/LogoutPrompt" << kde << 2 << "promptLogout"
                                  << "" << QVariantList{};
    // XFCE has a single row: with choice 1 the prompt still calls Logout, passing two true
    // booleans.
    QTest::newRow("XFCE") << "org.xfce.SessionManager"
                          << "/org/xfce/SessionManager"
                          << "org.xfce.Session.Manager" << 1 << "Logout"
                          << "bb" << QVariantList{true, true};
    const QString mate = QStringLiteral("org.mate.SessionManager");
    const QString matePath = QStringLiteral("/org/mate/SessionManager");
    QTest::newRow("MATE") << mate << matePath << mate << 0 << "Shutdown"
                          << "" << QVariantList{};
    QTest::newRow("MATE, log out") << mate << matePath << mate << 2 << "Logout"
                                   << "u" << QVariantList{0u};
    // A default choice of 9 lies outside 0 to 2, and the prompt falls back to asking for Shutdown.
    QTest::newRow("out of range") << mate << matePath << mate << 9 << "Shutdown"
                                  << "" << QVariantList{};
}

// Runs one row on a private session bus, where a mock object answers as the desktop's session
// manager.
void TestShutdownPrompt::desktopDialogIsAsked() {
    QFETCH(QString, service);
    QFETCH(QString, path);
    QFETCH(QString, interface);
    QFETCH(int, defaultChoice);
    QFETCH(QString, method);
    QFETCH(QString, signature);
    QFETCH(QVariantList, args);
    PrivateBus bus(PrivateBus::Type::Session);
    QVERIFY(bus.isUp());
    // The mock is started under the row's service name, so the prompt finds the desktop it looks
    // for.
    QVERIFY(bus.startMock({QStringLiteral("--session"), service, path, interface}, service));
    // The mock is told to accept the row's method with the row's signature; the control call must
    // return a normal reply before the prompt runs.
    QCOMPARE(mockControl(bus.connection(), service, path, QStringLiteral("AddMethod"),
                         {interface, method, signature, QString(), QString()})
                 .type(),
             QDBusMessage::ReplyMessage);

    FakePower power;
    FakeDialogs dialogs;
    DesktopShutdownPrompt prompt(bus.connection(), power, dialogs);
    bool asked = false;
    // The callback records whether the prompt asked the program if it may end.
    prompt.show(defaultChoice, [&] { return asked = true; });
    // The call goes out asynchronously, so the recorded calls are polled for up to ten seconds
    // until exactly one is there.
    QTRY_COMPARE_WITH_TIMEOUT(mockCalls(bus.connection(), service, path).size(), 1, 10000);
    const MockCall call = mockCalls(bus.connection(), service, path).value(0);
    QCOMPARE(call.method, method);
    QCOMPARE(call.args, args);
    // The desktop carries out the choice and asks the program itself.
    QVERIFY(!asked);
    QVERIFY(power.requests.isEmpty());
    QVERIFY(dialogs.shown.isEmpty());
}

// Rows give the choice the fake dialog returns (a PowerAction value, or -1 when the user cancels),
// what the may-end callback answers, and whether a power request is expected.
void TestShutdownPrompt::ownDialogWithoutDesktop_data() {
    QTest::addColumn<int>("choice"); // -1: cancelled
    QTest::addColumn<bool>("mayEnd");
    QTest::addColumn<bool>("requested");
    QTest::newRow("power off") << static_cast<int>(PowerAction::PowerOff) << true << true;
    QTest::newRow("reboot") << static_cast<int>(PowerAction::Reboot) << true << true;
    QTest::newRow("log out") << static_cast<int>(PowerAction::LogOut) << true << true;
    QTest::newRow("cancelled") << -1 << true << false;
    // The user picks power off, but the callback refuses, so no request may follow.
    QTest::newRow("close query refuses")
        << static_cast<int>(PowerAction::PowerOff) << false << false;
}

void TestShutdownPrompt::ownDialogWithoutDesktop() {
    QFETCH(int, choice);
    QFETCH(bool, mayEnd);
    QFETCH(bool, requested);
    // A session bus where no desktop answers.
    PrivateBus bus(PrivateBus::Type::Session);
    QVERIFY(bus.isUp());
    FakePower power;
    FakeDialogs dialogs;
    // Without a queued choice the fake dialog reports a cancel.
    if (choice >= 0)
        dialogs.shutdownChoices = {static_cast<PowerAction>(choice)};
    DesktopShutdownPrompt prompt(bus.connection(), power, dialogs);
    // With no desktop service on the bus, the prompt shows its own choice dialog and passes the
    // default choice 2 to it; the dialog text checked below is that number.
    prompt.show(2, [&] { return mayEnd; });
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, FakeDialogs::Kind::ShutdownChoice);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("2"));
    if (!requested) {
        QVERIFY(power.requests.isEmpty());
        return;
    }
    // Exactly one request follows, carrying the chosen action and marked as interactive.
    QCOMPARE(power.requests.size(), 1);
    QCOMPARE(static_cast<int>(power.requests[0].action), choice);
    QVERIFY(power.requests[0].interactive);
}

// Uses a connection to a socket path that does not exist, so no desktop can answer and the prompt
// must use its own dialog and the fake power service.
void TestShutdownPrompt::ownDialogWhenTheDesktopFails() {
    // No bus at all, and the login manager refuses: the user is told.
    const QDBusConnection dead = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/ts-no-bus"), QStringLiteral("dead"));
    FakePower power;
    // The fake's result holds a failure flag, the full error text and the error name, in that
    // order.
    power.result = {false, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied: no"),
                    QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")};
    FakeDialogs dialogs;
    dialogs.shutdownChoices = {PowerAction::Reboot};
    DesktopShutdownPrompt prompt(dead, power, dialogs);
    prompt.show(0, [] { return true; });
    // The chosen reboot is still sent once; the notice is checked with QTRY_COMPARE because it may
    // appear only after events are processed.
    QCOMPARE(power.requests.size(), 1);
    // A Chinese sentence first, logind's own words after.
    QTRY_COMPARE(dialogs.notices(), QStringList{Texts::powerActionFailed().arg(
                                        Texts::powerNotAllowed() + QStringLiteral("\r\n\r\n") +
                                        Texts::powerDetail().arg(QStringLiteral(
                                            "org.freedesktop.DBus.Error.AccessDenied: no")))});
}

QTEST_GUILESS_MAIN(TestShutdownPrompt)
#include "tst_shutdown_prompt.moc"
