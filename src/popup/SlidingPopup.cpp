// SPDX-License-Identifier: GPL-3.0-or-later
#include "popup/SlidingPopup.h"

#include "platform/Shell.h"
#include "popup/PopupGeometry.h"
#include "popup/TSlidePopUp.h"

#include <QPointer>
#include <algorithm>
#include <limits>

namespace {
constexpr int kSlideStepMs = 25;

using PopupGeometry::bottom;
using PopupGeometry::right;
} // namespace

SlidingPopup::SlidingPopup(TSlidePopUp& c, PopupViewFactory& factory)
    : QObject(&c), FullWidth(c.Width), FullHeight(c.Height), Text(c.Text), URL(c.URL),
      Title(c.Title), TimeOut(c.TimeOut),
      AllowScroll(c.Options.contains(TSlidePopupOption::spAllowScroll)),
      AllowHyperlink(c.Options.contains(TSlidePopupOption::spAllowHyperlink)),
      ScrollSpeed(c.ScrollSpeed), Font(c.Font), HoverFont(c.HoverFont), TitleFont(c.TitleFont),
      TextCursor(c.TextCursor), GradientColor1(c.GradientColor1), GradientColor2(c.GradientColor2),
      GradientOrientation(c.GradientOrientation), BackgroundDrawMethod(c.BackgroundDrawMethod),
      TextAlignment(c.TextAlignment), DefaultMonitor(c.DefaultMonitor), m_component(c) {
    tmrExit.setInterval(10000);
    for (QTimer* slide : {&tmrScroll, &tmrScrollDown})
        slide->setInterval(kSlideStepMs);
    connect(&tmrExit, &QTimer::timeout, this, &SlidingPopup::tmrExitTimer);
    connect(&tmrScroll, &QTimer::timeout, this, &SlidingPopup::tmrScrollTimer);
    connect(&tmrScrollDown, &QTimer::timeout, this, &SlidingPopup::tmrscrollDownTimer);
    m_view = factory.create(*this);
}

SlidingPopup::~SlidingPopup() = default;

void SlidingPopup::StartShowing() {
    TSlidePopUp& c = m_component;
    const QRect area = c.workArea();
    TaskbarEdge = c.GetTaskbarEdge();
    FreeOnClose = true;

    QRect outer(m_view->bounds().topLeft(), QSize(FullWidth, FullHeight));
    if (const std::optional<QPoint> corner = PopupGeometry::place(
            TaskbarEdge, area, outer.size(), c.PopupStartX, c.PopupStartY, c.CascadeOffset))
        outer.moveTopLeft(*corner);
    StartOffset = c.CascadeOffset;
    if (TaskbarEdge != TaskbarEdge::Unknown) {
        if (c.Options.contains(TSlidePopupOption::spCascadePopups))
            c.CascadeOffset += FullHeight + c.PopupMarge;
        else
            c.CascadeOffset = 0;
    }
    setBounds(outer);
    m_view->build();

    // Seconds to milliseconds, within what a timer can wait.
    tmrExit.setInterval(
        int(std::clamp<qint64>(qint64(TimeOut) * 1000, 0, std::numeric_limits<int>::max())));
    if (AllowScroll) {
        // Collapsed to a line on the edge it slides out of.
        switch (c.GetTaskbarEdge()) {
        case TaskbarEdge::Left:
            outer.setWidth(1);
            break;
        case TaskbarEdge::Top:
            outer.setHeight(1);
            break;
        case TaskbarEdge::Right:
            outer = QRect(outer.x() + outer.width(), outer.y(), 1, outer.height());
            break;
        case TaskbarEdge::Bottom:
            outer = QRect(outer.x(), outer.y() + outer.height(), outer.width(), 1);
            break;
        default:
            break;
        }
        setBounds(outer);
        m_state = State::SlidingIn;
        tmrScroll.start();
    } else {
        startWaiting();
    }
    m_view->showWithoutActivating();
    // Showing may have carried the window to the monitor it prefers.
    m_bounds = m_view->bounds();
    m_view->setTextFont(Font);
}

void SlidingPopup::setBounds(const QRect& outer) {
    m_bounds = outer;
    m_view->setBounds(outer);
}

void SlidingPopup::startWaiting() {
    m_state = State::Waiting;
    // No time-out: the popup waits for a click.
    if (TimeOut > 0)
        tmrExit.start();
}

