// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's icon in the notification area, its menu and the window's
// visibility.
#include "app/ui/Unit1.h"

#include "app/ushldlg.h"
#include "core/Texts.h"
#include "platform/ErrorReport.h"
#include "platform/SecondTimer.h"
#include "tray/AnimTray.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// PopupMenu1 as the tray icon sees it; it goes when the menu goes.
class PopupMenuTray : public TrayMenu {
public:
    explicit PopupMenuTray(QMenu* menu) : TrayMenu(menu), m_menu(menu) {}

    bool clickDefaultItem() override {
        QAction* item = m_menu->defaultAction();
        if (!item || !item->isEnabled() || !m_menu->actions().contains(item))
            return false;
        item->trigger();
        return true;
    }
    void cancelModes() override {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }
    void popupAndWait(QPoint at) override { m_menu->exec(at); }

private:
    QMenu* const m_menu;
};

QByteArray resource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TForm1::setUpTray() {
    AnimTrayIcon1 = new TAnimTrayIcon(m_platform.tray, m_platform.dialogs, this);
    AnimTrayIcon1->setObjectName(QStringLiteral("AnimTrayIcon1"));
    AnimTrayIcon1->BeginLoading();
    AnimTrayIcon1->setHint(Texts::appTitle());
    TIcon icon;
    icon.loadFromData(resource(QStringLiteral(":/tray/app.ico")));
    AnimTrayIcon1->setIcon(icon);
    TIconList frames;
    frames.readData(resource(QStringLiteral(":/tray/frames.iconlist")));
    AnimTrayIcon1->setIcons(frames);
    AnimTrayIcon1->setInterval(1500);
    AnimTrayIcon1->setPopupMenu(new PopupMenuTray(PopupMenu1));

    Dialogs& dialogs = m_platform.dialogs;
    using ErrorReport::guarded;
    AnimTrayIcon1->OnDblClick =
        [run = guarded(dialogs, this, &TForm1::AnimTrayIcon1DblClick)](TAnimTrayIcon*) { run(); };
    connect(N2, &QAction::triggered, this, guarded(dialogs, this, &TForm1::N2Click));
    connect(N1, &QAction::triggered, this, guarded(dialogs, this, &TForm1::N1Click));
    connect(N5, &QAction::triggered, this, guarded(dialogs, this, &TForm1::N5Click));
    connect(N4, &QAction::triggered, this, guarded(dialogs, this, &TForm1::N4Click));
    // Ticked, the item's picture carries the check mark: the menu would show
    // it only as a faint frame round the picture.
    connect(N8, &QAction::toggled, this, [this](bool checked) {
        N8->setIcon(checked ? ImageList2.checkedIcon(MenuPicture::MonitorTree)
                            : ImageList2.icon(MenuPicture::MonitorTree));
    });
    connect(PostponeMenuItem, &QAction::triggered, this,
            guarded(dialogs, this, &TForm1::PostponeMenuItemClick));
    connect(CancelMenuItem, &QAction::triggered, this,
            guarded(dialogs, this, &TForm1::CancelMenuItemClick));
    connect(StopMusicMenuItem, &QAction::triggered, this,
            guarded(dialogs, this, &TForm1::StopMusicMenuItemClick));
    // The tip and the items follow the schedule and the music at once, and
    // the clock within a second; the tip's text changes once a minute, and
    // once a second only in the last minute.
    connect(m_schedule.get(), &ShutdownSchedule::changed, this, &TForm1::refreshTray);
    connect(m_alarm.get(), &AlarmSequence::playingChanged, this, &TForm1::refreshTray);
    connect(Timer2, &SecondTimer::timeout, this, &TForm1::refreshTray);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::refreshTray);
    // A checkable item ticks itself before it runs; the handler keeps the
    // mark in its own hands.
    connect(N8, &QAction::triggered, this,
            [this, run = guarded(dialogs, this, &TForm1::N8Click)](bool checked) {
                {
                    const QSignalBlocker blocker(N8);
                    N8->setChecked(!checked);
                }
                run();
            });
    AnimTrayIcon1->Loaded();
}

void TForm1::showInFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm1::N2Click() {
    showInFront();
}

void TForm1::AnimTrayIcon1DblClick() {
    showInFront();
}

void TForm1::N1Click() {
    // Hidden without an icon in a notification area, the window could not be
    // brought back: it is minimised instead.
    if (AnimTrayIcon1->InNotificationArea())
        hide();
    else
        showMinimized();
}

void TForm1::N8Click() {
    AnimTrayIcon1->setAnimated(!AnimTrayIcon1->Animated());
    N8->setChecked(!N8->isChecked());
}

void TForm1::N5Click() {
    ShutDownDialog1->Execute();
}

void TForm1::PostponeMenuItemClick() {
    m_schedule->postpone(10);
}

void TForm1::CancelMenuItemClick() {
    m_schedule->cancelShutdown();
}

void TForm1::StopMusicMenuItemClick() {
    mp3Click();
}

void TForm1::refreshTray() {
    AnimTrayIcon1->setHint(m_schedule->statusTip());
    const bool shutdownRuns = m_schedule->isRunning() && shutdownMode();
    const bool music = m_alarm->isPlaying();
    PostponeMenuItem->setVisible(shutdownRuns);
    CancelMenuItem->setVisible(shutdownRuns);
    StopMusicMenuItem->setVisible(music);
    N7->setVisible(shutdownRuns || music);
}

void TForm1::N4Click() {
    // Ends every event loop at once, a menu's or a message box's too; quit()
    // would close the windows first and so ask the close query.
    QCoreApplication::exit(0);
}
