// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>

class ImageList;

// A push button with a near-white face that shows an optional caption and an
// optional picture from an image list. The picture's index and the face may
// be set before the image list is handed in. Reached from the keyboard, it
// shows a dotted frame inside its border while it has the focus.
class ImgBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int imageIndex READ imageIndex WRITE setImageIndex)
    Q_PROPERTY(QColor face READ face WRITE setFace)
public:
    explicit ImgBtn(QWidget* parent = nullptr);

    void setImages(const ImageList* images);
    // -1: no picture.
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    QColor face() const { return m_face; }
    void setFace(const QColor& face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ImageList* m_images = nullptr;
    int m_imageIndex = -1;
    QColor m_face;
};
