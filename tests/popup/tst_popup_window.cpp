// SPDX-License-Identifier: GPL-3.0-or-later
#include "PopupRig.h"
#include "popup/PopupColors.h"
#include "popup/PopupGeometry.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"
#include "popup/ui/PopupPainting.h"
#include "popup/ui/SlidePopUp.h"

#include <QApplication>
#include <QtTest>

namespace {
using State = SlidingPopup::State;

// Popups in real windows.
struct WindowRig : PopupRigOf<PopupWindows> {
    // Shows one popup in a real window and returns that window; the test aborts if the component
    // refuses.
    TfrmSlidePopUp& show() {
        if (!popup.ShowNotification())
            qFatal("no popup");
        return window(last());
    }
    static TfrmSlidePopUp& window(SlidingPopup& p) {
        return static_cast<TfrmSlidePopUp&>(p.view());
    }
};

// Counts top-level popup windows still alive, to check none is leaked.
int openWindows() {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmSlidePopUp*>(w))
            ++open;
    return open;
}

// A bitmap of one colour with another in its bottom-left pixel.
PopupBitmap cornered(int w, int h, TColor fill, TColor corner) {
    // Pixels are stored row by row, so the bottom-left one has index (h − 1) · w.
    QList<TColor> pixels(qsizetype(w) * h, fill);
    pixels[qsizetype(h - 1) * w] = corner;
    return PopupBitmap(w, h, pixels);
}

// Converts a TColor to a QColor through its red, green and blue parts.
QColor qcolor(TColor c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

QImage imageOf(const QLabel* label) {
    return label->pixmap().toImage();
}
} // namespace

// Unloads the compiled-in bitmaps, as a build without them would be.
int qInitResources_bitmaps();
// Generated by Qt's resource compiler for the resource file named bitmaps: cleanup unregisters its
// data and init registers it again.
int qCleanupResources_bitmaps();

class TestPopupWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowNeverTakesTheFocus();
    void layout();
    void titleMovesForTheIcon();
    void gradient_data();
    void gradient();
    void strip_data();
    void strip();
    void missingStripLeavesItBlank();
    void backgroundPicture_data();
    void backgroundPicture();
    void clicks_data();
    void clicks();
    void fontsAreCopiedOnAssign();
    void hoverUsesTheComponentsFonts();
    void contentStaysWhileSliding();
    void closedByTheWindowManager();
    void thousandPopupsAllFreed();
};

// Checks the window flags and attributes that keep a shown popup from taking the keyboard focus.
void TestPopupWindow::windowNeverTakesTheFocus() {
    // What keeps the focus where it is; the end-to-end test sees it kept
    // under a real window manager (this platform activates every window).
    WindowRig r;
    TfrmSlidePopUp& w = r.show();
    const Qt::WindowFlags flags = w.windowFlags();
    for (Qt::WindowType f : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                             Qt::WindowDoesNotAcceptFocus})
        QVERIFY(flags.testFlag(f));
    QVERIFY(w.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(w.testAttribute(Qt::WA_X11NetWmWindowTypeNotification));
    QCOMPARE(w.focusPolicy(), Qt::NoFocus);
    QVERIFY(w.isVisible());
    // A popup window has no parent widget: it is a top-level window.
    QVERIFY(!w.parentWidget());
}

// Checks the sizes and positions of the popup's children after its slide-in.
void TestPopupWindow::layout() {
    WindowRig r;
    r.popup.Text = QStringLiteral("<b>not bold</b>");
    TfrmSlidePopUp& w = r.show();
    WindowRig::slideIn(r.last());
    QCOMPARE(w.geometry(), QRect(636, 447, 148, 121));
    QCOMPARE(w.bounds(), w.geometry());
    // A dialog frame of 3, a lowered bevel of 2: a content area 138 wide,
    // the strip's own width, the strip along its bottom.
    QCOMPARE(w.pnlBorder->mapTo(&w, QPoint(0, 0)), QPoint(3, 3));
    // 148 − 2 · 3 = 142 wide and 121 − 2 · 3 = 115 tall.
    QCOMPARE(w.pnlBorder->size(), QSize(142, 115));
    QCOMPARE(w.imgGradient->geometry(), QRect(2, 2, 138, 108));
    // The gradient fills 138 × 108 inside the bevel of 2, and the strip takes the next 3 rows,
    // from 110 to 112.
    QCOMPARE(w.imgStrip->geometry(), QRect(2, 110, 138, 3));
    QCOMPARE(w.imgIcon->geometry(), QRect(3, 8, 105, 105));
    // The text: 15 narrower than the panel, centred, 7.5 rounded to 8.
    QCOMPARE(w.lblText->width(), 127);
    QCOMPARE(w.lblText->x(), 8);
    QCOMPARE(w.lblText->y(), PopupGeometry::centred(115, w.lblText->height()));
    QVERIFY(w.lblText->height() > 0);
    // The text is shown as plain text, so its markup appears as written.
    QCOMPARE(w.lblText->textFormat(), Qt::PlainText);
    QCOMPARE(w.lblText->text(), r.popup.Text);
    QVERIFY(w.lblText->wordWrap());
    QCOMPARE(w.lblTitle->text(), QStringLiteral("title"));
    QVERIFY(w.lblTitle->font().bold());
    // Later children lie above earlier ones.
    const QObjectList children = w.pnlBorder->children();
    QVERIFY(children.indexOf(w.imgGradient) < children.indexOf(w.imgIcon));
    QVERIFY(children.indexOf(w.imgIcon) < children.indexOf(w.lblText));
    QVERIFY(children.indexOf(w.lblText) < children.indexOf(w.lblTitle));
}

