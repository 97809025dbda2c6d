// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "core/AppError.h"
#include "core/Texts.h"
#include "platform/ErrorReport.h"
#include "platform/PowerRefusal.h"
#include "platform/RuntimeLibrary.h"
#include "platform/Screen.h"
#include "platform/SecondTimer.h"
#include "platform/WindowSystem.h"
#include "platform/linux/TerminalText.h"

#include <QtTest>
#include <clocale>

// Qt Test runs each private slot as a test; each slot ending in _data fills a table, and its
// partner slot fetches the columns by name and runs once for each row.
class TestPlatformLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorReportText_data();
    void errorReportText();
    void errorReportRun();
    void secondTimerInterval_data();
    void secondTimerInterval();
    void panel_data();
    void panel();
    void preferredWindowSystem_data();
    void preferredWindowSystem();
    void terminalText_data();
    void terminalText();
    void blockerNames_data();
    void blockerNames();
    void runtimeLibrary_data();
    void runtimeLibrary();
};

// Going by the rows, a message gains a trailing full stop unless it already ends in one or in a
// closing parenthesis; a non-Latin last character or a slash still gets one, and an empty message
// stays empty rather than becoming a lone full stop.
void TestPlatformLogic::errorReportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << QStringLiteral("No MCI device open")
                            << QStringLiteral("No MCI device open.");
    QTest::newRow("parenthesis") << QStringLiteral("List index out of bounds (0)")
                                 << QStringLiteral("List index out of bounds (0)");
    QTest::newRow("full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
    QTest::newRow("Chinese") << QStringLiteral("錯誤") << QStringLiteral("錯誤.");
    QTest::newRow("slash") << QStringLiteral("Cannot open file /tmp/")
                           << QStringLiteral("Cannot open file /tmp/.");
    QTest::newRow("empty") << QString() << QString();
}

void TestPlatformLogic::errorReportText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // ErrorReport::text works on the message alone, so no dialogs are needed to check the wording.
    QCOMPARE(ErrorReport::text(message), shown);
}

void TestPlatformLogic::errorReportRun() {
    // A failure of any kind is shown in the error report, once, and goes no
    // further; a handler that succeeds shows nothing.
    FakeDialogs dialogs;
    // An AppError is shown as its own message, with the full stop that ErrorReport::text adds.
    ErrorReport::run(dialogs, [] { throw AppError(QStringLiteral("No MCI device open")); });
    // A std::runtime_error is shown as its what() text behind a fixed prefix, and it still ends in
    // a full stop.
    ErrorReport::run(dialogs, [] { throw std::runtime_error("boom"); });
    // A thrown int has no text, so the report shows "?" behind the same prefix.
    ErrorReport::run(dialogs, [] { throw 42; });
    // A handler that returns normally adds no dialog, so the count below is 3 and not 4.
    ErrorReport::run(dialogs, [] {});
    // The fake counts every dialog it was asked to show, so a failure reported twice would raise
    // this count.
    QCOMPARE(dialogs.shown.size(), 3);
    QCOMPARE(dialogs.errors(), QStringList({QStringLiteral("No MCI device open."),
                                            QStringLiteral("未預期的錯誤: boom."),
                                            QStringLiteral("未預期的錯誤: ?.")}));
}

// msec is where in the second the fake clock stands; first says whether the timer is asking for
// its first tick.
void TestPlatformLogic::secondTimerInterval_data() {
    QTest::addColumn<SecondTimer::FirstTick>("mode");
    QTest::addColumn<int>("msec");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("interval");
    const auto afterOne = SecondTimer::FirstTick::AfterOneSecond;
    const auto next = SecondTimer::FirstTick::NextSecond;
    // The schedule's first tick comes a second after the start, wherever in
    // the second that falls; the ticks after it land on whole seconds.
    QTest::newRow("first, mid-second") << afterOne << 300 << true << 1000;
    QTest::newRow("first, on the second") << afterOne << 0 << true << 1000;
    QTest::newRow("first, late in the second") << afterOne << 998 << true << 1000;
    // Later ticks, and NextSecond's first tick, wait until 2 ms past the next whole second: at 300
    // ms that is 1000 − 300 + 2 = 702.
    QTest::newRow("first at the next second") << next << 300 << true << 702;
    // At 998 ms the wait is 1000 − 998 + 2 = 4 ms, so no full second is skipped.
    QTest::newRow("first at the next second, late") << next << 998 << true << 4;
    // At 2 ms the wait is 1000 − 2 + 2 = 1000, so a tick that landed on time keeps a full second.
    QTest::newRow("next, just landed") << afterOne << 2 << false << 1000;
    // A tick that woke at 997 ms, just before the boundary, waits only 5 ms to reach the second it
    // was meant for.
    QTest::newRow("next, woke early") << afterOne << 997 << false << 5;
    QTest::newRow("next, late") << next << 400 << false << 602;
}

