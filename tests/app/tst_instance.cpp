// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeClock.h"
#include "FakeDesk.h"
#include "PrivateBus.h"
#include "app/InstanceService.h"
#include "core/Texts.h"
#include "platform/linux/SessionInstance.h"

#include <QDBusConnectionInterface>
#include <QtTest>
#include <future>

namespace {
const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0, 0));

// One running copy of the program: its service over a fake main window, on a
// connection of its own to the test's session bus.
struct Copy {
    explicit Copy(const PrivateBus& bus, const QString& name)
        : name(name), connection(QDBusConnection::connectToBus(bus.address(), name)),
          instance(connection, InstanceService::kService, InstanceService::kPath) {
        clock.set(kNow);
    }
    ~Copy() { QDBusConnection::disconnectFromBus(name); }
    void ready() { service.setControl(&control); }

    QString name;
    QDBusConnection connection;
    SessionInstance instance;
    FakeClock clock;
    FakeDesk desk;
    RemoteControl control{desk, clock};
    InstanceService service{clock};
};

// A later start asks from a thread of its own, as from another process,
// while this one serves.
std::optional<CommandExit> ask(const SessionInstance& instance, const Command& command) {
    auto answer = std::async(std::launch::async, [&instance, command] {
        return InstanceService::ask(instance, command);
    });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}
} // namespace

class TestInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void oneCopyOwnsTheName();
    void commandsReachTheRunningCopy();
    void badValuesChangeNothing();
    void commandsWaitForTheMainWindow();
    void aCopyThatEndedLeavesTheNameFree();
    void nothingRuns();

private:
    std::unique_ptr<PrivateBus> m_bus;
};

void TestInstance::init() {
    m_bus = std::make_unique<PrivateBus>(PrivateBus::Type::Session);
    QVERIFY(m_bus->isUp());
}

void TestInstance::oneCopyOwnsTheName() {
    Copy first(*m_bus, QStringLiteral("first"));
    Copy second(*m_bus, QStringLiteral("second"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    QCOMPARE(second.instance.claim(&second.service), SessionInstance::Claim::Taken);
    QCOMPARE(m_bus->connection().interface()->serviceOwner(InstanceService::kService).value(),
             first.connection.baseService());
    first.ready();

    // A later start without options brings the running copy to the front.
    const std::optional<CommandExit> exit = ask(second.instance, Command{});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QVERIFY(exit->output.isEmpty());
    QCOMPARE(first.desk.steps, QStringList{"front"});
    QVERIFY(second.desk.steps.isEmpty());
}

void TestInstance::commandsReachTheRunningCopy() {
    Copy first(*m_bus, QStringLiteral("first"));
    Copy later(*m_bus, QStringLiteral("later"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();

    std::optional<CommandExit> exit =
        ask(later.instance,
            Command{Command::Kind::ShutdownAt, QDateTime(kNow.date(), QTime(13, 0, 0))});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QCOMPARE(first.desk.steps,
             QStringList({"target 2026-12-12 13:00:00", "tick shutdown", "press"}));
    QVERIFY(first.desk.running);

    exit = ask(later.instance, Command{Command::Kind::Status, {}});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QCOMPARE(exit->output, first.control.status() + u'\n');
    QVERIFY(exit->output.contains(Texts::StatusTarget.arg("2026-12-12 13:00:00")));

    // "停止" refused: the running copy's window shows why.
    first.desk.refuse = true;
    exit = ask(later.instance, Command{Command::Kind::Cancel, {}});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Failed));
    QCOMPARE(exit->error, Texts::CliRefused);
    QVERIFY(first.desk.running);

    first.desk.refuse = false;
    exit = ask(later.instance, Command{Command::Kind::Cancel, {}});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QCOMPARE(exit->output, first.desk.tip + u'\n' + Texts::StatusStopped + u'\n');
    QVERIFY(!first.desk.running);
}

void TestInstance::badValuesChangeNothing() {
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();
    // The running copy judges a target by its own clock.
    first.clock.set(kNow.addSecs(3600));
    const std::optional<CommandExit> exit = ask(
        first.instance, Command{Command::Kind::AlarmAt, QDateTime(kNow.date(), QTime(12, 30, 0))});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::BadValue));
    QCOMPARE(exit->error, Texts::CliPastTime.arg("2026-12-12 12:30:00"));
    QVERIFY(first.desk.steps.isEmpty());

    // Whatever another client sends.
    QDBusMessage call =
        QDBusMessage::createMethodCall(InstanceService::kService, InstanceService::kPath,
                                       InstanceService::kService, QStringLiteral("ShutdownAt"));
    call << QStringLiteral("2026-13-01 00:00:00");
    QDBusPendingCall pending = m_bus->connection().asyncCall(call);
    QTRY_VERIFY(pending.isFinished());
    QCOMPARE(pending.error().name(), InstanceService::kBadValue);
    QVERIFY(first.desk.steps.isEmpty());
}

void TestInstance::commandsWaitForTheMainWindow() {
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    QDBusMessage call =
        QDBusMessage::createMethodCall(InstanceService::kService, InstanceService::kPath,
                                       InstanceService::kService, QStringLiteral("AlarmAt"));
    call << QStringLiteral("2026-12-12 12:30:00");
    QDBusPendingCall pending = m_bus->connection().asyncCall(call);
    QTest::qWait(200);
    QVERIFY(!pending.isFinished());
    QVERIFY(first.desk.steps.isEmpty());
    first.ready();
    QTRY_VERIFY(pending.isFinished());
    QVERIFY(!pending.isError());
    QCOMPARE(first.desk.steps, QStringList({"target 2026-12-12 12:30:00", "tick alarm", "press"}));
}

void TestInstance::aCopyThatEndedLeavesTheNameFree() {
    auto first = std::make_unique<Copy>(*m_bus, QStringLiteral("first"));
    QCOMPARE(first->instance.claim(&first->service), SessionInstance::Claim::Owned);
    first.reset();
    Copy next(*m_bus, QStringLiteral("next"));
    // The bus frees the name as soon as it sees the connection go.
    SessionInstance::Claim claim = SessionInstance::Claim::Taken;
    for (int i = 0; i < 100 && claim == SessionInstance::Claim::Taken; ++i) {
        QTest::qWait(i == 0 ? 0 : 50);
        claim = next.instance.claim(&next.service);
    }
    QCOMPARE(claim, SessionInstance::Claim::Owned);
}

void TestInstance::nothingRuns() {
    Copy lone(*m_bus, QStringLiteral("lone"));
    QVERIFY(!ask(lone.instance, Command{Command::Kind::Status, {}}));

    SessionInstance noBus(QDBusConnection(QStringLiteral("no such connection")),
                          InstanceService::kService, InstanceService::kPath);
    QCOMPARE(noBus.claim(&lone.service), SessionInstance::Claim::NoBus);
    const std::optional<CommandExit> exit = InstanceService::ask(noBus, Command{});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Failed));
    QCOMPARE(exit->error, Texts::CliNoBus);
}

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
