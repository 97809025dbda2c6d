// SPDX-License-Identifier: GPL-3.0-or-later
#include "popup/TSlidePopUp.h"

#include "core/Formats.h"
#include "platform/Screen.h"
#include "popup/PopupGeometry.h"
#include "popup/SlidingPopup.h"

PopupBitmap::PopupBitmap(int width, int height, QList<TColor> pixels) {
    // The product is taken in qsizetype so that width × height cannot overflow int. On any
    // mismatch all three members stay empty, so isEmpty, width and height agree.
    if (width <= 0 || height <= 0 || pixels.size() != qsizetype(width) * height)
        return;
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}

TSlidePopUp::TSlidePopUp(Screen& screen, Shell& shell, QObject* parent)
    : QObject(parent), Text(Formats::popupTextPlaceholder), Title(Formats::popupTitlePlaceholder),
      m_screen(screen), m_shell(shell) {
    // The hover font is blue and underlined, the title font is bold; every other field keeps
    // PopupFont's defaults.
    HoverFont.Color = clBlue;
    HoverFont.Styles = PopupFont::fsUnderline;
    TitleFont.Styles = PopupFont::fsBold;
}

TSlidePopUp::~TSlidePopUp() {
    // The popups read the component while they run: they go first.
    qDeleteAll(findChildren<SlidingPopup*>(Qt::FindDirectChildrenOnly));
}

QList<SlidingPopup*> TSlidePopUp::popups() const {
    QList<SlidingPopup*> open;
    // A released popup stays a child until deleteLater runs, so it is filtered out by its state.
    for (SlidingPopup* popup : findChildren<SlidingPopup*>(Qt::FindDirectChildrenOnly))
        if (popup->state() != SlidingPopup::State::Released)
            open << popup;
    return open;
}

int TSlidePopUp::GetTaskbarEdge() const {
    const std::optional<Screen::Areas> areas = m_screen.primary();
    if (!areas)
        return TaskbarEdge::Unknown;
    // Judged as on a desktop whose primary screen starts at the origin.
    const QRect panel = Screen::panel(*areas).translated(-areas->geometry.topLeft());
    return PopupGeometry::taskbarEdge(panel);
}

QRect TSlidePopUp::workArea() const {
    const std::optional<Screen::Areas> areas = m_screen.primary();
    return areas ? areas->workArea : QRect();
}

bool TSlidePopUp::ShowNotification() {
    if (!m_factory)
        return false;
    const int edge = GetTaskbarEdge();
    if (edge != LastTaskbarEdge) {
        // A new stack at the new corner; popups still open are forgotten.
        LastTaskbarEdge = edge;
        PopupCount = 0;
    }
    const QRect area = workArea();
    // Close lowers PopupCount, so once every popup has closed the next one starts again at the
    // corner.
    if (PopupCount <= 0)
        CascadeOffset = 0;
    else if (edge != TaskbarEdge::Unknown &&
             CascadeOffset + Height + PopupStartY > PopupGeometry::bottom(area))
        return false;
    // The count is raised before StartShowing, which reads and advances CascadeOffset for the next
    // popup.
    ++PopupCount;
    auto* popup = new SlidingPopup(*this, *m_factory);
    popup->StartShowing();
    return true;
}
