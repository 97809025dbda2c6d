#pragma once

#include <QPushButton>

class ImageList;

// A push button with a near-white face that shows an optional caption and an
// optional picture from an image list.
class ImgBtn : public QPushButton {
    Q_OBJECT
public:
    ImgBtn(const QString& name, QWidget* parent);

    void setImages(const ImageList* images);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // The colour of the button's face (near-white unless set).
    void setFace(const QColor& face);

private:
    const ImageList* m_images = nullptr;
    int m_imageIndex = -1;
};
