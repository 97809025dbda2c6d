// SPDX-License-Identifier: GPL-3.0-or-later
#include "tray/AnimTray.h"

#include "platform/ErrorReport.h"

#include <QCoreApplication>
#include <QTimer>

// Parented to the tray icon, so it is destroyed with the icon at the latest. The single-shot timer
// is restarted after every frame.
TTimerThread::TTimerThread(TAnimTrayIcon* trayIcon, bool paused)
    : QObject(trayIcon), TrayIcon(trayIcon), m_timer(new QTimer(this)), m_paused(paused) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TTimerThread::tick);
    if (!m_paused)
        arm();
}

bool TTimerThread::isRunning() const {
    return m_timer->isActive();
}

void TTimerThread::pause() {
    m_paused = true;
    m_timer->stop();
}

// Resuming a timer that is not paused does nothing, so a repeated resume does not restart a frame
// already in progress.
void TTimerThread::resume() {
    if (!m_paused)
        return;
    m_paused = false;
    arm();
}

// Deletion is deferred because terminate can be reached from inside tick: NextFrame, then
// RefreshTrayIcon with no frames, then setAnimated(false). On returning, tick's arm sees
// m_terminated and stops.
void TTimerThread::terminate() {
    m_terminated = true;
    m_timer->stop();
    deleteLater();
}

bool TTimerThread::shouldStop() const {
    // Application shutdown also stops the timer.
    return m_terminated || !TrayIcon || QCoreApplication::closingDown();
}

void TTimerThread::arm() {
    if (m_paused || shouldStop())
        return;
    // The interval is read afresh for every frame.
    m_timer->start(TrayIcon->Interval());
}

void TTimerThread::tick() {
    if (shouldStop())
        return;
    if (TrayIcon->Animated())
        TrayIcon->NextFrame();
    arm();
}

TAnimTrayIcon::TAnimTrayIcon(TrayHost& host, Dialogs& dialogs, QObject* parent)
    : QObject(parent), m_host(host), m_dialogs(dialogs) {
    m_icon.onChange = [this] { RefreshTrayIcon(); };
    m_icons.onChange = [this] { RefreshTrayIcon(); };
    m_host.setMessageHandler([this](TrayHost::Message message) { trayMessage(message); });
}

TAnimTrayIcon::~TAnimTrayIcon() {
    // m_destroying is set first so that the refresh setAnimated would trigger does nothing. The
    // timer is ended and the icon removed, and the host's handler is cleared last so that no
    // message reaches a destroyed object.
    m_destroying = true;
    Enabled = false;
    m_icon.onChange = {};
    m_icons.onChange = {};
    setAnimated(false);
    RemoveFromTray();
    m_host.setMessageHandler({});
}

void TAnimTrayIcon::BeginLoading() {
    m_loading = true;
}

void TAnimTrayIcon::Loaded() {
    m_loading = false;
    if (m_active)
        AddToTray();
}

void TAnimTrayIcon::setActive(bool value) {
    if (value == m_active)
        return;
    m_active = value;
    // While loading, only the wanted state is stored; Loaded adds the icon.
    if (m_loading)
        return;
    if (value)
        AddToTray();
    else
        RemoveFromTray();
}

void TAnimTrayIcon::setHint(const QString& value) {
    if (value == m_hint)
        return;
    m_hint = value;
    RefreshTrayIcon();
}

void TAnimTrayIcon::setIcon(const TIcon& value) {
    m_icon.assign(value);
}

void TAnimTrayIcon::setIcons(const TIconList& value) {
    m_icons.assign(value);
}

void TAnimTrayIcon::setAnimated(bool value) {
    // Animation needs at least one frame, so asking for it with an empty Icons leaves it off. A
    // new timer starts paused while the icon is out of the notification area, and AddToTray
    // resumes it.
    const bool animated = value && m_icons.count() > 0;
    if (animated == m_animated)
        return;
    if (animated) {
        m_animationThread = new TTimerThread(this, !m_iconAdded);
        m_animated = true;
    } else {
        m_animated = false;
        m_animationThread->TrayIcon = nullptr;
        m_animationThread->terminate();
        m_animationThread = nullptr;
    }
    m_frameIndex = 0;
    RefreshTrayIcon();
}

void TAnimTrayIcon::setPopupMenu(TrayMenu* value) {
    // Held by a guarded pointer: a menu destroyed clears it by itself.
    m_popupMenu = value;
}

const TIcon* TAnimTrayIcon::CurrentIcon() const {
    // The index is clamped: with 5 frames, an index of -1 shows frame 0 and an index of 7 shows
    // frame 4.
    if (m_icons.count() > 0 && m_animated)
        return m_icons.icon(qBound(0, m_frameIndex, m_icons.count() - 1));
    return &m_icon;
}

void TAnimTrayIcon::AddToTray() {
    // Removing first means the host never holds two icons. An empty icon then leaves the icon out
    // of the tray, with m_iconAdded false.
    RemoveFromTray();
    const TIcon* icon = CurrentIcon();
    if (!icon || icon->isEmpty())
        return;
    m_buttonsDown = {};
    FillTrayRecord();
    m_iconAdded = m_host.add(m_trayRecord);
    // Some notification areas take the tip only from a second message.
    if (m_trayRecord.tip.isEmpty() && m_iconAdded)
        m_host.modify(m_trayRecord);
    // Without a notification area the animation stays paused.
    if (m_animated && m_iconAdded)
        m_animationThread->resume();
}

void TAnimTrayIcon::RemoveFromTray() {
    m_host.remove();
    m_iconAdded = false;
    m_buttonsDown = {};
    if (m_animated)
        m_animationThread->pause();
}

