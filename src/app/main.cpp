#include "app/AppWindows.h"
#include "app/ui/Unit1.h"
#include "core/Texts.h"
#include "platform/SystemClock.h"
#include "platform/WindowSystem.h"
#include "platform/linux/CanberraBeep.h"
#include "platform/linux/DesktopShutdownPrompt.h"
#include "platform/linux/LogindPower.h"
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
#include <QTranslator>

int main(int argc, char* argv[]) {
    const QByteArray qpa =
        WindowSystem::preferredPlatform([](const char* name) { return qgetenv(name); });
    if (!qpa.isEmpty())
        qputenv("QT_QPA_PLATFORM", qpa);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("timed-shutdown"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A Traditional Chinese program: calendars and Qt's own dialogs speak it
    // whatever the desktop's language.
    QLocale::setDefault(
        QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    Fonts::installDefault();
    // The program lives in the notification area: the last window on screen
    // closing (a message box while the main window is hidden) does not end
    // it; only the close query and "離開" do.
    QApplication::setQuitOnLastWindowClosed(false);

    SystemClock clock;
    QtDialogs dialogs;
    LogindPower power(QDBusConnection::systemBus());
    DesktopShutdownPrompt shutdownPrompt(QDBusConnection::sessionBus(), power, dialogs);
    MpvMediaDevice media;
    QtScreen screens;
    QtBeep bell;
    CanberraBeep beep(bell);
    QtShell shell;
    QtTrayHost tray;
    const Platform platform{
        clock, dialogs, power, shutdownPrompt, media, AppDir::ofExecutable(), screens,
        beep,  shell,   tray};

    AppWindows windows(platform);
    TForm1& form1 = windows.form1();

    // The desktop asks before it logs off or shuts down; the close query may
    // refuse.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form1,
                     [&form1](QSessionManager& manager) {
                         if (!manager.allowsInteraction())
                             return;
                         bool canClose = true;
                         form1.FormCloseQuery(canClose);
                         manager.release();
                         if (!canClose)
                             manager.cancel();
                     });

    form1.show();
    const QRect screen = form1.screen()->availableGeometry();
    form1.move(screen.center() - form1.rect().center());
    return QApplication::exec();
}
