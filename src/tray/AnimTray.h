// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TrayHost.h"
#include "tray/IconList.h"
#include "tray/TrayMenu.h"

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Dialogs;
class QTimer;
class TAnimTrayIcon;

enum TMouseButton { mbLeft = 0x1, mbRight = 0x2, mbMiddle = 0x4 };
Q_DECLARE_FLAGS(TMouseButtons, TMouseButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMouseButtons)

// The modifier keys held down, and which button a press or release is of
// (or that it is the second press of a double click).
enum TShiftFlag {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

// Times the animation's frames: it exists only while the icon is animated,
// and while the icon is out of the notification area it is paused and
// nothing wakes up. The frame step runs on the user-interface thread.
class TTimerThread : public QObject {
    Q_OBJECT
public:
    TTimerThread(TAnimTrayIcon* trayIcon, bool paused);

    // Clearing it tells the timer to stop.
    TAnimTrayIcon* TrayIcon;

    bool isPaused() const { return m_paused; }
    bool isRunning() const;
    void pause();
    void resume();
    // Stops for good; the timer frees itself.
    void terminate();

private:
    bool shouldStop() const;
    void arm();
    void tick();

    QTimer* m_timer;
    bool m_paused;
    bool m_terminated = false;
};

// One icon with a tip in the panel's notification area. It reports the mouse
// on the icon as events, pops up its menu on a right click, runs the menu's
// default item or the double-click event on a double click, and can animate
// the icon through the frames of Icons.
class TAnimTrayIcon : public QObject {
    Q_OBJECT
public:
    using TMouseEvent = std::function<void(TAnimTrayIcon* Sender, TMouseButton Button,
                                           TShiftState Shift, int X, int Y)>;
    using TMouseMoveEvent =
        std::function<void(TAnimTrayIcon* Sender, TShiftState Shift, int X, int Y)>;
    using TNotifyEvent = std::function<void(TAnimTrayIcon* Sender)>;

    // The tip's longest length, in bytes of UTF-8.
    static constexpr int kTipBytes = 63;

    TAnimTrayIcon(TrayHost& host, Dialogs& dialogs, QObject* parent = nullptr);
    ~TAnimTrayIcon() override;

    // While the owner sets the stored properties nothing reaches the
    // notification area; Loaded() then adds the icon when Active.
    void BeginLoading();
    void Loaded();

    bool Active() const { return m_active; }
    void setActive(bool value);
    // Mouse messages raise events; when false they are ignored.
    bool Enabled = true;
    const QString& Hint() const { return m_hint; }
    void setHint(const QString& value);
    // The icon shown when not animated.
    const TIcon& Icon() const { return m_icon; }
    void setIcon(const TIcon& value);
    // The animation's frames.
    TIconList& Icons() { return m_icons; }
    void setIcons(const TIconList& value);
    bool Animated() const { return m_animated; }
    void setAnimated(bool value);
    // Milliseconds between frames.
    quint16 Interval() const { return m_interval; }
    void setInterval(quint16 value) { m_interval = value; }
    TrayMenu* PopupMenu() const { return m_popupMenu; }
    void setPopupMenu(TrayMenu* value);
    // A preview for window designers; the running program ignores it.
    bool ShowDesign = false;

    TMouseEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    bool IconAdded() const { return m_iconAdded; }
    int FrameIndex() const { return m_frameIndex; }
    TMouseButtons ButtonsDown() const { return m_buttonsDown; }
    const TrayHost::Record& TrayRecord() const { return m_trayRecord; }
    TTimerThread* AnimationThread() const { return m_animationThread; }

    // The icon the notification area should show: the current frame while
    // animated (null for a missing frame), else Icon.
    const TIcon* CurrentIcon() const;
    void AddToTray();
    void RemoveFromTray();
    void RefreshTrayIcon();
    void NextFrame();
    bool ShowTrayMenu(int X, int Y);
    bool ClickDefaultItem();
    // The icon can be seen and clicked in a notification area now.
    bool InNotificationArea() const { return m_iconAdded && m_host.inNotificationArea(); }

    // The part of a hint the tip shows: before the first "|", at most
    // kTipBytes bytes, never half a character.
    static QString shortHint(const QString& hint);

protected:
    virtual void FillTrayRecord();
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DblClick();

private:
    void trayMessage(TrayHost::Message message);
    void handleMessage(TrayHost::Message message);

    TrayHost& m_host;
    Dialogs& m_dialogs;
    bool m_loading = false;
    bool m_destroying = false;
    bool m_active = true;
    QString m_hint;
    TIcon m_icon;
    TIconList m_icons;
    bool m_animated = false;
    quint16 m_interval = 150;
    QPointer<TrayMenu> m_popupMenu;
    bool m_iconAdded = false;
    int m_frameIndex = -1;
    TMouseButtons m_buttonsDown;
    TrayHost::Record m_trayRecord;
    TTimerThread* m_animationThread = nullptr;
};
