// SPDX-License-Identifier: GPL-3.0-or-later
#include "MockCalls.h"
#include "PrivateBus.h"
#include "platform/linux/LogindPower.h"

#include <QDBusConnectionInterface>
#include <QDBusUnixFileDescriptor>
#include <QtTest>

namespace {
const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

// LogindPower against a mock logind on a private system bus.
class TestLogind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The bus and mock logind are made once for the whole case; init only clears the mock's record
    // of calls.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void canPowerOffAnswers();
    void requestsReachLogind_data();
    void requestsReachLogind();
    void refusalCarriesLogindsError();
    void noLogindOnTheBus();
    void noBusAtAll();
    void listsTheLocks();
    void toldOfSleepAndWake();
    void toldWhenBlockLocksChange();
    void signalsOfAnotherSenderAreIgnored();

private:
    // Makes one request and returns its result, or a failed result whose error names what went
    // wrong, so a test can show it with QVERIFY2.
    PowerResult requestAndWait(LogindPower& power, PowerAction action, bool interactive);

    std::unique_ptr<PrivateBus> m_bus;
};

void TestLogind::initTestCase() {
    m_bus = std::make_unique<PrivateBus>(PrivateBus::Type::System);
    QVERIFY2(m_bus->isUp(), "private dbus-daemon did not start");
    // The -p JSON sets the logind template's CanPowerOff answer to "challenge", which
    // canPowerOffAnswers reads back.
    QVERIFY2(m_bus->startMock({QStringLiteral("--system"), QStringLiteral("-t"),
                               QStringLiteral("logind"), QStringLiteral("-p"),
                               QStringLiteral("{\"CanPowerOff\": \"challenge\"}")},
                              kLogin),
             "dbusmock logind did not start");
}

void TestLogind::cleanupTestCase() {
    // Resetting the bus before the case ends takes down the mock logind with it.
    m_bus.reset();
}

void TestLogind::init() {
    // The calls are cleared before every test, so mockCalls in requestsReachLogind sees one test
    // row's calls only.
    mockControl(m_bus->connection(), kLogin, kPath, QStringLiteral("ClearCalls"));
}

PowerResult TestLogind::requestAndWait(LogindPower& power, PowerAction action, bool interactive) {
    // Filled in by the callback; still empty when request returns, if the answer is properly
    // deferred.
    std::optional<PowerResult> result;
    power.request(action, interactive, [&](const PowerResult& r) { result = r; });
    // The answer comes from the event loop, never inside the call.
    if (result)
        return {false, QStringLiteral("answered synchronously"), {}};
    // Waits up to ten seconds for the event loop to deliver the answer.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 10000))
        return {false, QStringLiteral("no answer"), {}};
    return *result;
}

void TestLogind::canPowerOffAnswers() {
    LogindPower power(m_bus->connection());
    std::optional<PowerPermission> permission;
    // The answer comes through the callback, so it is waited for rather than read at once.
    power.canPowerOff([&](const PowerPermission& p) { permission = p; });
    QTRY_VERIFY_WITH_TIMEOUT(permission.has_value(), 10000);
    QVERIFY(permission->asked);
    // The word "challenge" maps to PowerAnswer::Challenge, and the raw word is kept alongside it.
    QCOMPARE(permission->answer, PowerAnswer::Challenge);
    QCOMPARE(permission->word, QStringLiteral("challenge"));
}

void TestLogind::requestsReachLogind_data() {
    // Each row gives the action, whether it is interactive, and the logind method and single
    // argument the mock should record.
    QTest::addColumn<PowerAction>("action");
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("forced power-off")
        << PowerAction::PowerOff << false << "PowerOff" << QVariant(false);
    QTest::newRow("power-off from the dialog")
        << PowerAction::PowerOff << true << "PowerOff" << QVariant(true);
    QTest::newRow("reboot") << PowerAction::Reboot << true << "Reboot" << QVariant(true);
    // Logging out becomes TerminateSession with "auto", not an interactive flag; for PowerOff and
    // Reboot the interactive flag is the sole argument.
    QTest::newRow("log out") << PowerAction::LogOut << true << "TerminateSession"
                             << QVariant(QStringLiteral("auto"));
}

void TestLogind::requestsReachLogind() {
    QFETCH(PowerAction, action);
    QFETCH(bool, interactive);
    QFETCH(QString, method);
    QFETCH(QVariant, argument);
    LogindPower power(m_bus->connection());
    const PowerResult r = requestAndWait(power, action, interactive);
    QVERIFY2(r.ok, qPrintable(r.error));
    const QList<MockCall> calls = mockCalls(m_bus->connection(), kLogin, kPath);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].method, method);
    // The method got exactly one argument, the expected one.
    QCOMPARE(calls[0].args, QVariantList{argument});
}