void TestPlatformLogic::secondTimerInterval() {
    QFETCH(SecondTimer::FirstTick, mode);
    QFETCH(int, msec);
    QFETCH(bool, first);
    QFETCH(int, interval);
    FakeClock clock;
    // Only the milliseconds change between rows; the date and the whole seconds are fixed.
    clock.set(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0, msec)));
    SecondTimer timer(clock, mode, QStringLiteral("t"), nullptr);
    // nextInterval is called directly, so no event loop runs and nothing waits in real time.
    QCOMPARE(timer.nextInterval(first), interval);
}

// The panel is the strip of the screen that the work area leaves out.
void TestPlatformLogic::panel_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("panel");
    const QRect s(0, 0, 800, 600);
    QTest::newRow("bottom") << s << QRect(0, 0, 800, 570) << QRect(0, 570, 800, 30);
    QTest::newRow("top") << s << QRect(0, 24, 800, 576) << QRect(0, 0, 800, 24);
    QTest::newRow("left") << s << QRect(48, 0, 752, 600) << QRect(0, 0, 48, 600);
    QTest::newRow("right") << s << QRect(0, 0, 752, 600) << QRect(752, 0, 48, 600);
    // The work area leaves 24 px at the top and 30 px at the bottom; the larger strip, the 30 px
    // one along the bottom, is the one returned.
    QTest::newRow("two panels: the larger")
        << s << QRect(0, 24, 800, 546) << QRect(0, 570, 800, 30);
    // With no strip left out, the result is a zero-height rectangle at y = 600, the screen's
    // bottom edge.
    QTest::newRow("none: a line along the bottom") << s << s << QRect(0, 600, 800, 0);
    // A null work area gives the same zero-height line along the bottom as a full one.
    QTest::newRow("no work area") << s << QRect() << QRect(0, 600, 800, 0);
    // The 1920 px x offset carries into the result, so the panel is in the same global coordinates
    // as the screen.
    QTest::newRow("second screen")
        << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 994) << QRect(1920, 994, 1280, 30);
}

void TestPlatformLogic::panel() {
    QFETCH(QRect, screen);
    QFETCH(QRect, workArea);
    QFETCH(QRect, panel);
    QCOMPARE(Screen::panel({screen, workArea}), panel);
}

