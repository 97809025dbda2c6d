// SPDX-License-Identifier: GPL-3.0-or-later
#include "MockCalls.h"
#include "PrivateBus.h"
#include "platform/linux/DesktopIdleInhibitor.h"

#include <QDBusArgument>
#include <QtTest>

namespace {
// Each service, object path and interface the mocks stand up or the inhibitor is expected to call,
// as constants so the request paths built below match the mock's own code.
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
// The holder's name and the reason are not ASCII, so every comparison of them against what the
// mocks recorded or logind lists also checks that they cross D-Bus unchanged.
const QString kWho = QStringLiteral("定時關機程式");
const QString kReason = QStringLiteral("音樂鬧鐘 07:00:00");

// The locks logind holds, as "what who why mode".
QStringList logindLocks(const QDBusConnection& bus) {
    // ListInhibitors is called blocking, with a ten-second timeout, so each call here reads
    // logind's state as it is at that moment.
    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(kLogin, kLoginPath,
                                                QStringLiteral("org.freedesktop.login1.Manager"),
                                                QStringLiteral("ListInhibitors")),
                 QDBus::Block, 10000);
    QStringList locks;
    // A failed call becomes a one-entry list holding the error, not an empty list, so a comparison
    // against "no locks" fails and shows why instead of passing.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("no answer: ") + reply.errorMessage()};
    // The reply is an array of (what, who, why, mode, uid, pid) structures; uid and pid have to be
    // streamed out to move to the next structure, but only the four strings are kept.
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        list.beginStructure();
        list >> what >> who >> why >> mode >> uid >> pid;
        list.endStructure();
        // Joined with single spaces, e.g. "idle 定時關機程式 音樂鬧鐘 07:00:00 block"; the reason itself
        // holds a space, so these strings are only compared whole, never split again.
        locks << QStringList{what, who, why, mode}.join(u' ');
    }
    list.endArray();
    return locks;
}
} // namespace

// The idle lock against a portal built with python-dbusmock on a private
// session bus and dbusmock's logind on a private system bus.
class TestIdleInhibit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void portalHoldsWhileRunning();
    void logindWhenNoPortalAnswers();
    void logindWhenThePortalRefuses();
    void desktopLockWithoutPortal_data();
    void desktopLockWithoutPortal();
    void releasedBeforeTheAnswerCame();
    void noBusesAtAll();

private:
    void startPortal();
    // A desktop's own idle lock (org.freedesktop.ScreenSaver or
    // org.gnome.SessionManager) whose Inhibit hands out cookie 42, or fails.
    void startDesktopLock(const QString& service, bool refuses);
    // The calls dbusmock recorded on one portal request object, given its full object path.
    QList<MockCall> requestCalls(const QString& request) const;

    // The system bus and its mock logind last the whole test case, while the session bus is made
    // anew in each init and dropped in cleanup, so every test starts with no portal or desktop
    // lock unless it starts one.
    std::unique_ptr<PrivateBus> m_system;
    std::unique_ptr<PrivateBus> m_session;
};

void TestIdleInhibit::initTestCase() {
    // logind is started once; its locks outlive a single test, which is why cleanup waits for them
    // to be gone.
    m_system = std::make_unique<PrivateBus>(PrivateBus::Type::System);
    QVERIFY(m_system->isUp());
    QVERIFY2(
        m_system->startMock(
            {QStringLiteral("--system"), QStringLiteral("-t"), QStringLiteral("logind")}, kLogin),
        "dbusmock logind did not start");
}

void TestIdleInhibit::init() {
    m_session = std::make_unique<PrivateBus>(PrivateBus::Type::Session);
    QVERIFY(m_session->isUp());
}

void TestIdleInhibit::cleanup() {
    // Dropping the session bus takes down whatever portal or desktop mocks this test started; the
    // system bus and logind stay for the next test.
    m_session.reset();
    // Every lock of a test is gone before the next.
    QTRY_COMPARE_WITH_TIMEOUT(logindLocks(m_system->connection()), QStringList(), 10000);
}