void TestLogind::refusalCarriesLogindsError() {
    // PowerOff is replaced with one that raises AccessDenied with the message "Permission denied".
    const QDBusMessage added =
        mockControl(m_bus->connection(), kLogin, kPath, QStringLiteral("AddMethod"),
                    {kManager, QStringLiteral("PowerOff"), QStringLiteral("b"), QString(),
                     QStringLiteral("raise dbus.exceptions.DBusException('Permission denied', "
                                    "name='org.freedesktop.DBus.Error.AccessDenied')")});
    QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
    LogindPower power(m_bus->connection());
    const PowerResult r = requestAndWait(power, PowerAction::PowerOff, false);
    QVERIFY(!r.ok);
    // The result's error carries both the D-Bus error name and logind's message.
    QVERIFY2(r.error.contains(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")),
             qPrintable(r.error));
    QVERIFY2(r.error.contains(QStringLiteral("Permission denied")), qPrintable(r.error));
    // Put the working method back for the other tests.
    mockControl(m_bus->connection(), kLogin, kPath, QStringLiteral("AddMethod"),
                {kManager, QStringLiteral("PowerOff"), QStringLiteral("b"), QString(), QString()});
}

void TestLogind::noLogindOnTheBus() {
    // A second private system bus with no logind on it, so every call goes to an unknown service.
    PrivateBus empty(PrivateBus::Type::System);
    QVERIFY(empty.isUp());
    LogindPower power(empty.connection());
    const PowerResult r = requestAndWait(power, PowerAction::PowerOff, false);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QStringLiteral("ServiceUnknown")), qPrintable(r.error));
    std::optional<PowerPermission> permission;
    power.canPowerOff([&](const PowerPermission& p) { permission = p; });
    QTRY_VERIFY_WITH_TIMEOUT(permission.has_value(), 10000);
    // With no logind, the permission says it was not asked, has no word, and carries the
    // ServiceUnknown error.
    QVERIFY(!permission->asked);
    QVERIFY(permission->word.isEmpty());
    QVERIFY2(permission->error.contains(QStringLiteral("ServiceUnknown")),
             qPrintable(permission->error));
}

void TestLogind::noBusAtAll() {
    // Connecting to a socket path that does not exist gives a connection that is not connected.
    const QDBusConnection dead = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/ts-no-bus"), QStringLiteral("dead"));
    QVERIFY(!dead.isConnected());
    LogindPower power(dead);
    const PowerResult r = requestAndWait(power, PowerAction::PowerOff, false);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
}

void TestLogind::listsTheLocks() {
    LogindPower power(m_bus->connection());
    auto list = [&] {
        // The outer optional says whether an answer came; the inner one says whether the query
        // worked, an empty list meaning no locks and nullopt meaning failure.
        std::optional<std::optional<QList<Inhibitor>>> locks;
        power.listInhibitors([&](const std::optional<QList<Inhibitor>>& l) { locks = l; });
        // qFatal, since a lambda that returns a value cannot use QVERIFY.
        if (!QTest::qWaitFor([&] { return locks.has_value(); }, 10000))
            qFatal("no answer from the mock logind");
        return *locks;
    };
    // At the start logind holds no locks: the answer is an empty list, not a failure.
    QCOMPARE(list(), std::optional<QList<Inhibitor>>(QList<Inhibitor>()));
    {
        // A package manager's lock, held while its descriptor is open.
        QDBusMessage call =
            QDBusMessage::createMethodCall(kLogin, kPath, kManager, QStringLiteral("Inhibit"));
        // A lock taken straight on logind with what, who, why and mode; the reply carries a file
        // descriptor, and the lock lasts while it is open.
        call.setArguments({QStringLiteral("shutdown:sleep"), QStringLiteral("套件更新"),
                           QStringLiteral("正在安裝更新"), QStringLiteral("block")});
        const QDBusMessage reply = m_bus->connection().call(call, QDBus::Block, 10000);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        const auto fd = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
        // The descriptor lives until the end of this scope, which is what keeps the lock held.
        QVERIFY(fd.isValid());
        const std::optional<QList<Inhibitor>> locks = list();
        QVERIFY(locks);
        QCOMPARE(locks->size(), 1);
        // The four strings come back unchanged, with the uid and pid the mock logind reports for
        // the lock.
        QCOMPARE(locks->at(0),
                 (Inhibitor{"shutdown:sleep", "套件更新", "正在安裝更新", "block", 1000, 123456}));
    }
    // Released with the descriptor.
    QTRY_VERIFY_WITH_TIMEOUT(list() && list()->isEmpty(), 10000);

    // Against a bus with no logind the query fails, and the inner optional is empty.
    PrivateBus empty(PrivateBus::Type::System);
    QVERIFY(empty.isUp());
    LogindPower none(empty.connection());
    std::optional<std::optional<QList<Inhibitor>>> locks;
    none.listInhibitors([&](const std::optional<QList<Inhibitor>>& l) { locks = l; });
    QTRY_VERIFY_WITH_TIMEOUT(locks.has_value(), 10000);
    QVERIFY(!locks->has_value());
}

