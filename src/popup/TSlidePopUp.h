// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "popup/PopupTypes.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

class PopupViewFactory;
class Screen;
class Shell;
class SlidingPopup;

// Every setting of a small notification window, and the operation that opens
// one: each ShowNotification opens a new popup beside the panel with the
// settings of that moment. Popups opened while others are open stack up (or
// down, with the panel at the top). The popups belong to the component and
// never outlive it.
class TSlidePopUp : public QObject {
    Q_OBJECT
public:
    TSlidePopUp(Screen& screen, Shell& shell, QObject* parent = nullptr);
    ~TSlidePopUp() override;

    // The forms make the windows; without them nothing is shown.
    void setViewFactory(PopupViewFactory* factory) { m_factory = factory; }

    // Settings, in their published order. The fonts and bitmaps are the
    // component's own: assigning one copies it.
    QString Text;
    // Opened (or only reported) when the text is clicked; empty opens nothing.
    QString URL;
    PopupBitmap IconBitmap;
    int IconLeft = 8;
    int IconTop = 8;
    // Seconds a popup stays fully out; 0 until it is clicked.
    int TimeOut = 10;
    int Width = 148;
    int Height = 121;
    TColor GradientColor1 = rgb(153, 204, 255);
    TColor GradientColor2 = clWhite;
    TOrientation GradientOrientation = TOrientation::mbVertical;
    TScrollSpeed ScrollSpeed = 9;
    PopupFont Font;
    PopupFont HoverFont;
    QString Title;
    PopupFont TitleFont;
    TSlidePopupOptions Options = {
        TSlidePopupOption::spAutoOpenURL, TSlidePopupOption::spCascadePopups,
        TSlidePopupOption::spAllowScroll, TSlidePopupOption::spAllowHyperlink};
    TAlignment TextAlignment = TAlignment::taCenter;
    TSlideImageDrawMethod BackgroundDrawMethod = TSlideImageDrawMethod::dmActualSize;
    TCursor TextCursor = crDefault;
    // Gap between stacked popups.
    int PopupMarge = 2;
    // Gaps between the first popup of a stack and the work area's corner.
    int PopupStartX = 16;
    int PopupStartY = 2;
    TDefaultMonitor DefaultMonitor = TDefaultMonitor::dmDesktop;
    PopupBitmap BackgroundImage;
    std::function<void(QObject* Sender)> OnClick;
    std::function<void(QObject* Sender, const QString& URL)> OnURLClick;

    // Opens a popup; false when the stack has no room for another.
    bool ShowNotification();
    // The panel's edge (TaskbarEdge), Unknown when no screen is known.
    int GetTaskbarEdge() const;
    // The primary screen's work area; empty when no screen is known.
    QRect workArea() const;

    // The stack, kept by ShowNotification and the popups themselves.
    int PopupCount = 0;
    int CascadeOffset = 0;
    int LastTaskbarEdge = 0;

    Shell& shell() const { return m_shell; }
    // The popups not yet released.
    QList<SlidingPopup*> popups() const;

private:
    Screen& m_screen;
    Shell& m_shell;
    PopupViewFactory* m_factory = nullptr;
};