// A portal whose Inhibit hands out a request object with a Close method, as
// xdg-desktop-portal does.
void TestIdleInhibit::startPortal() {
    // The mock is started with its bus name, object path and interface, then waited on by the
    // portal's name.
    QVERIFY(m_session->startMock({kPortal, kPortalPath, kInhibit}, kPortal));
    // Inhibit takes (window, flags, options) as "sua{sv}" and returns an object path built from
    // the options' handle_token; the Python code also creates a Request object at that path whose
    // Close takes and returns nothing.
    const QDBusMessage added = mockControl(
        m_session->connection(), kPortal, kPortalPath, QStringLiteral("AddMethod"),
        {kInhibit, QStringLiteral("Inhibit"), QStringLiteral("sua{sv}"), QStringLiteral("o"),
         QStringLiteral("ret = dbus.ObjectPath('/org/freedesktop/portal/desktop/request/1_1/' + "
                        "args[2]['handle_token'])\n"
                        "self.AddObject(ret, 'org.freedesktop.portal.Request', {}, "
                        "[('Close', '', '', '')])")});
    QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
}

void TestIdleInhibit::startDesktopLock(const QString& service, bool refuses) {
    // The object path follows from the service name, e.g. "org.freedesktop.ScreenSaver" gives
    // "/org/freedesktop/ScreenSaver".
    const QString path = u'/' + QString(service).replace(u'.', u'/');
    QVERIFY(m_session->startMock({service, path, service}, service));
    // GNOME's Inhibit is told apart by the service name: it takes four arguments ("susu", reason
    // third and flags fourth), the screen saver's takes two ("ss", reason second).
    const bool gnome = service.contains(u"gnome");
    const auto add = [&](const QString& method, const QString& in, const QString& out,
                         const QString& code) {
        return mockControl(m_session->connection(), service, path, QStringLiteral("AddMethod"),
                           {service, method, in, out, code})
            .type();
    };
    // A refusing lock raises AccessDenied from Inhibit; otherwise Inhibit returns cookie 42, which
    // desktopLockWithoutPortal expects back on release.
    QCOMPARE(add(QStringLiteral("Inhibit"), gnome ? QStringLiteral("susu") : QStringLiteral("ss"),
                 QStringLiteral("u"),
                 refuses ? QStringLiteral("raise dbus.exceptions.DBusException('no', "
                                          "name='org.freedesktop.DBus.Error.AccessDenied')")
                         : QStringLiteral("ret = 42")),
             QDBusMessage::ReplyMessage);
    // The release method is spelled Uninhibit for GNOME and UnInhibit for the screen saver; it
    // takes the cookie and does nothing.
    QCOMPARE(add(gnome ? QStringLiteral("Uninhibit") : QStringLiteral("UnInhibit"),
                 QStringLiteral("u"), QString(), QString()),
             QDBusMessage::ReplyMessage);
}

QList<MockCall> TestIdleInhibit::requestCalls(const QString& request) const {
    return mockCalls(m_session->connection(), kPortal, request);
}

void TestIdleInhibit::portalHoldsWhileRunning() {
    startPortal();
    // The inhibitor is handed the session bus, the system bus and the name it holds locks under.
    DesktopIdleInhibitor inhibitor(m_session->connection(), m_system->connection(), kWho);
    inhibitor.hold(kReason);
    // held() changes only once the portal's reply arrives through the event loop, hence the
    // retrying compare.
    QTRY_COMPARE(inhibitor.held(), DesktopIdleInhibitor::Held::Portal);
    // Exactly one call on the portal object: the inhibitor asked once and did not ask again.
    const QList<MockCall> calls = mockCalls(m_session->connection(), kPortal, kPortalPath);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].method, QStringLiteral("Inhibit"));
    // The Idle flag only: never suspend, logout or user switch.
    QCOMPARE(calls[0].args.value(1).toUInt(), 8u);
    // The options dictionary comes back from the mock as a D-Bus argument, so it is cast before
    // its keys are read.
    const QVariantMap options = qdbus_cast<QVariantMap>(calls[0].args.value(2));
    QCOMPARE(options.value(QStringLiteral("reason")).toString(), kReason);
    // The request path is built the same way as the mock's Inhibit builds it, from the
    // handle_token the inhibitor chose.
    const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/") +
                            options.value(QStringLiteral("handle_token")).toString();
    // Nothing has been called on the request while the lock is held.
    QVERIFY(requestCalls(request).isEmpty());
    // A lock held through the portal leaves logind with none.
    QCOMPARE(logindLocks(m_system->connection()), QStringList());

    // Released the moment the schedule stops.
    inhibitor.release();
    // held() is Nothing as soon as release returns, while the Close reaches the mock only later,
    // which the next line waits for.
    QCOMPARE(inhibitor.held(), DesktopIdleInhibitor::Held::Nothing);
    QTRY_COMPARE(requestCalls(request).size(), 1);
    QCOMPARE(requestCalls(request)[0].method, QStringLiteral("Close"));
}