// Without an icon the title sits at (8, 8); with one it moves right to 48.
void TestPopupWindow::titleMovesForTheIcon() {
    WindowRig r;
    TfrmSlidePopUp& plain = r.show();
    QCOMPARE(plain.lblTitle->pos(), QPoint(8, 8));
    const TColor red = rgb(255, 0, 0);
    const TColor green = rgb(0, 255, 0);
    r.popup.IconBitmap = cornered(4, 4, red, green);
    r.popup.IconLeft = 20;
    r.popup.IconTop = 30;
    TfrmSlidePopUp& iconic = r.show();
    QCOMPARE(iconic.lblTitle->pos(), QPoint(48, 8));
    const QImage background = imageOf(iconic.imgGradient);
    // The icon is painted onto the gradient image at IconLeft, IconTop.
    QCOMPARE(background.pixelColor(21, 30), qcolor(red));
    // The bottom-left pixel's colour is transparent.
    QCOMPARE(background.pixelColor(20, 33), imageOf(plain.imgGradient).pixelColor(20, 33));
}

// Rows cover both gradient orientations.
void TestPopupWindow::gradient_data() {
    QTest::addColumn<TOrientation>("orientation");
    QTest::newRow("vertical") << TOrientation::mbVertical;
    QTest::newRow("horizontal") << TOrientation::mbHorizontal;
}

// Samples the gradient's first, second, middle and last rows or columns and compares each with
// BlendColor over the image's height (vertical) or width (horizontal).
void TestPopupWindow::gradient() {
    QFETCH(TOrientation, orientation);
    WindowRig r;
    r.popup.GradientOrientation = orientation;
    const TColor c1 = r.popup.GradientColor1;
    const TColor c2 = r.popup.GradientColor2;
    const QImage image = imageOf(r.show().imgGradient);
    QCOMPARE(image.size(), QSize(138, 108));
    const bool vertical = orientation == TOrientation::mbVertical;
    const int span = vertical ? 108 : 138;
    for (int i : {0, 1, span / 2, span - 1}) {
        const QPoint at = vertical ? QPoint(70, i) : QPoint(i, 50);
        QCOMPARE(image.pixelColor(at), qcolor(PopupColors::BlendColor(c1, c2, i, span)));
    }
    QCOMPARE(image.pixelColor(0, 0), QColor(153, 204, 255));
}

// Each row gives the colours of the strip's four bands on one of its three pixel rows.
void TestPopupWindow::strip_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("bands");
    QTest::newRow("top") << 0 << QList<int>{0xFFFF33, 0xF7A310, 0x3399CC, 0x99CC99};
    QTest::newRow("middle") << 1 << QList<int>{0xFBDA30, 0xFF0000, 0x3366CC, 0x73BC88};
    QTest::newRow("bottom") << 2 << QList<int>{0xFFCC33, 0xCC0000, 0x2B2990, 0x0F8D30};
}

void TestPopupWindow::strip() {
    QFETCH(int, row);
    QFETCH(QList<int>, bands);
    const QImage strip = PopupPainting::strip();
    QCOMPARE(strip.size(), QSize(138, 3));
    QCOMPARE(strip.depth(), 32);
    // Bands begin at x 0, 72, 94 and 116 and end at 138: one band 72 wide and three of 22.
    const int starts[] = {0, 72, 94, 116, 138};
    for (int b = 0; b < 4; ++b)
        for (int x = starts[b]; x < starts[b + 1]; ++x)
            QCOMPARE(strip.pixel(x, row) & 0xFFFFFF, QRgb(bands[b]));
    WindowRig r;
    const QImage shown = imageOf(r.show().imgStrip);
    // The window shows the strip unchanged, apart from the pixel format.
    QCOMPARE(shown, strip.convertToFormat(shown.format()));
}

