// SPDX-License-Identifier: GPL-3.0-or-later
#include "PopupRig.h"
#include "platform/Screen.h"
#include "popup/PopupColors.h"
#include "popup/PopupGeometry.h"

#include <QtTest>

namespace {
using State = SlidingPopup::State;

// Turns the rectangles a fake view recorded into their heights, so a slide's steps can be compared
// as one list.
QList<int> heights(const QList<QRect>& rects) {
    QList<int> h;
    for (const QRect& r : rects)
        h << r.height();
    return h;
}
} // namespace

class TestPopupLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingsKeepTheirValues();
    void taskbarEdgeOfRectangle_data();
    void taskbarEdgeOfRectangle();
    void taskbarEdgeOfScreen_data();
    void taskbarEdgeOfScreen();
    void placement_data();
    void placement();
    void cascade();
    void stackNeverShrinksWhileOpen();
    void cascadingOff();
    void panelMovedStartsANewStack();
    void slideInAndOut();
    void slidesOutOfEachEdge_data();
    void slidesOutOfEachEdge();
    void withoutScrollShowsAtOnce();
    void timeOutZeroWaitsForAClick();
    void popupKeepsItsSettings();
    void blendColor_data();
    void blendColor();
    void centred_data();
    void centred();
    void closeDuringAnEventOnlyHides();
    void emptyUrlOpensNothing_data();
    void emptyUrlOpensNothing();
    void popupsDieWithTheirComponent();
    void eventThatFreesTheComponent();
    void screenChangesWhileOpen();
};

// Checks the component's default settings as the rest of these tests rely on them: a 148 × 121
// popup, gaps of 16 and 2, scroll speed 9 and a ten-second timeout.
void TestPopupLogic::settingsKeepTheirValues() {
    PopupRig r;
    const TSlidePopUp& p = r.popup;
    QCOMPARE(p.Options.toByte(), quint8(29));
    QCOMPARE(p.GradientColor1, TColor(16764057));
    QCOMPARE(p.GradientColor2, clWhite);
    QCOMPARE(quint8(p.GradientOrientation), quint8(1));
    QCOMPARE(quint8(p.TextAlignment), quint8(2));
    QCOMPARE(quint8(p.BackgroundDrawMethod), quint8(0));
    QCOMPARE(quint8(p.DefaultMonitor), quint8(0));
    QCOMPARE(int(p.ScrollSpeed), 9);
    QCOMPARE(p.TimeOut, 10);
    QCOMPARE(QSize(p.Width, p.Height), QSize(148, 121));
    QCOMPARE(QPoint(p.PopupStartX, p.PopupStartY), QPoint(16, 2));
    QCOMPARE(p.Font.Name, QStringLiteral("MS Sans Serif"));
    QCOMPARE(p.Font.Height, -11);
    QCOMPARE(p.HoverFont.Color, clBlue);
    QVERIFY(p.HoverFont.has(PopupFont::fsUnderline));
    QVERIFY(p.TitleFont.has(PopupFont::fsBold));
    QVERIFY(p.URL.isEmpty());
    QVERIFY(p.IconBitmap.isEmpty() && p.BackgroundImage.isEmpty());
    // Bit 3 of the stored option byte is the one that maps to spAllowScroll.
    QCOMPARE(TSlidePopupOptions::fromByte(1 << 3).contains(TSlidePopupOption::spAllowScroll), true);
    // TScrollSpeed clamps its value to the range 1 to 50: 0 becomes 1 and 200 becomes 50.
    QCOMPARE(int(TScrollSpeed(0)), 1);
    QCOMPARE(int(TScrollSpeed(200)), 50);
}