void TestLogind::toldOfSleepAndWake() {
    LogindPower power(m_bus->connection());
    QList<bool> told;
    // The handler is given true on PrepareForSleep(true) and false on PrepareForSleep(false).
    power.setSleepHandler([&](bool sleeping) { told << sleeping; });
    for (const bool sleeping : {true, false})
        QCOMPARE(mockControl(m_bus->connection(), kLogin, kPath, QStringLiteral("EmitSignal"),
                             {kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
                              QVariantList{sleeping}})
                     .type(),
                 QDBusMessage::ReplyMessage);
    // Both signals are passed on, in the order they were emitted.
    QTRY_COMPARE_WITH_TIMEOUT(told, (QList<bool>{true, false}), 10000);
}

void TestLogind::toldWhenBlockLocksChange() {
    LogindPower power(m_bus->connection());
    int told = 0;
    // Counts how many times the handler is told the locks changed.
    power.setInhibitorsChangedHandler([&] { ++told; });
    auto update = [&](const QString& property, const QVariant& value) {
        return mockControl(m_bus->connection(), kLogin, kPath, QStringLiteral("UpdateProperties"),
                           {kManager, QVariantMap{{property, value}}})
            .type();
    };
    // BlockInhibited is added first, as an empty string, so that it can be updated below.
    mockControl(
        m_bus->connection(), kLogin, kPath, QStringLiteral("AddProperty"),
        {kManager, QStringLiteral("BlockInhibited"), QVariant::fromValue(QDBusVariant(QString()))});
    // Another property changing says nothing of the locks.
    QCOMPARE(update(QStringLiteral("IdleHint"), true), QDBusMessage::ReplyMessage);
    // One change of BlockInhibited, which must count once; the IdleHint change before it must not
    // count.
    QCOMPARE(update(QStringLiteral("BlockInhibited"), QStringLiteral("shutdown:sleep")),
             QDBusMessage::ReplyMessage);
    // logind's signals come in the order it sent them: once a wake sent
    // after both changes is told, both changes have been.
    bool woken = false;
    // Replaces the sleep handler; only a wake, false, sets woken.
    power.setSleepHandler([&](bool sleeping) { woken = !sleeping; });
    QCOMPARE(mockControl(m_bus->connection(), kLogin, kPath, QStringLiteral("EmitSignal"),
                         {kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
                          QVariantList{false}})
                 .type(),
             QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(woken, 10000);
    // Exactly one change was told, for BlockInhibited.
    QCOMPARE(told, 1);
}

void TestLogind::signalsOfAnotherSenderAreIgnored() {
    // Any client may send a signal with logind's path and interface; only
    // logind's own count.
    LogindPower power(m_bus->connection());
    QList<bool> told;
    power.setSleepHandler([&](bool sleeping) { told << sleeping; });
    // A second connection to the same bus, under its own unique name, plays the impostor.
    const QDBusConnection other =
        QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("impostor"));
    QVERIFY(other.isConnected());
    QDBusMessage fake =
        QDBusMessage::createSignal(kPath, kManager, QStringLiteral("PrepareForSleep"));
    // The fake says false; if it got through, told would begin with false.
    fake << false;
    QVERIFY(other.send(fake));
    // The bus has passed the impostor's signal on before it answers the
    // impostor's next call, and so before logind's.
    QVERIFY(other.interface()->isServiceRegistered(kLogin));
    // logind's own comes through, and only it.
    mockControl(
        m_bus->connection(), kLogin, kPath, QStringLiteral("EmitSignal"),
        {kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), QVariantList{true}});
    // Only logind's true was passed on.
    QTRY_COMPARE_WITH_TIMEOUT(told, QList<bool>{true}, 10000);
    // The named connection is closed so it does not outlive the test.
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

QTEST_GUILESS_MAIN(TestLogind)
#include "tst_logind.moc"