// The bitmap resources are registered again right after the window is shown, so later tests still
// have them.
void TestPopupWindow::missingStripLeavesItBlank() {
    qCleanupResources_bitmaps();
    WindowRig r;
    TfrmSlidePopUp& w = r.show();
    qInitResources_bitmaps();
    // Without the resource the strip stays empty, while the gradient is still painted and the
    // window still shows.
    QVERIFY(w.imgStrip->pixmap().isNull());
    QCOMPARE(imageOf(w.imgGradient).pixelColor(0, 0), QColor(153, 204, 255));
    QVERIFY(w.isVisible());
}

// Rows: how the 10 × 4 picture is drawn, a point in the 138 × 108 background, and whether the
// picture's blue is there.
void TestPopupWindow::backgroundPicture_data() {
    QTest::addColumn<TSlideImageDrawMethod>("method");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("painted");
    QTest::newRow("actual size, inside")
        << TSlideImageDrawMethod::dmActualSize << QPoint(3, 0) << true;
    QTest::newRow("actual size, outside")
        << TSlideImageDrawMethod::dmActualSize << QPoint(13, 0) << false;
    // Tiled: 133 mod 10 = 3 and 100 mod 4 = 0 fall on blue in a tile.
    QTest::newRow("tiled") << TSlideImageDrawMethod::dmTile << QPoint(133, 100) << true;
    QTest::newRow("tiled, transparent corner")
        << TSlideImageDrawMethod::dmTile << QPoint(130, 103) << false;
    QTest::newRow("fit") << TSlideImageDrawMethod::dmFit << QPoint(130, 50) << true;
}

// A picture replaces the gradient and the strip; where it does not paint, the background is white.
void TestPopupWindow::backgroundPicture() {
    QFETCH(TSlideImageDrawMethod, method);
    QFETCH(QPoint, at);
    QFETCH(bool, painted);
    WindowRig r;
    const TColor blue = rgb(0, 0, 255);
    r.popup.BackgroundImage = cornered(10, 4, blue, clBlack);
    r.popup.BackgroundDrawMethod = method;
    TfrmSlidePopUp& w = r.show();
    // No gradient and no strip under a picture.
    QVERIFY(w.imgStrip->pixmap().isNull());
    QCOMPARE(imageOf(w.imgGradient).pixelColor(at), painted ? qcolor(blue) : QColor(Qt::white));
}

// Rows combine a click target, mouse button and hyperlink option with the stage the popup is in
// and the event expected.
void TestPopupWindow::clicks_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("hyperlink");
    QTest::addColumn<int>("stage");     // 0 sliding in, 1 waiting, 2 sliding out
    QTest::addColumn<QString>("event"); // url, click by window, click by component, none
    const QString text = QStringLiteral("lblText");
    for (int stage = 0; stage < 3; ++stage) {
        auto row = [stage](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name,
                                 stage == 0   ? "sliding in"
                                 : stage == 1 ? "waiting"
                                              : "sliding out");
        };
        row("text, left, hyperlink")
            << text << Qt::LeftButton << true << stage << QStringLiteral("url");
        row("text, left, plain") << text << Qt::LeftButton << false << stage
                                 << QStringLiteral("window");
        row("text, right, hyperlink")
            << text << Qt::RightButton << true << stage << QStringLiteral("component");
        row("text, right, plain") << text << Qt::RightButton << false << stage
                                  << QStringLiteral("component");
        row("text, middle") << text << Qt::MiddleButton << true << stage << QStringLiteral("none");
        // On the title, gradient and icon, a left click with hyperlinks or a right click without
        // them gives the component's OnClick.
        for (const char* other : {"lblTitle", "imgGradient", "imgIcon"}) {
            for (bool link : {true, false}) {
                const QByteArray name =
                    QByteArray(other) + (link ? ", left, hyperlink" : ", right, plain");
                row(name.constData())
                    << QString::fromLatin1(other) << (link ? Qt::LeftButton : Qt::RightButton)
                    << link << stage << QStringLiteral("component");
            }
        }
    }
}