// Edges are numbered 0 left, 1 top, 2 right and 3 bottom, judged from the panel rectangle alone.
void TestPopupLogic::taskbarEdgeOfRectangle_data() {
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<int>("edge");
    QTest::newRow("left") << QRect(0, 0, 30, 600) << 0;
    QTest::newRow("top") << QRect(0, 0, 800, 30) << 1;
    QTest::newRow("right") << QRect(770, 0, 30, 600) << 2;
    QTest::newRow("bottom") << QRect(0, 570, 800, 30) << 3;
    // A zero-height rectangle at y 600 still counts as a bottom panel.
    QTest::newRow("no panel: a line under the screen") << QRect(0, 600, 800, 0) << 3;
    // A 50 × 50 square touches both the left and the top edge, yet it is classed as right (2).
    QTest::newRow("square at the corner") << QRect(0, 0, 50, 50) << 2;
}

void TestPopupLogic::taskbarEdgeOfRectangle() {
    QFETCH(QRect, panel);
    QFETCH(int, edge);
    QCOMPARE(PopupGeometry::taskbarEdge(panel), edge);
}

// Here the edge follows from where the work area falls short of the screen's geometry.
void TestPopupLogic::taskbarEdgeOfScreen_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<int>("edge");
    QTest::newRow("bottom") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 570) << 3;
    QTest::newRow("left") << QRect(0, 0, 800, 600) << QRect(40, 0, 760, 600) << 0;
    // A work area as large as the screen gives the bottom edge.
    QTest::newRow("no panel") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << 3;
    // Judged from the screen's own corner, wherever the screen lies.
    QTest::newRow("second screen, bottom")
        << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 990) << 3;
    QTest::newRow("second screen, top")
        << QRect(1920, 200, 1280, 1024) << QRect(1920, 230, 1280, 994) << 1;
}

// Sets the fake screen's areas, then clears them: without any screen areas the component reports
// -1.
void TestPopupLogic::taskbarEdgeOfScreen() {
    QFETCH(QRect, geometry);
    QFETCH(QRect, workArea);
    QFETCH(int, edge);
    PopupRig r;
    r.screen.areas = Screen::Areas{geometry, workArea};
    QCOMPARE(r.popup.GetTaskbarEdge(), edge);
    r.screen.areas.reset();
    QCOMPARE(r.popup.GetTaskbarEdge(), -1);
}

// Each row gives the panel edge, the one-pixel rectangle the popup starts from and its full
// rectangle on an 800 × 600 screen.
void TestPopupLogic::placement_data() {
    QTest::addColumn<int>("edge");
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QRect>("full");
    // Panel 30 pixels thick; gaps 16 and 2; popup 148 × 121.
    QTest::newRow("left") << 0 << QRect(46, 477, 1, 121) << QRect(46, 477, 148, 121);
    QTest::newRow("top") << 1 << QRect(636, 32, 148, 1) << QRect(636, 32, 148, 121);
    // Right: the start x is 770 − 16 = 754, and the full window is 148 wider to the left, at 606.
    QTest::newRow("right") << 2 << QRect(754, 477, 1, 121) << QRect(606, 477, 148, 121);
    // Bottom: x = 800 − 16 − 148 = 636, the start row is 570 − 2 = 568, and the full top is 568 −
    // 121 = 447.
    QTest::newRow("bottom") << 3 << QRect(636, 568, 148, 1) << QRect(636, 447, 148, 121);
}

// Shows one popup with the panel on the row's edge and follows it from placement to the end of its
// slide-in.
void TestPopupLogic::placement() {
    QFETCH(int, edge);
    QFETCH(QRect, start);
    QFETCH(QRect, full);
    PopupRig r;
    r.screen.panelAt(edge);
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    FakePopupView& v = r.view(p);
    // Placed at full size, built, then collapsed onto its edge and shown.
    QCOMPARE(v.history.first(), full);
    QCOMPARE(v.builds, 1);
    QCOMPARE(v.bounds(), start);
    QVERIFY(v.visible);
    QCOMPARE(p.state(), State::SlidingIn);
    QCOMPARE(p.TaskbarEdge, edge);
    // The text was laid out once, with one font.
    QCOMPARE(v.textFonts.size(), 1);
    r.slideIn(p);
    QCOMPARE(v.bounds(), full);
    QCOMPARE(p.state(), State::Waiting);
}

