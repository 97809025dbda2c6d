// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ImgBtn.h"

#include "widgets/FocusMark.h"
#include "widgets/ImageList.h"

#include <QPainter>

ImgBtn::ImgBtn(QWidget* parent) : QPushButton(parent) {
    // The default face goes through setFace so the style sheet is in place from the start.
    setFace(QColor(0xfc, 0xfc, 0xfc));
}

void ImgBtn::setFace(const QColor& face) {
    m_face = face;
    // The face becomes the normal background as its #rrggbb name; hover, pressed and disabled use
    // fixed colours.
    setStyleSheet(QStringLiteral("ImgBtn { background: %1; border: 1px solid #a8a8b8; "
                                 "border-radius: 2px; padding: 1px; }"
                                 "ImgBtn:hover { background: #ffffff; border-color: #7f6fb0; }"
                                 "ImgBtn:pressed { background: #ece8f6; }"
                                 "ImgBtn:disabled { color: #a0a0a0; }")
                      .arg(face.name()));
}

void ImgBtn::setImages(const ImageList* images) {
    m_images = images;
    // A null list leaves the current icon. A list applies the index stored earlier; an index
    // outside it gives no picture.
    if (m_images) {
        setIconSize(m_images->size());
        setIcon(m_images->icon(m_imageIndex));
    }
}

void ImgBtn::setImageIndex(int index) {
    m_imageIndex = index;
    // The index is kept even without a list, for setImages to apply later.
    setIcon(m_images ? m_images->icon(index) : QIcon());
}

void ImgBtn::paintEvent(QPaintEvent* event) {
    // The frame is drawn after the base paint so it lies on top, inset to sit inside the border.
    QPushButton::paintEvent(event);
    // Its style sheet draws no focus mark of its own.
    if (FocusMark::shown(*this)) {
        QPainter painter(this);
        FocusMark::paint(painter, rect().adjusted(3, 3, -4, -4),
                         palette().color(QPalette::ButtonText));
    }
}