// Brings the popup to the row's stage, clicks the target at (1, 1), and checks the event, sender
// and URL opening.
void TestPopupWindow::clicks() {
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, hyperlink);
    QFETCH(int, stage);
    QFETCH(QString, event);
    WindowRig r;
    r.popup.URL = QStringLiteral("https://example.org/");
    if (!hyperlink)
        r.popup.Options.exclude(TSlidePopupOption::spAllowHyperlink);
    QList<QObject*> clicks;
    QStringList urls;
    r.popup.OnClick = [&](QObject* sender) { clicks << sender; };
    r.popup.OnURLClick = [&](QObject* sender, const QString& url) {
        clicks << sender;
        urls << url;
    };
    TfrmSlidePopUp& w = r.show();
    SlidingPopup& p = r.last();
    // Three slide ticks first, so the window is 1 + 3 · 9 = 28 pixels tall before any click.
    for (int i = 0; i < 3; ++i)
        p.tmrScrollTimer();
    if (stage > 0)
        WindowRig::slideIn(p);
    if (stage > 1) {
        p.tmrExitTimer();
        p.tmrscrollDownTimer();
    }
    const QRect before = w.bounds();
    QWidget* child = w.findChild<QWidget*>(target);
    QVERIFY(child);
    QTest::mouseClick(child, button, {}, QPoint(1, 1));

    if (event == QStringLiteral("none")) {
        QVERIFY(clicks.isEmpty());
        QCOMPARE(p.state(), stage == 0   ? State::SlidingIn
                            : stage == 1 ? State::Waiting
                                         : State::SlidingOut);
        // A middle click leaves the popup open in its stage.
        QCOMPARE(r.popup.PopupCount, 1);
        return;
    }
    QCOMPARE(clicks.size(), 1);
    if (event == QStringLiteral("url")) {
        // A hyperlink click names the window as sender and has the shell open the URL.
        QCOMPARE(clicks[0], static_cast<QObject*>(&w));
        QCOMPARE(urls, QStringList{r.popup.URL});
        QCOMPARE(r.shell.opened, QStringList{r.popup.URL});
    } else {
        QCOMPARE(clicks[0], event == QStringLiteral("window") ? static_cast<QObject*>(&w)
                                                              : static_cast<QObject*>(&r.popup));
        QVERIFY(urls.isEmpty());
        QVERIFY(r.shell.opened.isEmpty());
    }
    // Closed at once, where it was: no slide-out.
    QCOMPARE(p.state(), State::Released);
    QVERIFY(!w.isVisible());
    // The bounds are those from before the click, since no slide-out step ran.
    QCOMPARE(w.bounds(), before);
    QCOMPARE(r.popup.PopupCount, 0);
    QPointer<TfrmSlidePopUp> gone(&w);
    WindowRig::freeReleased();
    QVERIFY(gone.isNull());
}

// Assigning a font copies its values: changing the source later, or assigning the font to itself,
// leaves the component's font as it was.
void TestPopupWindow::fontsAreCopiedOnAssign() {
    WindowRig r;
    PopupFont other;
    other.Name = QStringLiteral("細明體");
    other.Height = -15;
    other.Color = rgb(10, 20, 30);
    other.Styles = PopupFont::fsItalic;
    r.popup.Font = other;
    QCOMPARE(r.popup.Font, other);
    other.Height = -30;
    QCOMPARE(r.popup.Font.Height, -15);
    // Assigning the component's own font changes nothing.
    const PopupFont before = r.popup.Font;
    r.popup.Font = r.popup.Font;
    QCOMPARE(r.popup.Font, before);
    r.popup.TitleFont = r.popup.Font;
    r.popup.TitleFont.Styles = PopupFont::fsBold;
    // Setting TitleFont's styles does not touch the text font it was copied from.
    QCOMPARE(r.popup.Font.Styles, quint8(PopupFont::fsItalic));

    TfrmSlidePopUp& w = r.show();
    // A font height of −15 becomes a pixel size of 15.
    QCOMPARE(w.lblText->font().pixelSize(), 15);
    QVERIFY(w.lblText->font().italic());
    QCOMPARE(w.lblText->palette().color(QPalette::WindowText), QColor(10, 20, 30));
    QCOMPARE(w.lblTitle->font().pixelSize(), 15);
    QVERIFY(w.lblTitle->font().bold());
}