// Four popups are slid in one after another, each measured before the next one is shown.
void TestPopupLogic::cascade() {
    PopupRig r;
    // The k-th popup opened while the others are open lies 123·k higher; a
    // further one is refused once 123·k + 121 + 2 passes the work area's
    // bottom (570).
    for (int k = 0; k < 4; ++k) {
        QVERIFY(r.popup.ShowNotification());
        SlidingPopup& p = r.last();
        r.slideIn(p);
        // Each step of 123 is the popup's height of 121 plus the gap of 2: tops of 447, 324, 201
        // and 78.
        QCOMPARE(r.view(p).bounds().top(), 570 - 2 - 121 - 123 * k);
        QCOMPARE(p.StartOffset, 123 * k);
    }
    QCOMPARE(r.popup.PopupCount, 4);
    // CascadeOffset has reached 4 · 123 = 492; a fifth popup would need 492 + 121 + 2 = 615, past
    // 570, so it is refused and no view is made for it.
    QCOMPARE(r.popup.CascadeOffset, 492);
    QVERIFY(!r.popup.ShowNotification());
    QCOMPARE(r.popup.PopupCount, 4);
    QCOMPARE(r.popup.CascadeOffset, 492);
    QCOMPARE(r.views.made.size(), 4);
}

// Closing the lower of two popups lowers the count but not the cascade offset, so the next popup
// still goes above the upper one.
void TestPopupLogic::stackNeverShrinksWhileOpen() {
    PopupRig r;
    QVERIFY(r.popup.ShowNotification());
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup* lower = r.popup.popups()[0];
    SlidingPopup* upper = r.popup.popups()[1];
    r.slideIn(*upper);
    const QRect upperPlace = r.view(*upper).bounds();
    // A left click on the gradient closes the lower popup at once.
    lower->imgGradientMouseUp(MouseButton::Left);
    QCOMPARE(r.popup.PopupCount, 1);
    // The other popup stays, and a new one goes above the highest place.
    QCOMPARE(r.view(*upper).bounds(), upperPlace);
    QVERIFY(r.popup.ShowNotification());
    r.slideIn(r.last());
    // The new popup gets offset 246, two steps of 123, although only one other popup is open.
    QCOMPARE(r.view(r.last()).bounds().top(), 570 - 2 - 121 - 246);
    // With none open the stack starts again at the corner.
    for (SlidingPopup* p : r.popup.popups())
        p->Close();
    QCOMPARE(r.popup.PopupCount, 0);
    QVERIFY(r.popup.ShowNotification());
    r.slideIn(r.last());
    // With the count back at 0, the next popup lands at the first place again, top 447.
    QCOMPARE(r.view(r.last()).bounds().top(), 447);
}

// With cascading excluded the offset stays 0, and both popups take the same full rectangle.
void TestPopupLogic::cascadingOff() {
    PopupRig r;
    r.popup.Options.exclude(TSlidePopupOption::spCascadePopups);
    QVERIFY(r.popup.ShowNotification());
    QVERIFY(r.popup.ShowNotification());
    QCOMPARE(r.popup.CascadeOffset, 0);
    for (SlidingPopup* p : r.popup.popups()) {
        r.slideIn(*p);
        QCOMPARE(r.view(*p).bounds(), QRect(636, 447, 148, 121));
    }
}