void SlidingPopup::tmrScrollTimer() {
    if (m_state != State::SlidingIn)
        return;
    const QRect area = m_component.workArea();
    const int s = ScrollSpeed;
    QRect r = m_bounds;
    bool done = false;
    switch (TaskbarEdge) {
    case TaskbarEdge::Left:
        done = r.width() + s >= FullWidth;
        r.setWidth(done ? FullWidth : r.width() + s);
        break;
    case TaskbarEdge::Top:
        done = r.height() + s >= FullHeight;
        r.setHeight(done ? FullHeight : r.height() + s);
        break;
    case TaskbarEdge::Right:
        done = r.width() + s >= FullWidth;
        if (done)
            r = QRect(right(area) - m_component.PopupStartX - FullWidth, r.y(), FullWidth,
                      r.height());
        else
            r = QRect(r.x() - s, r.y(), r.width() + s, r.height());
        break;
    case TaskbarEdge::Bottom:
        done = r.height() + s >= FullHeight;
        if (done)
            r = QRect(r.x(), bottom(area) - m_component.PopupStartY - FullHeight - StartOffset,
                      r.width(), FullHeight);
        else
            r = QRect(r.x(), r.y() - s, r.width(), r.height() + s);
        break;
    default:
        return;
    }
    setBounds(r);
    if (done) {
        tmrScroll.stop();
        startWaiting();
    }
}

void SlidingPopup::tmrExitTimer() {
    if (m_state != State::Waiting)
        return;
    tmrExit.stop();
    m_state = State::SlidingOut;
    tmrScrollDown.start();
}

void SlidingPopup::tmrscrollDownTimer() {
    if (m_state != State::SlidingOut)
        return;
    const int s = ScrollSpeed;
    QRect r = m_bounds;
    switch (TaskbarEdge) {
    case TaskbarEdge::Left:
        if (r.width() - s <= 0)
            return Close();
        r.setWidth(r.width() - s);
        break;
    case TaskbarEdge::Top:
        if (r.height() - s <= 0)
            return Close();
        r.setHeight(r.height() - s);
        break;
    case TaskbarEdge::Right:
        if (r.width() - s <= 0)
            return Close();
        r = QRect(r.x() + s, r.y(), r.width() - s, r.height());
        break;
    case TaskbarEdge::Bottom:
        if (r.height() - s <= 0)
            return Close();
        r = QRect(r.x(), r.y() + s, r.width(), r.height() - s);
        break;
    default:
        return;
    }
    setBounds(r);
}

void SlidingPopup::lblTextMouseEnter() {
    if (AllowHyperlink && m_state != State::Released)
        m_view->setTextFont(HoverFont);
}

void SlidingPopup::lblTextMouseLeave() {
    if (AllowHyperlink && m_state != State::Released)
        m_view->setTextFont(Font);
}

void SlidingPopup::lblTextClick() {
    if (m_state == State::Released)
        return;
    TSlidePopUp& c = m_component;
    // A close while the event runs only hides; the close below frees.
    const QPointer<SlidingPopup> self(this);
    FreeOnClose = false;
    if (AllowHyperlink) {
        if (c.OnURLClick)
            c.OnURLClick(m_view->senderObject(), URL);
        // The event may have freed the component, and this popup with it.
        if (!self)
            return;
        // An empty address would start the desktop's browser on nothing.
        if (c.Options.contains(TSlidePopupOption::spAutoOpenURL) && !URL.isEmpty())
            c.shell().open(URL);
    } else if (c.OnClick) {
        c.OnClick(m_view->senderObject());
        if (!self)
            return;
    }
    FreeOnClose = true;
    Close();
}

void SlidingPopup::clickThenClose() {
    if (m_state == State::Released)
        return;
    TSlidePopUp& c = m_component;
    if (c.OnClick) {
        const QPointer<SlidingPopup> self(this);
        FreeOnClose = false;
        c.OnClick(&c);
        if (!self)
            return;
        FreeOnClose = true;
    }
    Close();
}

void SlidingPopup::lblTextMouseUp(MouseButton button) {
    if (button == MouseButton::Right)
        clickThenClose();
}

void SlidingPopup::lblTitleMouseUp(MouseButton) {
    clickThenClose();
}

void SlidingPopup::imgIconMouseUp(MouseButton) {
    clickThenClose();
}

void SlidingPopup::imgGradientMouseUp(MouseButton) {
    clickThenClose();
}

void SlidingPopup::Close() {
    if (m_state == State::Released)
        return;
    if (!FreeOnClose) {
        m_view->hideWindow();
        return;
    }
    m_state = State::Released;
    for (QTimer* timer : {&tmrExit, &tmrScroll, &tmrScrollDown})
        timer->stop();
    m_view->hideWindow();
    if (m_component.PopupCount > 0)
        --m_component.PopupCount;
    deleteLater();
}
