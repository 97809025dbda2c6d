// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "popup/PopupView.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class SlidingPopup;

// A label that says when the mouse pointer comes over it and leaves it.
class TMouseLabel : public QLabel {
    Q_OBJECT
public:
    explicit TMouseLabel(QWidget* parent);

Q_SIGNALS:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The popup window: a caption-less, topmost tool window that never takes
// the focus, with a dialog frame around a lowered panel that holds the
// background, the title, the text and the strip. Its content has the full
// size from the start and stays at the window's top-left corner: while the
// window slides, only its bounds change and the content is clipped.
class TfrmSlidePopUp : public QWidget, public PopupView {
    Q_OBJECT
public:
    // `mainWindow` is the monitor a dmMainForm popup prefers.
    TfrmSlidePopUp(SlidingPopup& popup, QWidget* mainWindow);
    ~TfrmSlidePopUp() override;

    QObject* senderObject() override { return this; }
    QRect bounds() const override;
    void setBounds(const QRect& outer) override;
    void build() override;
    void showWithoutActivating() override;
    void hideWindow() override;
    void setTextFont(const PopupFont& font) override;

    // Lays lblText out at the panel's width less 15 and centres it.
    void CenterText();

    QFrame* const pnlBorder;
    QLabel* const imgGradient;
    QWidget* const imgIcon;
    TMouseLabel* const lblText;
    TMouseLabel* const lblTitle;
    QLabel* imgStrip = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void preferMonitor();

    SlidingPopup& m_popup;
    QPointer<QWidget> m_mainWindow;
    // Clips the panel to the window less its frame.
    QWidget* const m_client;
    // The window as the popup sees it; on the screen, the top-left part of
    // a window of full size.
    QRect m_bounds;
};

// Makes the popups' windows.
class PopupWindows : public PopupViewFactory {
public:
    explicit PopupWindows(QWidget* mainWindow = nullptr) : m_mainWindow(mainWindow) {}
    std::unique_ptr<PopupView> create(SlidingPopup& popup) override;

private:
    QPointer<QWidget> m_mainWindow;
};