// Two popups are stacked on the bottom edge; when the panel moves to the top, the next popup
// resets the count and edge instead of cascading.
void TestPopupLogic::panelMovedStartsANewStack() {
    PopupRig r;
    r.popup.LastTaskbarEdge = 3;
    QVERIFY(r.popup.ShowNotification());
    QVERIFY(r.popup.ShowNotification());
    QCOMPARE(r.popup.PopupCount, 2);
    r.screen.panelAt(1);
    QVERIFY(r.popup.ShowNotification());
    QCOMPARE(r.popup.LastTaskbarEdge, 1);
    QCOMPARE(r.popup.PopupCount, 1);
    r.slideIn(r.last());
    // It sits at the first place for a top panel, x 636 and y 30 + 2 = 32.
    QCOMPARE(r.view(r.last()).bounds(), QRect(636, 32, 148, 121));
    // The older popups still count themselves out, never below zero.
    for (SlidingPopup* p : r.popup.popups())
        p->Close();
    // Three popups close but the count only falls from 1 to 0.
    QCOMPARE(r.popup.PopupCount, 0);
}

// With a five-second timeout the popup is driven by hand through its whole life: slide-in, wait,
// slide-out, release and deferred free.
void TestPopupLogic::slideInAndOut() {
    PopupRig r;
    r.popup.TimeOut = 5;
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    FakePopupView& v = r.view(p);
    QVERIFY(p.tmrScroll.isActive());
    // The slide timer ticks every 25 ms.
    QCOMPARE(p.tmrScroll.interval(), 25);
    v.history.clear();
    r.slideIn(p);
    QList<int> in;
    // Each tick adds 9 (the scroll speed) to a start height of 1: 10, 19, … 118, then one clamped
    // step to the full 121, fourteen steps in all.
    for (int h = 10; h <= 118; h += 9)
        in << h;
    in << 121;
    QCOMPARE(heights(v.history), in);
    // The window grows upwards; its bottom edge stays put until the last
    // step lays it on the work area's.
    QCOMPARE(v.history[0].bottom(), 568);
    QCOMPARE(v.history.last().bottom(), 567);
    QVERIFY(!p.tmrScroll.isActive());
    QVERIFY(p.tmrExit.isActive());
    // The exit timer's interval is TimeOut in milliseconds: 5 × 1000.
    QCOMPARE(p.tmrExit.interval(), 5000);

    p.tmrExitTimer();
    QVERIFY(!p.tmrExit.isActive());
    QVERIFY(p.tmrScrollDown.isActive());
    QCOMPARE(p.state(), State::SlidingOut);
    v.history.clear();
    // Thirteen ticks shrink the height by 9 each, from 121 to 112, … 4, while the popup still
    // counts as open.
    for (int i = 0; i < 13; ++i)
        p.tmrscrollDownTimer();
    QList<int> out;
    for (int h = 112; h >= 4; h -= 9)
        out << h;
    QCOMPARE(heights(v.history), out);
    QCOMPARE(p.state(), State::SlidingOut);
    QCOMPARE(r.popup.PopupCount, 1);
    // The next step would go below zero, so this tick releases the popup: hidden, counted out and
    // taken off the list.
    p.tmrscrollDownTimer();
    QCOMPARE(p.state(), State::Released);
    QVERIFY(!v.visible);
    QCOMPARE(r.popup.PopupCount, 0);
    QVERIFY(r.popup.popups().isEmpty());
    PopupRig::freeReleased();
    // The view is freed only once deferred deletions are processed.
    QCOMPARE(r.views.freed, 1);
}

// Each row gives the rectangle after the first slide-out step; the popup shrinks towards its panel
// edge by 9 pixels.
void TestPopupLogic::slidesOutOfEachEdge_data() {
    QTest::addColumn<int>("edge");
    QTest::addColumn<QRect>("firstOut");
    QTest::newRow("left") << 0 << QRect(46, 477, 139, 121);
    // A top popup keeps its top at 32 and loses height from the bottom, 121 to 112.
    QTest::newRow("top") << 1 << QRect(636, 32, 148, 112);
    // A right popup keeps its right side; x moves from 606 to 615 as the width goes from 148 to
    // 139.
    QTest::newRow("right") << 2 << QRect(615, 477, 139, 121);
    QTest::newRow("bottom") << 3 << QRect(636, 456, 148, 112);
}

