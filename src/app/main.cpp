// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppWindows.h"
#include "app/CommandLine.h"
#include "app/InstanceService.h"
#include "app/StayAwake.h"
#include "app/ui/Unit1.h"
#include "core/Language.h"
#include "core/Texts.h"
#include "platform/SystemClock.h"
#include "platform/WindowSystem.h"
#include "platform/linux/CanberraAlarmTone.h"
#include "platform/linux/CanberraBeep.h"
#include "platform/linux/DesktopIdleInhibitor.h"
#include "platform/linux/DesktopShutdownPrompt.h"
#include "platform/linux/DetachedProgram.h"
#include "platform/linux/FreedMemory.h"
#include "platform/linux/LogindPower.h"
#include "platform/linux/SessionInstance.h"
#include "platform/linux/TerminalText.h"
#include "platform/mpv/HelperMediaDevice.h"
#include "platform/mpv/MusicHelper.h"
#include "platform/qt/QtBeep.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtModalLoop.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtTrayHost.h"
#include "tray/AnimTray.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QLocale>
#include <QScreen>
#include <QSessionManager>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

namespace {

// How long a start waits for the copy it started in the background to own
// its name on the session bus.
constexpr int kDetachedStartMs = 30000;

QByteArray variable(const char* name) {
    return qgetenv(name);
}

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The name, the version, and the language of every text, Qt's own (its
// dialogs, calendars and the command line's errors) included: the desktop's,
// before anything is printed or shown.
void identify() {
    QCoreApplication::setApplicationName(QStringLiteral("timed-shutdown"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TS_VERSION));
    Language::use(Language::choose(QLocale::system().uiLanguages()));
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(TerminalText::encode(text).constData(), stream);
}

void printError(const QString& text) {
    if (text.isEmpty())
        return;
    const QString line = QCoreApplication::applicationName() + QStringLiteral(": ") + text;
    print(stderr, line.endsWith(u'\n') ? line : line + u'\n');
}

int finish(const CommandExit& exit) {
    print(stdout, exit.output);
    printError(exit.error);
    return exit.status;
}

SessionInstance sessionInstance() {
    return SessionInstance(QDBusConnection::sessionBus(), InstanceService::kService,
                           InstanceService::kPath);
}

// How a command ends when no copy runs and none is started for it.
CommandExit withNoCopy(const Command& command, WindowSystem::Display display) {
    switch (command.kind) {
    case Command::Kind::Status:
    case Command::Kind::Cancel:
        return CommandExit{ExitStatus::Ok, Texts::cliNotRunning() + u'\n', QString()};
    case Command::Kind::Postpone:
        return CommandExit{ExitStatus::Failed, QString(), Texts::cliNothingToPostpone()};
    default:
        return CommandExit{ExitStatus::Failed, QString(),
                           display == WindowSystem::Display::WaylandUnsupported
                               ? Texts::cliNoWaylandSupport()
                               : Texts::cliNoDisplay()};
    }
}

// A start that only asks the running copy, or that has no display to open
// windows on.
int askWithoutWindows(int& argc, char* argv[], WindowSystem::Display display) {
    QCoreApplication app(argc, argv);
    identify();
    const CommandLine::Parsed parsed =
        CommandLine::parse(QCoreApplication::arguments(), SystemClock().now());
    if (!parsed.command)
        return finish(parsed.exit);
    if (const std::optional<CommandExit> exit =
            InstanceService::ask(sessionInstance(), *parsed.command))
        return finish(*exit);
    return finish(withNoCopy(*parsed.command, display));
}

// Qt on the window system it serves best.
void chooseWindowSystem() {
    const QByteArray qpa = WindowSystem::preferredPlatform(variable);
    if (!qpa.isEmpty())
        qputenv("QT_QPA_PLATFORM", qpa);
}

// The application's name, texts and look.
void setUpApplication() {
    identify();
    QGuiApplication::setDesktopFileName(QStringLiteral(TS_APP_ID));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// A command for the running copy; with none running, a copy started in the
// background, so that the terminal is free at once. Empty when there is no
// session bus to reach a copy by: this start then runs the command itself.
std::optional<CommandExit> handOver(const SessionInstance& instance, const Command& command) {
    if (instance.owner().kind == SessionInstance::Owner::Kind::NoBus)
        return std::nullopt;
    if (const std::optional<CommandExit> exit = InstanceService::ask(instance, command))
        return exit;
    const QStringList arguments =
        command.hidden ? QStringList{QStringLiteral("--hidden")} : QStringList();
    const qint64 pid = DetachedProgram::start(QCoreApplication::applicationFilePath(), arguments);
    if (pid == 0)
        return CommandExit{ExitStatus::Failed, QString(), Texts::cliNotStarted()};
    if (!instance.waitForOwner([pid] { return DetachedProgram::isRunning(pid); },
                               kDetachedStartMs)) {
        return CommandExit{ExitStatus::Failed, QString(),
                           DetachedProgram::isRunning(pid)
                               ? Texts::cliStartSilent().arg(kDetachedStartMs / 1000)
                               : Texts::cliStartEnded()};
    }
    if (const std::optional<CommandExit> exit = InstanceService::ask(instance, command))
        return exit;
    return CommandExit{ExitStatus::Failed, QString(), Texts::cliStartEnded()};
}

// One copy per user: this start becomes it and serves `service`, or a copy
// already running does what this start asks and this one ends as it says.
std::optional<CommandExit> claimOrAsk(SessionInstance& instance, InstanceService& service,
                                      const Command& command) {
    SessionInstance::Claim claim = instance.claim(&service);
    for (int tries = 0; claim == SessionInstance::Claim::Taken && tries < 3; ++tries) {
        if (const std::optional<CommandExit> exit = InstanceService::ask(instance, command))
            return exit;
        // That copy ended meanwhile: this one takes its place.
        claim = instance.claim(&service);
    }
    if (claim == SessionInstance::Claim::Taken)
        return CommandExit{ExitStatus::Failed, QString(), Texts::cliNoAnswer().arg(QString())};
    if (claim == SessionInstance::Claim::NoBus)
        printError(Texts::cliNoBus());
    return std::nullopt;
}

// A start from the desktop has no terminal to read: what kept it from the
// running copy is said in a box as well.
int endStart(const CommandExit& exit) {
    const int status = finish(exit);
    if (status != ExitStatus::Ok) {
        QtDialogs dialogs;
        dialogs.notice(exit.error);
    }
    return status;
}

// The desktop asks before it logs off or shuts down; the close query may
// refuse.
void answerTheSession(QApplication& app, TForm1& form1) {
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form1,
                     [&form1](QSessionManager& manager) {
                         if (!manager.allowsInteraction())
                             return;
                         bool canClose = true;
                         form1.SessionEndQuery(canClose);
                         manager.release();
                         if (!canClose)
                             manager.cancel();
                     });
}

// Centred on the screen; on screen at once, or waiting in the notification
// area (minimised where there is none, so it can be found again).
void placeMainWindow(TForm1& form1, bool hidden) {
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());
    if (!hidden)
        form1.show();
    else if (!form1.AnimTrayIcon1->InNotificationArea())
        form1.showMinimized();
}