// Hovering the text with hyperlinks on underlines it and uses the hover colour, read at the moment
// of the hover, without moving the label.
void TestPopupWindow::hoverUsesTheComponentsFonts() {
    WindowRig r;
    TfrmSlidePopUp& w = r.show();
    const QRect laidOut = w.lblText->geometry();
    // Changed after the popup opened: read at the hover.
    r.popup.HoverFont.Color = rgb(200, 0, 0);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w.lblText, &enter);
    QVERIFY(w.lblText->font().underline());
    QCOMPARE(w.lblText->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    QCOMPARE(w.lblText->geometry(), laidOut);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.lblText, &leave);
    QVERIFY(!w.lblText->font().underline());

    // Without hyperlinks hovering changes nothing.
    r.popup.Options.exclude(TSlidePopupOption::spAllowHyperlink);
    // The option is read when the next popup is shown, so only that one ignores the hover.
    TfrmSlidePopUp& plain = r.show();
    QCoreApplication::sendEvent(plain.lblText, &enter);
    QVERIFY(!plain.lblText->font().underline());
}

// Five slide steps keep the window at 148 × 121 and clip it with a mask to the bounds, so the
// picture and the text layout stay unchanged.
void TestPopupWindow::contentStaysWhileSliding() {
    WindowRig r;
    TfrmSlidePopUp& w = r.show();
    SlidingPopup& p = r.last();
    const qint64 picture = w.imgGradient->pixmap().cacheKey();
    const QRect text = w.lblText->geometry();
    // On the screen: a window of full size cut to the bounds, so that a
    // step moves it and never reallocates it.
    QCOMPARE(w.bounds(), QRect(636, 568, 148, 1));
    QCOMPARE(w.geometry(), QRect(636, 568, 148, 121));
    QCOMPARE(w.mask(), QRegion(0, 0, 148, 1));
    for (int step = 0; step < 5; ++step) {
        p.tmrScrollTimer();
        QCOMPARE(w.geometry().size(), QSize(148, 121));
        QCOMPARE(w.mask(), QRegion(0, 0, 148, w.bounds().height()));
        QCOMPARE(w.pnlBorder->size(), QSize(142, 115));
        QCOMPARE(w.pnlBorder->mapTo(&w, QPoint(0, 0)), QPoint(3, 3));
        QCOMPARE(w.lblText->geometry(), text);
        QCOMPARE(w.imgGradient->pixmap().cacheKey(), picture);
    }
    // Five steps make the bounds 1 + 5 · 9 = 46 tall, and the window's top moves to 568 − 45 =
    // 523.
    QCOMPARE(w.bounds(), QRect(636, 523, 148, 46));
    QCOMPARE(w.geometry().topLeft(), QPoint(636, 523));
    WindowRig::slideIn(p);
    QCOMPARE(w.geometry(), QRect(636, 447, 148, 121));
    // At full size the mask is cleared.
    QVERIFY(w.mask().isEmpty());
}

// A close request from outside is refused, yet the popup is released and counted out, and its
// window is freed with the deferred deletions.
void TestPopupWindow::closedByTheWindowManager() {
    WindowRig r;
    TfrmSlidePopUp& w = r.show();
    QPointer<TfrmSlidePopUp> window(&w);
    QVERIFY(!w.close());
    QCOMPARE(r.popup.PopupCount, 0);
    WindowRig::freeReleased();
    QVERIFY(window.isNull());
}

// Shows 1000 popups and ends each in one of four ways: a right click while sliding in, while
// waiting, while sliding out, or a full time-out and slide-out.
void TestPopupWindow::thousandPopupsAllFreed() {
    WindowRig r;
    r.popup.TimeOut = 1;
    r.popup.OnClick = [](QObject*) {};
    const char* targets[] = {"lblText", "lblTitle", "imgGradient", "imgIcon"};
    for (int i = 0; i < 1000; ++i) {
        TfrmSlidePopUp& w = r.show();
        SlidingPopup& p = r.last();
        // Clicked sliding in, waiting or sliding out, or left to time out.
        const int stage = i % 4;
        if (stage >= 1)
            WindowRig::slideIn(p);
        if (stage >= 2) {
            p.tmrExitTimer();
            p.tmrscrollDownTimer();
        }
        if (stage < 3) {
            // The clicked child cycles every four popups through the text, title, gradient and
            // icon.
            QTest::mouseClick(w.findChild<QWidget*>(targets[(i / 4) % 4]), Qt::RightButton, {},
                              QPoint(1, 1));
        } else {
            p.tmrExitTimer();
            while (p.state() != State::Released)
                p.tmrscrollDownTimer();
        }
        // Deferred deletions are processed every 50 popups and at the end; afterwards no count,
        // list entry or window may remain.
        if (i % 50 == 49)
            WindowRig::freeReleased();
    }
    WindowRig::freeReleased();
    QCOMPARE(r.popup.PopupCount, 0);
    QVERIFY(r.popup.popups().isEmpty());
    QCOMPARE(openWindows(), 0);
}

QTEST_MAIN(TestPopupWindow)
#include "tst_popup_window.moc"