// Counts the ticks until release, capped at 100 so a popup that never ends cannot hang the test.
void TestPopupLogic::slidesOutOfEachEdge() {
    QFETCH(int, edge);
    QFETCH(QRect, firstOut);
    PopupRig r;
    r.screen.panelAt(edge);
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    r.slideIn(p);
    p.tmrExitTimer();
    p.tmrscrollDownTimer();
    QCOMPARE(r.view(p).bounds(), firstOut);
    int steps = 1;
    while (p.state() != State::Released && steps < 100) {
        p.tmrscrollDownTimer();
        ++steps;
    }
    // Height 121 shrinks through 112 … 4 (13 steps) and releases on the 14th; width 148 shrinks
    // through 139 … 4 (16 steps) and releases on the 17th, hence 3 more for left and right.
    QCOMPARE(steps, 14 + (edge == 0 || edge == 2 ? 3 : 0));
}

// Without spAllowScroll the popup is shown at full size at once and waits, with the default
// timeout of 10 seconds on the exit timer.
void TestPopupLogic::withoutScrollShowsAtOnce() {
    PopupRig r;
    r.popup.Options.exclude(TSlidePopupOption::spAllowScroll);
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    QCOMPARE(r.view(p).bounds(), QRect(636, 447, 148, 121));
    QCOMPARE(p.state(), State::Waiting);
    QVERIFY(p.tmrExit.isActive());
    QCOMPARE(p.tmrExit.interval(), 10000);
    p.tmrExitTimer();
    p.tmrscrollDownTimer();
    // The slide-out still shrinks by 9 steps: 121 − 9 = 112.
    QCOMPARE(r.view(p).bounds().height(), 112);
}

// A timeout of 0 starts no exit timer, so the popup waits until a click, here a right click on the
// icon, releases it.
void TestPopupLogic::timeOutZeroWaitsForAClick() {
    PopupRig r;
    r.popup.TimeOut = 0;
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    r.slideIn(p);
    QCOMPARE(p.state(), State::Waiting);
    QVERIFY(!p.tmrExit.isActive());
    p.imgIconMouseUp(MouseButton::Right);
    QCOMPARE(p.state(), State::Released);
}

// Text, TimeOut and height are copied into the popup when it is shown, so later changes to the
// component leave it alone.
void TestPopupLogic::popupKeepsItsSettings() {
    PopupRig r;
    r.popup.Text = QStringLiteral("first");
    r.popup.TimeOut = 3;
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    r.popup.Text = QStringLiteral("second");
    r.popup.TimeOut = 7;
    r.popup.Height = 50;
    QCOMPARE(p.Text, QStringLiteral("first"));
    QCOMPARE(p.TimeOut, 3);
    QCOMPARE(p.FullHeight, 121);
    // The gap is read again when the slide-in ends.
    r.popup.PopupStartY = 40;
    r.slideIn(p);
    // The new gap of 40 gives a top of 570 − 40 − 121 = 409.
    QCOMPARE(r.view(p).bounds().top(), 570 - 40 - 121);
    // The fonts are the component's own, read when the text is laid out.
    r.popup.HoverFont.Color = rgb(1, 2, 3);
    p.lblTextMouseEnter();
    QCOMPARE(r.view(p).textFonts.last().Color, rgb(1, 2, 3));
    p.lblTextMouseLeave();
    QCOMPARE(r.view(p).textFonts.last(), r.popup.Font);
}