void TestIdleInhibit::logindWhenNoPortalAnswers() {
    // No portal was started on this test's fresh session bus, so the inhibitor has to fall back to
    // logind on the system bus.
    DesktopIdleInhibitor inhibitor(m_session->connection(), m_system->connection(), kWho);
    inhibitor.hold(kReason);
    QTRY_COMPARE(inhibitor.held(), DesktopIdleInhibitor::Held::Logind);
    // The one logind lock is "idle", under kWho, with kReason as its reason, in "block" mode.
    QCOMPARE(
        logindLocks(m_system->connection()),
        QStringList{QStringLiteral("idle ") + kWho + u' ' + kReason + QStringLiteral(" block")});
    inhibitor.release();
    QTRY_COMPARE(logindLocks(m_system->connection()), QStringList());

    // A new run holds a new lock; the program ending gives it back.
    {
        // The inner scope destroys this inhibitor without calling release; the check after the
        // scope expects its lock gone all the same.
        DesktopIdleInhibitor again(m_session->connection(), m_system->connection(), kWho);
        again.hold(QStringLiteral("定時關機 23:30:00"));
        QTRY_COMPARE(again.held(), DesktopIdleInhibitor::Held::Logind);
        // Only this run's lock is listed, since the first one was released above.
        QCOMPARE(logindLocks(m_system->connection()).size(), 1);
    }
    QTRY_COMPARE(logindLocks(m_system->connection()), QStringList());
}

void TestIdleInhibit::logindWhenThePortalRefuses() {
    startPortal();
    DesktopIdleInhibitor inhibitor(m_session->connection(), m_system->connection(), kWho);
    inhibitor.hold(kReason);
    // The portal is counted as holding as soon as its Inhibit returns a request path, before any
    // Response comes.
    QTRY_COMPARE(inhibitor.held(), DesktopIdleInhibitor::Held::Portal);
    const QList<MockCall> calls = mockCalls(m_session->connection(), kPortal, kPortalPath);
    QCOMPARE(calls.size(), 1);
    const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/") +
                            qdbus_cast<QVariantMap>(calls[0].args.value(2))
                                .value(QStringLiteral("handle_token"))
                                .toString();
    // The desktop's backend says no (2: ended otherwise).
    mockControl(m_session->connection(), kPortal, request, QStringLiteral("EmitSignal"),
                {kRequest, QStringLiteral("Response"), QStringLiteral("ua{sv}"),
                 QVariant::fromValue(QVariantList{2u, QVariantMap()})});
    // A Response with code 2 on the request makes the inhibitor drop the portal and take a logind
    // lock instead.
    QTRY_COMPARE(inhibitor.held(), DesktopIdleInhibitor::Held::Logind);
    QCOMPARE(logindLocks(m_system->connection()).size(), 1);
    inhibitor.release();
    QTRY_COMPARE(logindLocks(m_system->connection()), QStringList());
}

// Each row says which desktop locks to start, whether the screen saver refuses, and which kind of
// hold is expected.
void TestIdleInhibit::desktopLockWithoutPortal_data() {
    QTest::addColumn<bool>("screenSaver");
    QTest::addColumn<bool>("screenSaverRefuses");
    QTest::addColumn<bool>("gnome");
    QTest::addColumn<int>("held");
    using Held = DesktopIdleInhibitor::Held;
    QTest::newRow("KDE, Xfce") << true << false << false << int(Held::ScreenSaver);
    QTest::newRow("GNOME") << false << false << true << int(Held::SessionManager);
    // Both locks are started and the screen saver refuses, so the expected hold is GNOME's: a
    // refusal moves on to the next desktop lock.
    QTest::newRow("a screen saver that refuses")
        << true << true << true << int(Held::SessionManager);
}

