// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "popup/PopupTypes.h"
#include "popup/PopupView.h"

#include <QObject>
#include <QTimer>
#include <memory>

class TSlidePopUp;

// The life of one popup window: placed by the stack's rules, it slides out
// of the screen edge beside the panel, waits, slides back and is released; a
// click closes it at once and is reported through the component's events.
// The window itself (PopupView) only shows what this decides.
class SlidingPopup : public QObject {
    Q_OBJECT
public:
    enum class State { Created, SlidingIn, Waiting, SlidingOut, Released };

    // Takes the component's settings of this moment; the window is made
    // hidden.
    SlidingPopup(TSlidePopUp& component, PopupViewFactory& factory);
    ~SlidingPopup() override;

    // Sizes, places, paints and shows the window and starts the first timer.
    void StartShowing();

    // Timers.
    void tmrScrollTimer();
    void tmrExitTimer();
    void tmrscrollDownTimer();
    // Mouse.
    void lblTextMouseEnter();
    void lblTextMouseLeave();
    void lblTextClick();
    void lblTextMouseUp(MouseButton button);
    void lblTitleMouseUp(MouseButton button);
    void imgIconMouseUp(MouseButton button);
    void imgGradientMouseUp(MouseButton button);
    // Every close comes here: a close while one of the component's events
    // runs only hides the window; otherwise it is released, counted out of
    // the stack once, and freed when the event being handled has finished.
    void Close();

    State state() const { return m_state; }
    TSlidePopUp& component() const { return m_component; }
    PopupView& view() const { return *m_view; }

    // The settings the popup was given: copies, but for the fonts, which
    // are the component's.
    const int FullWidth;
    const int FullHeight;
    const QString Text;
    const QString URL;
    const QString Title;
    const int TimeOut;
    const bool AllowScroll;
    const bool AllowHyperlink;
    const TScrollSpeed ScrollSpeed;
    const PopupFont& Font;
    const PopupFont& HoverFont;
    const PopupFont& TitleFont;
    const TCursor TextCursor;
    const TColor GradientColor1;
    const TColor GradientColor2;
    const TOrientation GradientOrientation;
    const TSlideImageDrawMethod BackgroundDrawMethod;
    const TAlignment TextAlignment;
    const TDefaultMonitor DefaultMonitor;

    // Fixed when the window starts.
    int StartOffset = 0;
    int TaskbarEdge = -1;
    bool FreeOnClose = false;

    QTimer tmrExit;
    QTimer tmrScroll;
    QTimer tmrScrollDown;

private:
    // Raises OnClick with the component as Sender, then closes.
    void clickThenClose();
    void startWaiting();
    void setBounds(const QRect& outer);

    TSlidePopUp& m_component;
    std::unique_ptr<PopupView> m_view;
    State m_state = State::Created;
    // The window's bounds as last set. A window system applies and reports
    // a window's geometry later than it is set: the slides count from this.
    QRect m_bounds;
};