// The services, the windows and the message loop: the program itself.
int runProgram(QApplication& app, SystemClock& clock, InstanceService& service,
               const Command& command) {
    Fonts::installDefault();
    // The program lives in the notification area: the last window on screen
    // closing (a message box while the main window is hidden) does not end
    // it; only the close query and "離開" do.
    QApplication::setQuitOnLastWindowClosed(false);

    QtDialogs dialogs;
    LogindPower power(QDBusConnection::systemBus());
    DesktopShutdownPrompt shutdownPrompt(QDBusConnection::sessionBus(), power, dialogs);
    HelperMediaDevice media;
    QtScreen screens;
    QtBeep bell;
    CanberraBeep beep(bell);
    CanberraAlarmTone alarmTone(bell);
    QtShell shell;
    QtTrayHost tray;
    QtModalLoop modal;
    DesktopIdleInhibitor idle(QDBusConnection::sessionBus(), QDBusConnection::systemBus(),
                              Texts::appTitle());
    // An installed program's first start gives the user a notebook.
    const AppDir appDir = AppDir::ofExecutable();
    appDir.prepare();
    const Platform platform{clock,   dialogs, power, shutdownPrompt, media,     appDir,
                            screens, beep,    shell, tray,           alarmTone, modal};

    AppWindows windows(platform, AppWindows::Others::Later);
    TForm1& form1 = windows.form1();
    // A host that draws the icon's menu itself draws the window's.
    tray.setMenu(form1.PopupMenu1);
    const StayAwake stayAwake(form1.schedule(), idle, [&form1] { return form1.scheduleRun(); });
    answerTheSession(app, form1);
    placeMainWindow(form1, command.hidden);

    // The rest once the main window is on its way to the screen; commands
    // from the command line wait for them.
    QTimer::singleShot(0, &form1, [&windows, &service, &form1, command] {
        windows.createOthers();
        service.setControl(&form1.remoteControl());
        if (command.kind != Command::Kind::Start) {
            form1.remoteControl().run(command, [](const RemoteControl::Answer& answer) {
                if (answer.status != ExitStatus::Ok)
                    printError(answer.text);
            });
        }
    });
    return QApplication::exec();
}

// Qt's bus thread answers a blocking call before it is done with the reply:
// an error reply is then still copied, as a QDBusError and the QDBusMessage,
// for a queued signal, while a command that was answered already ends. Qt's
// table of types is made when the first type is registered and torn down in
// the reverse order at exit: registered before the first bus connection, it
// outlives the bus thread, which the exit waits for, and the copy finds its
// types.
void registerBusTypes() {
    qRegisterMetaType<QDBusError>();
    qRegisterMetaType<QDBusMessage>();
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> helper = MusicHelper::dispatch(argc, argv))
        return *helper;
    // What another program makes the bus library read (a value of megabytes)
    // does not stay with the program once it is freed.
    FreedMemory::returnLargeBlocks();
    registerBusTypes();
    const WindowSystem::Display display =
        WindowSystem::display(variable, WindowSystem::waylandPlatformInstalled);
    if (!CommandLine::mayOpenWindows(argumentsOf(argc, argv)) ||
        display != WindowSystem::Display::Usable)
        return askWithoutWindows(argc, argv, display);

    chooseWindowSystem();
    QApplication app(argc, argv);
    setUpApplication();

    SystemClock clock;
    // Qt has taken its own options (-session, -display, ...) out by now.
    const CommandLine::Parsed parsed =
        CommandLine::parse(QCoreApplication::arguments(), clock.now());
    if (!parsed.command)
        return finish(parsed.exit);
    const Command command = *parsed.command;

    SessionInstance instance = sessionInstance();
    // Without a session bus, a command is run by this start itself.
    if (command.kind != Command::Kind::Start) {
        if (const std::optional<CommandExit> exit = handOver(instance, command))
            return finish(*exit);
    }
    InstanceService service(clock);
    if (const std::optional<CommandExit> exit = claimOrAsk(instance, service, command))
        return command.kind == Command::Kind::Start ? endStart(*exit) : finish(*exit);
    return runProgram(app, clock, service, command);
}
