// SPDX-License-Identifier: GPL-3.0-or-later
#include "popup/ui/SlidePopUp.h"

#include "popup/PopupGeometry.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"
#include "popup/ui/PopupPainting.h"
#include "widgets/KeyGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>
#include <xcb/xcb.h>

namespace {
// The dialog frame around the panel, the panel's bevel, the strip's height.
constexpr int kFrame = 3;
constexpr int kBevel = 2;
constexpr int kStripHeight = 3;
// lblText is this much narrower than the panel.
constexpr int kTextInset = 15;

// Maps only Qt's left, right and middle buttons; any other button yields no value, and the event
// filter then swallows its release without telling the popup.
std::optional<MouseButton> buttonOf(const QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// Only left and right justification are mapped; every other value centres horizontally, and the
// caller adds the vertical centring.
Qt::Alignment toQt(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return Qt::AlignLeft;
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

// The colour goes into a copy of the label's own palette as WindowText, the role a QLabel draws
// its text with, so the label's other palette roles are kept.
void applyFont(QLabel* label, const PopupFont& font) {
    label->setFont(PopupPainting::toQFont(font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, PopupPainting::toQColor(font.Color));
    label->setPalette(palette);
}

// Panels list every window the window manager manages unless it asks to be
// left out; Qt merges its own states with these when it maps the window.
void keepOffTaskbar(QWidget* window) {
    // The native interface exists only on an X11 platform; elsewhere the connection stays null and
    // the window is left as Qt made it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Interns an atom synchronously by waiting for the reply; a failed request gives a null reply
    // and XCB_ATOM_NONE. The reply is allocated by xcb and must be released with free.
    auto intern = [connection](const char* name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, false, quint16(qstrlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    };
    // One connection for the whole run: the atoms are asked for once.
    static const xcb_atom_t state = intern("_NET_WM_STATE");
    static const xcb_atom_t skip[] = {intern("_NET_WM_STATE_SKIP_TASKBAR"),
                                      intern("_NET_WM_STATE_SKIP_PAGER")};
    // Append mode adds the two skip atoms to whatever _NET_WM_STATE already holds instead of
    // replacing it; the data is two 32-bit atoms taken from skip.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), state,
                        XCB_ATOM_ATOM, 32, 2, skip);
}

TMouseLabel* newLabel(QWidget* parent, const QString& name) {
    auto* label = new TMouseLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

TMouseLabel::TMouseLabel(QWidget* parent) : QLabel(parent) {}

void TMouseLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    Q_EMIT OnMouseEnter();
}

void TMouseLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    Q_EMIT OnMouseLeave();
}

TfrmSlidePopUp::TfrmSlidePopUp(SlidingPopup& popup, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      pnlBorder(new QFrame), imgGradient(new QLabel(pnlBorder)), imgIcon(new QWidget(pnlBorder)),
      lblText(newLabel(pnlBorder, QStringLiteral("lblText"))),
      lblTitle(newLabel(pnlBorder, QStringLiteral("lblTitle"))), m_popup(popup),
      m_mainWindow(mainWindow), m_client(new QWidget(this)) {
    setObjectName(QStringLiteral("frmSlidePopUp"));
    // Starts the bounds at the widget's default geometry, so bounds() has a value before the first
    // setBounds.
    m_bounds = QWidget::geometry();
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Static contents lets a resize repaint only newly exposed area, and opaque painting skips
    // erasing the background, which paintEvent fills completely anyway.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // The window manager learns the window's type only from a window that
    // exists already.
    winId();
    // Marks the X11 window type as a notification, which is why the native window had to exist
    // first.
    setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
    keepOffTaskbar(this);
    // Where a window manager gives it the keyboard after all.
    new KeyGuard(this);

    // pnlBorder is built parentless in the initializer list because m_client is declared, and so
    // constructed, after it; it can only be placed inside m_client here.
    pnlBorder->setParent(m_client);
    pnlBorder->setObjectName(QStringLiteral("pnlBorder"));
    pnlBorder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlBorder->setLineWidth(kBevel);
    imgGradient->setObjectName(QStringLiteral("imgGradient"));
    imgGradient->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(3, 8, 105, 105);
    lblText->setWordWrap(true);
    // Placeholder geometry; CenterText lays lblText out again from the panel's size.
    lblText->setGeometry(9, 49, 3, 13);
    lblTitle->move(48, 8);

    // Only these four children have their mouse events filtered; imgStrip is left out and passes
    // mouse events through to what lies beneath it.
    for (QWidget* target : {static_cast<QWidget*>(imgGradient), imgIcon,
                            static_cast<QWidget*>(lblText), static_cast<QWidget*>(lblTitle)})
        target->installEventFilter(this);
    connect(lblText, &TMouseLabel::OnMouseEnter, this, [this] { m_popup.lblTextMouseEnter(); });
    connect(lblText, &TMouseLabel::OnMouseLeave, this, [this] { m_popup.lblTextMouseLeave(); });
}

TfrmSlidePopUp::~TfrmSlidePopUp() = default;

QRect TfrmSlidePopUp::bounds() const {
    return m_bounds;
}

// With FullWidth 300 and FullHeight 120, bounds of 300x40 give a 300x120 window masked to its top
// 300x40, and m_client becomes 294x34 inside the 3-pixel frame.
void TfrmSlidePopUp::setBounds(const QRect& outer) {
    // Resizing a window reallocates its backing store, which costs far more
    // than moving it: the window keeps its full size and a mask cuts it to
    // the bounds.
    const QRect before(QPoint(0, 0), m_bounds.size());
    m_bounds = outer;
    // Each visible side is at least 1 pixel, and the full size never falls below the visible one,
    // so the mask always lies within the window.
    const QSize visible(std::max(1, outer.width()), std::max(1, outer.height()));
    const QSize full(std::max(m_popup.FullWidth, visible.width()),
                     std::max(m_popup.FullHeight, visible.height()));
    QWidget::setGeometry(QRect(outer.topLeft(), full));
    if (visible == full)
        clearMask();
    else
        setMask(QRegion(0, 0, visible.width(), visible.height()));
    m_client->setGeometry(kFrame, kFrame, std::max(0, visible.width() - 2 * kFrame),
                          std::max(0, visible.height() - 2 * kFrame));
    // The frame follows the bounds.
    const QRect after(QPoint(0, 0), visible);
    const QMargins frame(kFrame, kFrame, kFrame, kFrame);
    // A rectangle less its copy shrunk by the margins is the 3-pixel ring of the frame: the old
    // ring is repainted because paintEvent now draws the frame at the new size, and the new ring
    // so that the frame appears at the new edge.
    update(QRegion(before) - QRegion(before - frame));
    update(QRegion(after) - QRegion(after - frame));
}

// Lays the panel out once for the full size. With FullWidth 300 and FullHeight 120 the panel is
// 294x114 and its inside 290x110, so the gradient is 290x107 at (2,2) and the strip 290x3 at
// (2,109).
void TfrmSlidePopUp::build() {
    const SlidingPopup& p = m_popup;
    const TSlidePopUp& c = p.component();
    const QSize client(std::max(0, p.FullWidth - 2 * kFrame),
                       std::max(0, p.FullHeight - 2 * kFrame));
    pnlBorder->setGeometry(QRect(QPoint(0, 0), client));
    const int innerWidth = std::max(0, client.width() - 2 * kBevel);
    const int innerHeight = std::max(0, client.height() - 2 * kBevel);
    const int gradientHeight = std::max(0, innerHeight - kStripHeight);

    imgStrip = new QLabel(pnlBorder);
    imgStrip->setObjectName(QStringLiteral("imgStrip"));
    imgStrip->setScaledContents(true);
    imgStrip->setGeometry(kBevel, kBevel + gradientHeight, innerWidth, kStripHeight);
    imgStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgGradient->setGeometry(kBevel, kBevel, innerWidth, gradientHeight);

    lblText->setCursor(PopupPainting::toCursorShape(p.TextCursor));
    lblText->setAlignment(toQt(p.TextAlignment) | Qt::AlignVCenter);
    applyFont(lblTitle, p.TitleFont);
    lblTitle->setText(p.Title);
    lblTitle->adjustSize();

    QImage background;
    // Without a background picture the strip and the gradient are drawn. With one, the picture
    // fills the gradient's area and the strip label gets no pixmap.
    if (c.BackgroundImage.isEmpty()) {
        const QImage strip = PopupPainting::strip();
        if (!strip.isNull())
            imgStrip->setPixmap(QPixmap::fromImage(strip));
        background = PopupPainting::gradient(imgGradient->size(), p.GradientColor1,
                                             p.GradientColor2, p.GradientOrientation);
    } else {
        background =
            PopupPainting::picture(imgGradient->size(), c.BackgroundImage, p.BackgroundDrawMethod);
    }
    // The icon is painted into the background image itself at IconLeft, IconTop; imgIcon stays
    // only as a mouse target. The title moves to x 48 to clear the icon, or to x 8 when there is
    // none.
    if (!c.IconBitmap.isEmpty()) {
        if (!background.isNull()) {
            QPainter painter(&background);
            painter.drawImage(c.IconLeft, c.IconTop,
                              PopupPainting::transparentCorner(c.IconBitmap));
        }
        lblTitle->move(48, 8);
    } else {
        lblTitle->move(8, 8);
    }
    imgGradient->setPixmap(QPixmap::fromImage(background));
}

void TfrmSlidePopUp::showWithoutActivating() {
    // Runs before show so that the window first appears on the preferred monitor.
    preferMonitor();
    // A new window goes on top; WindowStaysOnTopHint keeps it there.
    show();
}

void TfrmSlidePopUp::hideWindow() {
    hide();
}

void TfrmSlidePopUp::setTextFont(const PopupFont& font) {
    applyFont(lblText, font);
    CenterText();
}

// With a 294-pixel panel the label is 279 wide, and its height is the word-wrapped text's height
// at that width. PopupGeometry::centred gives the offset in each direction.
void TfrmSlidePopUp::CenterText() {
    lblText->setText(m_popup.Text);
    const int width = pnlBorder->width() - kTextInset;
    const int height = lblText->heightForWidth(width);
    lblText->setGeometry(PopupGeometry::centred(pnlBorder->width(), width),
                         PopupGeometry::centred(pnlBorder->height(), height), width, height);
}

// dmDesktop leaves the bounds alone. For the other settings, the screen under the bounds' centre
// (or the primary screen when the centre lies on none) is compared with the preferred screen, and
// the bounds are carried across when they differ. Without a main window nothing moves, whatever
// the setting.
void TfrmSlidePopUp::preferMonitor() {
    QScreen* preferred = nullptr;
    switch (m_popup.DefaultMonitor) {
    case TDefaultMonitor::dmDesktop:
        return;
    case TDefaultMonitor::dmPrimary:
        preferred = QGuiApplication::primaryScreen();
        break;
    case TDefaultMonitor::dmMainForm:
        preferred = m_mainWindow ? m_mainWindow->screen() : nullptr;
        break;
    case TDefaultMonitor::dmActiveForm:
        preferred = QApplication::activeWindow() ? QApplication::activeWindow()->screen() : nullptr;
        break;
    }
    QScreen* current = QGuiApplication::screenAt(bounds().center());
    if (!current)
        current = QGuiApplication::primaryScreen();
    if (!m_mainWindow || !preferred || !current || preferred == current)
        return;
    setBounds(PopupGeometry::carried(bounds(), current->geometry(), preferred->geometry()));
}

bool TfrmSlidePopUp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Taken, so that the release comes here too.
        event->accept();
        return true;
    }
    // Every event other than a press or release goes on to the base filter unchanged.
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const std::optional<MouseButton> button = buttonOf(mouse);
    if (!button)
        return true;
    if (watched == lblText) {
        // A left release counts as a click only while the pointer is still over the label;
        // lblTextMouseUp is called for every mapped button either way.
        const bool inside = lblText->rect().contains(mouse->position().toPoint());
        if (*button == MouseButton::Left && inside)
            m_popup.lblTextClick();
        m_popup.lblTextMouseUp(*button);
    } else if (watched == lblTitle) {
        m_popup.lblTitleMouseUp(*button);
    } else if (watched == imgIcon) {
        m_popup.imgIconMouseUp(*button);
    } else {
        m_popup.imgGradientMouseUp(*button);
    }
    return true;
}

// Fills the whole full-size window with the button colour, then draws the raised panel frame at
// the visible bounds' size, so the frame lines up with the mask's edge.
void TfrmSlidePopUp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame(QPoint(0, 0), m_bounds.size());
    painter.fillRect(rect(), palette().button());
    qDrawWinPanel(&painter, frame, palette(), false);
}

void TfrmSlidePopUp::closeEvent(QCloseEvent* event) {
    // The popup decides whether a close frees or only hides the window.
    event->ignore();
    m_popup.Close();
}

std::unique_ptr<PopupView> PopupWindows::create(SlidingPopup& popup) {
    // A main window that has been destroyed reaches the new window as null, through the guarded
    // pointer.
    return std::make_unique<TfrmSlidePopUp>(popup, m_mainWindow);
}