// Each row blends c1 towards c2 by position / span, rounding per channel.
void TestPopupLogic::blendColor_data() {
    QTest::addColumn<TColor>("c1");
    QTest::addColumn<TColor>("c2");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("span");
    QTest::addColumn<TColor>("blend");
    const TColor sky = rgb(153, 204, 255);
    // Green goes from 204 to 255; half of 51 is 25.5, rounded to 26, giving 230.
    QTest::newRow("halfway, 25.5 rounds up") << sky << clWhite << 50 << 100 << rgb(204, 230, 255);
    QTest::newRow("start") << sky << clWhite << 0 << 108 << sky;
    QTest::newRow("end") << sky << clWhite << 108 << 108 << clWhite;
    QTest::newRow("falling, -127.5 rounds away from zero")
        << rgb(255, 0, 0) << rgb(0, 0, 0) << 1 << 2 << rgb(127, 0, 0);
    QTest::newRow("rising, 127.5 rounds away from zero")
        << rgb(0, 0, 0) << rgb(255, 0, 0) << 1 << 2 << rgb(128, 0, 0);
    QTest::newRow("no span: one less, low 8 bits")
        << rgb(0, 10, 255) << clWhite << 5 << 0 << rgb(255, 9, 254);
}

void TestPopupLogic::blendColor() {
    QFETCH(TColor, c1);
    QFETCH(TColor, c2);
    QFETCH(int, position);
    QFETCH(int, span);
    QFETCH(TColor, blend);
    QCOMPARE(PopupColors::BlendColor(c1, c2, position, span), blend);
}

// Each row gives the offset that centres inner within outer, half their difference rounded to the
// nearest integer with ties to the even one.
void TestPopupLogic::centred_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("offset");
    QTest::newRow("7.5 gives 8") << 142 << 127 << 8;
    QTest::newRow("6.5 gives 6") << 115 << 102 << 6;
    QTest::newRow("whole") << 115 << 13 << 51;
    // 115 − 130 = −15, half is −7.5, rounded to −8: the inner part sticks out on both sides.
    QTest::newRow("taller than the panel, -7.5 gives -8") << 115 << 130 << -8;
    QTest::newRow("-6.5 gives -6") << 115 << 128 << -6;
}

void TestPopupLogic::centred() {
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, offset);
    QCOMPARE(PopupGeometry::centred(outer, inner), offset);
}

// Calls Close and runs the slide-out to its end from inside the OnClick handler, which only hides
// the window; the release and count-out happen once the handler returns.
void TestPopupLogic::closeDuringAnEventOnlyHides() {
    PopupRig r;
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    r.slideIn(p);
    p.tmrExitTimer();
    int clicks = 0;
    r.popup.OnClick = [&](QObject* sender) {
        ++clicks;
        // OnClick from the title reports the component, not the window, as its sender.
        QCOMPARE(sender, static_cast<QObject*>(&r.popup));
        // The slide-out ends while the event runs (a message box would let
        // its timer run): the window only hides.
        for (int i = 0; i < 20; ++i)
            p.tmrscrollDownTimer();
        p.Close();
        QVERIFY(!r.view(p).visible);
        QCOMPARE(p.state(), State::SlidingOut);
        QCOMPARE(r.popup.PopupCount, 1);
    };
    p.lblTitleMouseUp(MouseButton::Left);
    QCOMPARE(clicks, 1);
    QCOMPARE(p.state(), State::Released);
    QCOMPARE(r.popup.PopupCount, 0);
    // Nothing counts it out again.
    p.Close();
    p.tmrscrollDownTimer();
    p.imgGradientMouseUp(MouseButton::Left);
    QCOMPARE(clicks, 1);
    QCOMPARE(r.popup.PopupCount, 0);
    PopupRig::freeReleased();
    QCOMPARE(r.views.freed, 1);
}

// Rows: the URL set on the component, whether auto-open stays on, and what the shell is expected
// to open.
void TestPopupLogic::emptyUrlOpensNothing_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("autoOpen");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("empty") << QString() << true << QStringList();
    QTest::newRow("address") << QStringLiteral("https://example.org/") << true
                             << QStringList{QStringLiteral("https://example.org/")};
    QTest::newRow("address, no auto-open")
        << QStringLiteral("https://example.org/") << false << QStringList();
}