// An empty preferred value means no platform is chosen for Qt; windows and withoutQtWayland say
// whether a display is usable with and without Qt's Wayland platform installed.
void TestPlatformLogic::preferredWindowSystem_data() {
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("preferred");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("withoutQtWayland");
    QTest::newRow("X11") << QByteArray() << QByteArray() << QByteArray("x11") << QByteArray(":0")
                         << QByteArray() << true << true;
    // In a Wayland session that also sets DISPLAY, "xcb" is preferred.
    QTest::newRow("Wayland with XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
        << QByteArray("xcb") << true << true;
    // XDG_SESSION_TYPE alone is enough to count as a Wayland session; DISPLAY still leads to
    // "xcb".
    QTest::newRow("Wayland session type only")
        << QByteArray() << QByteArray() << QByteArray("wayland") << QByteArray(":1")
        << QByteArray("xcb") << true << true;
    // With no DISPLAY nothing is preferred, and a window can open only if Qt's Wayland platform is
    // installed.
    QTest::newRow("Wayland without XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray()
        << QByteArray() << true << false;
    // When QT_QPA_PLATFORM is set, nothing is preferred, so the user's value stands.
    QTest::newRow("the user's choice stands")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray(":0") << QByteArray() << true << true;
    // A text console has no display at all, whether or not Qt's Wayland platform is installed.
    QTest::newRow("a terminal without a display")
        << QByteArray() << QByteArray() << QByteArray("tty") << QByteArray() << QByteArray()
        << false << false;
    // An offscreen platform counts as usable without any display variable.
    QTest::newRow("a platform without a display")
        << QByteArray("offscreen") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
        << true << true;
}

void TestPlatformLogic::preferredWindowSystem() {
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, preferred);
    QFETCH(bool, windows);
    QFETCH(bool, withoutQtWayland);
    // All four keys are present, so in this test an empty value stands for an unset variable.
    const QHash<QByteArray, QByteArray> env = {{"QT_QPA_PLATFORM", qpa},
                                               {"WAYLAND_DISPLAY", wayland},
                                               {"XDG_SESSION_TYPE", session},
                                               {"DISPLAY", display}};
    // The lookup is passed in instead of reading the process environment, so every row gets
    // exactly its own variables.
    auto variable = [&](const char* name) { return env.value(name); };
    QCOMPARE(WindowSystem::preferredPlatform(variable), preferred);
    using WindowSystem::Display;
    int asked = 0;
    // support(installed) builds the check for Qt's Wayland platform; each call to that check is
    // counted in the shared asked.
    const auto support = [&asked](bool installed) {
        return [&asked, installed] {
            ++asked;
            return installed;
        };
    };
    // With the platform installed, the display is usable exactly in the rows marked windows.
    QCOMPARE(WindowSystem::display(variable, support(true)) == Display::Usable, windows);
    // Without Qt's Wayland platform, a Wayland display alone opens no window,
    // and the user is told what to install.
    const Display without = WindowSystem::display(variable, support(false));
    QCOMPARE(without == Display::Usable, withoutQtWayland);
    // WaylandUnsupported is returned only where a display exists that nothing but Qt's Wayland
    // platform could open.
    QCOMPARE(without == Display::WaylandUnsupported, windows && !withoutQtWayland);
    // Asked only where it matters: a file system search at every start costs.
    QCOMPARE(asked > 0, windows && !withoutQtWayland);
}

// who and why come from another program's power lock; line is the Texts::powerBlocker template
// filled with the cleaned texts.
void TestPlatformLogic::blockerNames_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("line");
    QTest::newRow("as given") << QStringLiteral("套件更新") << QStringLiteral("正在安裝更新")
                              << Texts::powerBlocker().arg("套件更新", "正在安裝更新");
    // Another program's words may not turn the window's line around.
    QTest::newRow("bidirectional formatting")
        << QStringLiteral("\u202Ebackup\u202C") << QStringLiteral("\u2067copy\u2069 \u200Fdisk")
        << Texts::powerBlocker().arg("backup", "copy disk");
    // CR, LF, tab and ESC are removed without being replaced by spaces, so "burn\r\nCD" becomes
    // "burnCD"; the printable rest of the escape sequence, "[1m", stays.
    QTest::newRow("controls") << QStringLiteral("burn\r\nCD") << QStringLiteral("\x1b[1mnow\t!")
                              << Texts::powerBlocker().arg("burnCD", "[1mnow!");
}

void TestPlatformLogic::blockerNames() {
    QFETCH(QString, who);
    QFETCH(QString, why);
    QFETCH(QString, line);
    // Only who and why vary between rows; the other fields are fixed.
    const Inhibitor lock{QStringLiteral("shutdown"), who, why, QStringLiteral("block"), 1000, 42};
    // With a single lock, names returns a single filled line.
    QCOMPARE(PowerRefusal::names({lock}), line);
}

