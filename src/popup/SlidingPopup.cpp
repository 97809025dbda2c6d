// SPDX-License-Identifier: GPL-3.0-or-later
#include "popup/SlidingPopup.h"

#include "platform/Shell.h"
#include "popup/PopupGeometry.h"
#include "popup/TSlidePopUp.h"

#include <QPointer>
#include <algorithm>
#include <iterator>
#include <limits>

namespace {
constexpr int kSlideStepMs = 25;

using PopupGeometry::bottom;
using PopupGeometry::right;

// How a popup slides on each panel edge: along which axis, and from which
// side. One sliding from the far side (right or bottom) keeps that side put
// and grows or shrinks towards the near one.
struct Slide {
    bool horizontal;
    bool fromFar;
};
constexpr Slide kSlides[] = {
    {true, false},  // TaskbarEdge::Left
    {false, false}, // TaskbarEdge::Top
    {true, true},   // TaskbarEdge::Right
    {false, true},  // TaskbarEdge::Bottom
};

// How popups slide on `edge`; none on an unknown edge.
const Slide* slideOn(int edge) {
    return edge >= 0 && edge < int(std::size(kSlides)) ? &kSlides[edge] : nullptr;
}

int extent(const QRect& r, const Slide& slide) {
    return slide.horizontal ? r.width() : r.height();
}

// `r` with `length` along the slide's axis, its sliding side moved.
QRect resized(const QRect& r, const Slide& slide, int length) {
    const int moved = slide.fromFar ? extent(r, slide) - length : 0;
    return slide.horizontal ? QRect(r.x() + moved, r.y(), length, r.height())
                            : QRect(r.x(), r.y() + moved, r.width(), length);
}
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
        // Collapsed to a line on the edge it slides out of (just past the
        // far side when it slides from there).
        if (const Slide* slide = slideOn(TaskbarEdge)) {
            const QRect line = resized(outer, *slide, 0);
            outer = QRect(line.topLeft(),
                          slide->horizontal ? QSize(1, line.height()) : QSize(line.width(), 1));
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
    const Slide* slide = slideOn(TaskbarEdge);
    if (!slide)
        return;
    const int full = slide->horizontal ? FullWidth : FullHeight;
    const int length = extent(m_bounds, *slide) + ScrollSpeed;
    const bool done = length >= full;
    QRect r = resized(m_bounds, *slide, done ? full : length);
    if (done && slide->fromFar) {
        // Whole, it lands where it was placed, however the steps fell.
        const QRect area = m_component.workArea();
        if (slide->horizontal)
            r.moveLeft(right(area) - m_component.PopupStartX - FullWidth);
        else
            r.moveTop(bottom(area) - m_component.PopupStartY - FullHeight - StartOffset);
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
    const Slide* slide = slideOn(TaskbarEdge);
    if (!slide)
        return;
    const int length = extent(m_bounds, *slide) - ScrollSpeed;
    if (length <= 0)
        return Close();
    setBounds(resized(m_bounds, *slide, length));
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