// A click on the text reports the URL to OnURLClick, even when empty, and only a non-empty URL
// with auto-open still set reaches the shell.
void TestPopupLogic::emptyUrlOpensNothing() {
    QFETCH(QString, url);
    QFETCH(bool, autoOpen);
    QFETCH(QStringList, opened);
    PopupRig r;
    r.popup.URL = url;
    QStringList reported;
    r.popup.OnURLClick = [&](QObject* sender, const QString& u) {
        // The URL event's sender is the popup's view, not the component.
        QCOMPARE(sender, static_cast<QObject*>(&r.view(r.last())));
        reported << u;
        // Read at the click: the option may change while the popup is open.
        if (!autoOpen)
            r.popup.Options.exclude(TSlidePopupOption::spAutoOpenURL);
    };
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    p.lblTextClick();
    QCOMPARE(reported, QStringList{url});
    QCOMPARE(r.shell.opened, opened);
    // The click also releases the popup at once.
    QCOMPARE(p.state(), State::Released);
    QCOMPARE(r.popup.PopupCount, 0);
}

// Destroying the component frees all its views, including the one already closed and still waiting
// for its deferred delete.
void TestPopupLogic::popupsDieWithTheirComponent() {
    FakeScreen screen;
    FakeShell shell;
    FakePopupViews views;
    {
        TSlidePopUp popup(screen, shell);
        popup.setViewFactory(&views);
        QVERIFY(popup.ShowNotification());
        QVERIFY(popup.ShowNotification());
        popup.popups().constFirst()->Close();
    }
    QCOMPARE(views.freed, 2);
    QVERIFY(views.made.isEmpty());
    // Flushes the deletions still posted, so nothing of this test is left for the next one.
    PopupRig::freeReleased();
}

// The URL handler deletes the component itself; its view is still freed, and the shell opens
// nothing afterwards.
void TestPopupLogic::eventThatFreesTheComponent() {
    FakeScreen screen;
    FakeShell shell;
    FakePopupViews views;
    auto* popup = new TSlidePopUp(screen, shell);
    popup->setViewFactory(&views);
    popup->URL = QStringLiteral("https://example.org/");
    popup->OnURLClick = [popup](QObject*, const QString&) { delete popup; };
    QVERIFY(popup->ShowNotification());
    popup->popups().constFirst()->lblTextClick();
    QCOMPARE(views.freed, 1);
    QVERIFY(shell.opened.isEmpty());
}

// The panel moves and then the screen's areas go away between slide steps; the first popup still
// finishes its slide-in.
void TestPopupLogic::screenChangesWhileOpen() {
    PopupRig r;
    QVERIFY(r.popup.ShowNotification());
    SlidingPopup& p = r.last();
    p.tmrScrollTimer();
    // The panel moves, then the screen goes: the popup goes on by its rules.
    r.screen.panelAt(0);
    p.tmrScrollTimer();
    r.screen.areas.reset();
    r.slideIn(p);
    QCOMPARE(p.state(), State::Waiting);
    QVERIFY(r.popup.ShowNotification());
    // With no screen areas the edge becomes -1, which differs from the last edge, so the stack
    // starts again at a count of 1.
    QCOMPARE(r.popup.LastTaskbarEdge, -1);
    QCOMPARE(r.popup.PopupCount, 1);
    SlidingPopup& unplaced = r.last();
    QCOMPARE(unplaced.TaskbarEdge, -1);
    // A popup with no edge is shown at full size at (100, 100), and slide ticks do not move or
    // resize it.
    QCOMPARE(r.view(unplaced).bounds(), QRect(100, 100, 148, 121));
    unplaced.tmrScrollTimer();
    QCOMPARE(r.view(unplaced).bounds(), QRect(100, 100, 148, 121));
    unplaced.lblTextMouseUp(MouseButton::Right);
    QCOMPARE(unplaced.state(), State::Released);
}

QTEST_GUILESS_MAIN(TestPopupLogic)
#include "tst_popup_logic.moc"