// The names are tried in order; function is the second symbol to resolve; an empty error means the
// load succeeds, otherwise the loader's message must contain it.
void TestPlatformLogic::runtimeLibrary_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("error");
    const QString libc = QStringLiteral("libc.so.6");
    const QString none = QStringLiteral("libts-no-such-library.so.1");
    QTest::newRow("loaded") << QStringList{libc} << QByteArray("getpid") << QString();
    // The first name fails to load and libc is used instead.
    QTest::newRow("the first that loads")
        << QStringList{none, libc} << QByteArray("getpid") << QString();
    // When no library loads, the error names the library.
    QTest::newRow("no library") << QStringList{none} << QByteArray("getpid") << none;
    // libc loads, but one missing symbol fails the whole load, and the error names that function.
    QTest::newRow("a function missing") << QStringList{libc} << QByteArray("ts_no_such_function")
                                        << QStringLiteral("ts_no_such_function");
}

void TestPlatformLogic::runtimeLibrary() {
    QFETCH(QStringList, names);
    QFETCH(QByteArray, function);
    QFETCH(QString, error);
    using GetPid = int();
    GetPid* getPid = nullptr;
    GetPid* other = nullptr;
    RuntimeLibrary library;
    // Each pair is a function pointer and the symbol that load resolves into it; getpid is asked
    // for in every row.
    const bool loaded = library.load(names, {{getPid, "getpid"}, {other, function.constData()}});
    QCOMPARE(loaded, error.isEmpty());
    QCOMPARE(library.isLoaded(), loaded);
    if (!loaded) {
        // The loader's words, naming what is missing; nothing half-loaded.
        QVERIFY2(library.error().contains(error), qPrintable(library.error()));
        // Even getpid, which libc has, stays null when another symbol fails.
        QVERIFY(!getPid);
        QVERIFY(!other);
        return;
    }
    // A call through the resolved pointer returns the process id that Qt reports, which shows the
    // pointer reached the real getpid.
    QCOMPARE(getPid(), int(QCoreApplication::applicationPid()));
    library.unload();
    // unload clears the pointers it filled, as well as the loaded state.
    QVERIFY(!getPid);
    QVERIFY(!library.isLoaded());
}

// The GUI-less main uses a QCoreApplication; the slots defined below it are already declared in
// the class.
QTEST_GUILESS_MAIN(TestPlatformLogic)
void TestPlatformLogic::terminalText_data() {
    // locale is applied to LC_CTYPE; bytes is what encode must produce under it.
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << QByteArray("zh_TW.UTF-8") << QStringLiteral("排程: 停止\n")
                           << QStringLiteral("排程: 停止\n").toUtf8();
    QTest::newRow("Big5") << QByteArray("zh_TW.BIG5") << QStringLiteral("排程: 停止\n")
                          << QByteArray("\xB1\xC6\xB5\x7B: \xB0\xB1\xA4\xEE\n");
    // A character Big5 lacks becomes one "?", and the text goes on.
    QTest::newRow("Big5 without the character")
        << QByteArray("zh_TW.BIG5") << QStringLiteral("a\u23F0b\U0001F600c") << QByteArray("a?b?c");
    // 1000 characters must come out whole, as the same two bytes repeated 1000 times.
    QTest::newRow("long") << QByteArray("zh_TW.BIG5") << QString(1000, u'停')
                          << QByteArray("\xB0\xB1").repeated(1000);
}

void TestPlatformLogic::terminalText() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // A null argument queries the locale without changing it; the result is copied because the
    // next setlocale call may overwrite the returned string.
    const QByteArray before = std::setlocale(LC_CTYPE, nullptr);
    // setlocale returns null for a locale that isn't installed, and the test stops here instead of
    // encoding under the wrong one.
    QVERIFY2(std::setlocale(LC_CTYPE, locale.constData()),
             "the locale is not installed: scripts/deps makes it");
    // encode depends on the process's LC_CTYPE, which is why the locale is switched around this
    // call.
    const QByteArray encoded = TerminalText::encode(text);
    // The locale is restored before QCOMPARE, which returns from the slot on failure and would
    // otherwise leave it changed for later tests.
    std::setlocale(LC_CTYPE, before.constData());
    QCOMPARE(encoded, bytes);
}

#include "tst_platform_logic.moc"