void TestIdleInhibit::desktopLockWithoutPortal() {
    QFETCH(bool, screenSaver);
    QFETCH(bool, screenSaverRefuses);
    QFETCH(bool, gnome);
    QFETCH(int, held);
    const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString kGnome = QStringLiteral("org.gnome.SessionManager");
    // No portal is started here, so only the desktop's own locks and logind are left to the
    // inhibitor.
    if (screenSaver)
        startDesktopLock(kScreenSaver, screenSaverRefuses);
    if (gnome)
        startDesktopLock(kGnome, false);
    // The service expected to hold the lock follows from the expected kind of hold; in the
    // refusing row that is GNOME's.
    const QString service =
        held == int(DesktopIdleInhibitor::Held::ScreenSaver) ? kScreenSaver : kGnome;
    const QString path = u'/' + QString(service).replace(u'.', u'/');

    DesktopIdleInhibitor inhibitor(m_session->connection(), m_system->connection(), kWho);
    inhibitor.hold(kReason);
    QTRY_COMPARE(int(inhibitor.held()), held);
    // Only calls on the holding service are counted; in the refusing row the screen saver's failed
    // Inhibit is not checked.
    const QList<MockCall> calls = mockCalls(m_session->connection(), service, path);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].method, QStringLiteral("Inhibit"));
    QCOMPARE(calls[0].args.value(0).toString(), kWho);
    if (service == kGnome) {
        QCOMPARE(calls[0].args.value(2).toString(), kReason);
        // The idle flag only: never logging out, switching users or suspending.
        QCOMPARE(calls[0].args.value(3).toUInt(), 8u);
    } else {
        QCOMPARE(calls[0].args.value(1).toString(), kReason);
    }
    // Holding a desktop lock leaves logind with none.
    QCOMPARE(logindLocks(m_system->connection()), QStringList());

    // Given back with its cookie the moment the schedule stops.
    inhibitor.release();
    // The second recorded call on the holding service is the release.
    QTRY_COMPARE(mockCalls(m_session->connection(), service, path).size(), 2);
    const MockCall given = mockCalls(m_session->connection(), service, path)[1];
    // Compared without case, so both spellings, Uninhibit and UnInhibit, match.
    QVERIFY(given.method.compare(QStringLiteral("uninhibit"), Qt::CaseInsensitive) == 0);
    // The cookie given back is the 42 the mock handed out.
    QCOMPARE(given.args.value(0).toUInt(), 42u);
}

void TestIdleInhibit::releasedBeforeTheAnswerCame() {
    startPortal();
    DesktopIdleInhibitor inhibitor(m_session->connection(), m_system->connection(), kWho);
    // release comes straight after hold, before the event loop has run, so the portal's reply can
    // only arrive after the lock was dropped.
    inhibitor.hold(kReason);
    inhibitor.release();
    // The portal's late answer is given back at once.
    QTRY_COMPARE(mockCalls(m_session->connection(), kPortal, kPortalPath).size(), 1);
    const QString request =
        QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/") +
        qdbus_cast<QVariantMap>(
            mockCalls(m_session->connection(), kPortal, kPortalPath)[0].args.value(2))
            .value(QStringLiteral("handle_token"))
            .toString();
    // Only the count of calls on the request is checked here; portalHoldsWhileRunning checks that
    // such a call is Close.
    QTRY_COMPARE(requestCalls(request).size(), 1);
    // The late answer does not change what is held.
    QCOMPARE(inhibitor.held(), DesktopIdleInhibitor::Held::Nothing);
}

void TestIdleInhibit::noBusesAtAll() {
    // A connection looked up by a name never opened is not connected, and held() is Nothing at
    // once, with no waiting; release with nothing held must simply return.
    const QDBusConnection none(QStringLiteral("no such connection"));
    DesktopIdleInhibitor inhibitor(none, none, kWho);
    inhibitor.hold(kReason);
    QCOMPARE(inhibitor.held(), DesktopIdleInhibitor::Held::Nothing);
    inhibitor.release();
}

QTEST_GUILESS_MAIN(TestIdleInhibit)
#include "tst_idleinhibit.moc"