void TAnimTrayIcon::RefreshTrayIcon() {
    if (m_loading || m_destroying)
        return;
    // Emptying Icons also ends the animation. An added icon whose current image has become empty
    // is taken out of the tray.
    if (m_icons.count() == 0)
        setAnimated(false);
    if (m_iconAdded) {
        const TIcon* icon = CurrentIcon();
        if (icon && !icon->isEmpty()) {
            FillTrayRecord();
            m_host.modify(m_trayRecord);
        } else {
            RemoveFromTray();
        }
    } else if (m_active) {
        AddToTray();
    }
}

void TAnimTrayIcon::NextFrame() {
    if (m_destroying || !m_animated)
        return;
    ++m_frameIndex;
    // Wraps around: with 3 frames the index goes 0, 1, 2, 0.
    if (m_icons.count() == 0 || m_frameIndex >= m_icons.count())
        m_frameIndex = 0;
    RefreshTrayIcon();
}

QString TAnimTrayIcon::shortHint(const QString& hint) {
    const QString tip = hint.section(u'|', 0, 0);
    int bytes = 0;
    qsizetype end = 0;
    while (end < tip.size()) {
        const char16_t c = tip[end].unicode();
        const bool pair = QChar::isHighSurrogate(c) && end + 1 < tip.size() &&
                          QChar::isLowSurrogate(tip[end + 1].unicode());
        // The UTF-8 length of each character: 1 byte below 0x80, 2 below 0x800, 4 for a surrogate
        // pair, and 3 otherwise, including a lone surrogate. Sixty-two ASCII characters followed
        // by "é" stop before the "é", because 62 + 2 exceeds 63.
        const int length = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (bytes + length > kTipBytes)
            break;
        bytes += length;
        end += pair ? 2 : 1;
    }
    return tip.left(end);
}

void TAnimTrayIcon::FillTrayRecord() {
    const TIcon* icon = CurrentIcon();
    // A missing animation frame gives empty icon data.
    m_trayRecord.icon = icon ? icon->data() : QByteArray();
    m_trayRecord.tip = shortHint(m_hint);
}

bool TAnimTrayIcon::ShowTrayMenu(int X, int Y) {
    // Returning true shows the menu was handled, and Click then skips OnClick.
    if (!m_active || !m_popupMenu || !m_popupMenu->AutoPopup)
        return false;
    if (!m_destroying)
        m_popupMenu->cancelModes();
    m_popupMenu->popupAndWait(QPoint(X, Y));
    return true;
}

bool TAnimTrayIcon::ClickDefaultItem() {
    if (!m_active || !m_popupMenu)
        return false;
    // When no default item runs, DblClick falls back to OnDblClick.
    return m_popupMenu->clickDefaultItem();
}

void TAnimTrayIcon::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TAnimTrayIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TAnimTrayIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TAnimTrayIcon::Click(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbRight && ShowTrayMenu(X, Y))
        return;
    if (OnClick)
        OnClick(this, Button, Shift, X, Y);
}

void TAnimTrayIcon::DblClick() {
    if (ClickDefaultItem())
        return;
    if (OnDblClick)
        OnDblClick(this);
}

void TAnimTrayIcon::trayMessage(TrayHost::Message message) {
    if (!Enabled)
        return;
    // Disabled icons drop every message; the handling itself runs through ErrorReport::run with
    // the dialogs.
    ErrorReport::run(m_dialogs, [&] { handleMessage(message); });
}

void TAnimTrayIcon::handleMessage(TrayHost::Message message) {
    using M = TrayHost::Message;
    // The pointer position and the modifier keys are read from the host when the message is
    // handled; the message itself carries neither.
    const QPoint at = m_host.cursorPos();
    const int x = at.x();
    const int y = at.y();
    const Qt::KeyboardModifiers held = m_host.keyState();
    TShiftState keys;
    keys.setFlag(ssShift, held.testFlag(Qt::ShiftModifier));
    keys.setFlag(ssCtrl, held.testFlag(Qt::ControlModifier));
    keys.setFlag(ssAlt, held.testFlag(Qt::AltModifier));

    // A release over the icon clicks only when the press was over it too.
    auto release = [&](TMouseButton button, TShiftFlag flag) {
        // The middle button is never recorded in m_buttonsDown, so a middle release raises MouseUp
        // but never Click.
        if (m_buttonsDown.testFlag(button)) {
            m_buttonsDown.setFlag(button, false);
            Click(button, keys | flag, x, y);
        }
        MouseUp(button, keys | flag, x, y);
    };
    switch (message) {
    case M::MouseMove:
        MouseMove(keys, x, y);
        break;
    case M::LButtonDown:
        MouseDown(mbLeft, keys | ssLeft, x, y);
        m_buttonsDown |= mbLeft;
        break;
    case M::LButtonUp:
        release(mbLeft, ssLeft);
        break;
    case M::LButtonDblClk:
        // A double-click message does not record a press, so the release that follows it raises
        // MouseUp but no second Click.
        DblClick();
        MouseDown(mbLeft, keys | ssDouble, x, y);
        break;
    case M::RButtonDown:
        MouseDown(mbRight, keys | ssRight, x, y);
        m_buttonsDown |= mbRight;
        break;
    case M::RButtonUp:
        release(mbRight, ssRight);
        break;
    case M::RButtonDblClk:
        MouseDown(mbRight, keys | ssDouble, x, y);
        break;
    case M::MButtonDown:
        MouseDown(mbMiddle, keys | ssMiddle, x, y);
        break;
    case M::MButtonUp:
        MouseUp(mbMiddle, keys | ssMiddle, x, y);
        break;
    case M::MButtonDblClk:
        MouseDown(mbMiddle, keys | ssDouble, x, y);
        break;
    }
}
