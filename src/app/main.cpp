// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppWindows.h"
#include "app/CommandLine.h"
#include "app/InstanceService.h"
#include "app/ui/Unit1.h"
#include "core/Texts.h"
#include "platform/SystemClock.h"
#include "platform/WindowSystem.h"
#include "platform/linux/CanberraBeep.h"
#include "platform/linux/DesktopShutdownPrompt.h"
#include "platform/linux/LogindPower.h"
#include "platform/linux/SessionInstance.h"
#include "platform/mpv/MpvMediaDevice.h"
#include "platform/qt/QtBeep.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtTrayHost.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSessionManager>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

namespace {

QByteArray variable(const char* name) {
    return qgetenv(name);
}

// The name, the version, and Qt's own texts (its dialogs, calendars and the
// command line's errors) in Traditional Chinese, whatever the desktop's
// language.
void identify(QTranslator& qtTexts) {
    QCoreApplication::setApplicationName(QStringLiteral("timed-shutdown"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TS_VERSION));
    QLocale::setDefault(
        QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
}

void printError(const QString& text) {
    if (text.isEmpty())
        return;
    const QString line = QCoreApplication::applicationName() + QStringLiteral(": ") + text;
    std::fputs((line.endsWith(u'\n') ? line : line + u'\n').toLocal8Bit().constData(), stderr);
}

int finish(const CommandExit& exit) {
    std::fputs(exit.output.toLocal8Bit().constData(), stdout);
    printError(exit.error);
    return exit.status;
}

// A start that only asks the running copy, or that has no display to open
// windows on.
int askOnly(const Command& command) {
    SessionInstance instance(QDBusConnection::sessionBus(), InstanceService::kService,
                             InstanceService::kPath);
    if (const std::optional<CommandExit> exit = InstanceService::ask(instance, command))
        return finish(*exit);
    if (command.kind == Command::Kind::Status || command.kind == Command::Kind::Cancel)
        return finish(CommandExit{ExitStatus::Ok, Texts::CliNotRunning + u'\n', QString()});
    return finish(CommandExit{ExitStatus::Failed, QString(), Texts::CliNoDisplay});
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!CommandLine::mayOpenWindows(arguments) || !WindowSystem::hasDisplay(variable)) {
        QCoreApplication app(argc, argv);
        QTranslator qtTexts;
        identify(qtTexts);
        const CommandLine::Parsed parsed =
            CommandLine::parse(QCoreApplication::arguments(), SystemClock().now());
        return parsed.command ? askOnly(*parsed.command) : finish(parsed.exit);
    }

    const QByteArray qpa = WindowSystem::preferredPlatform(variable);
    if (!qpa.isEmpty())
        qputenv("QT_QPA_PLATFORM", qpa);
    QApplication app(argc, argv);
    QTranslator qtTexts;
    identify(qtTexts);
    QGuiApplication::setDesktopFileName(QStringLiteral(TS_APP_ID));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    SystemClock clock;
    // Qt has taken its own options (-session, -display, ...) out by now.
    const CommandLine::Parsed parsed =
        CommandLine::parse(QCoreApplication::arguments(), clock.now());
    if (!parsed.command)
        return finish(parsed.exit);

    // One copy per user: a copy already running does what this start asks.
    InstanceService service(clock);
    SessionInstance instance(QDBusConnection::sessionBus(), InstanceService::kService,
                             InstanceService::kPath);
    SessionInstance::Claim claim = instance.claim(&service);
    for (int tries = 0; claim == SessionInstance::Claim::Taken && tries < 3; ++tries) {
        if (const std::optional<CommandExit> exit = InstanceService::ask(instance, *parsed.command))
            return finish(*exit);
        // That copy ended meanwhile: this one takes its place.
        claim = instance.claim(&service);
    }
    if (claim == SessionInstance::Claim::Taken)
        return finish(
            CommandExit{ExitStatus::Failed, QString(), Texts::CliNoAnswer.arg(QString())});
    if (claim == SessionInstance::Claim::NoBus)
        printError(Texts::CliNoBus);

    Fonts::installDefault();
    // The program lives in the notification area: the last window on screen
    // closing (a message box while the main window is hidden) does not end
    // it; only the close query and "離開" do.
    QApplication::setQuitOnLastWindowClosed(false);

    QtDialogs dialogs;
    LogindPower power(QDBusConnection::systemBus());
    DesktopShutdownPrompt shutdownPrompt(QDBusConnection::sessionBus(), power, dialogs);
    MpvMediaDevice media;
    QtScreen screens;
    QtBeep bell;
    CanberraBeep beep(bell);
    QtShell shell;
    QtTrayHost tray;
    // An installed program's first start gives the user a notebook.
    const AppDir appDir = AppDir::ofExecutable();
    appDir.prepare();
    const Platform platform{clock,  dialogs, power, shutdownPrompt, media,
                            appDir, screens, beep,  shell,          tray};

    AppWindows windows(platform, AppWindows::Others::Later);
    TForm1& form1 = windows.form1();

    // The desktop asks before it logs off or shuts down; the close query may
    // refuse.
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

    form1.show();
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());

    // The rest once the main window is on its way to the screen; commands
    // from the command line wait for them.
    const Command command = *parsed.command;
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
