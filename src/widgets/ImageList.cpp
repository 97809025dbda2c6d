// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ImageList.h"

#include "core/Names.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <cstring>
#include <iterator>
#include <utility>

namespace {
// A picture drawn while the program was built (tools/make_pictures): `size`
// rows of `size` premultiplied ARGB pixels, as they lie in memory, so that
// nothing is decoded; null when there is none.
QPixmap drawnPicture(const QString& resourcePath, int size) {
    const QResource resource(resourcePath);
    const qsizetype line = qsizetype(size) * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != line * size)
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y)
        std::memcpy(image.scanLine(y), resource.data() + y * line, line);
    return QPixmap::fromImage(std::move(image));
}

// The program's icon, drawn at build time at each size it is shown: the sizes
// X11 window icons are made at, and 14 for the frames' control boxes. Offers
// X11's sizes, as an icon drawn from SVG is asked for; each picture is read
// when first asked for, greyed by the style as any icon is.
class WindowIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture = drawn(size.width());
        if (picture.size() != size)
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal || picture.isNull())
            return picture;
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)};
    }
    QIconEngine* clone() const override { return new WindowIconEngine(*this); }
    QString key() const override { return QStringLiteral("timed-shutdown-window-icon"); }

private:
    // The picture drawn at `size`, else the smallest larger one, else the
    // largest.
    QPixmap drawn(int size) {
        static constexpr int kSizes[] = {14, 16, 32, 64, 128};
        int best = kSizes[std::size(kSizes) - 1];
        for (int drawnSize : kSizes) {
            if (drawnSize >= size) {
                best = drawnSize;
                break;
            }
        }
        QPixmap& picture = m_pictures[best];
        if (picture.isNull())
            picture = drawnPicture(
                Names::resource({u"pictures", u"window", QString::number(best), u"app.argb"}),
                best);
        return picture;
    }

    QHash<int, QPixmap> m_pictures;
};
} // namespace

ImageList::ImageList(QSize size, const QStringList& names) : m_size(size) {
    for (const QString& name : names) {
        QPixmap picture;
        if (!name.isEmpty() && size.width() == size.height())
            picture = drawnPicture(Names::resource({u"pictures", QString::number(size.width()),
                                                    name + QStringLiteral(".argb")}),
                                   size.width());
        if (picture.isNull()) {
            picture = QPixmap(size);
            picture.fill(Qt::transparent);
        }
        m_pictures << picture;
    }
}

QIcon ImageList::windowIcon() {
    return QIcon(new WindowIconEngine);
}

QIcon ImageList::icon(int index) const {
    if (index < 0 || index >= m_pictures.size())
        return {};
    return QIcon(m_pictures[index]);
}

QIcon ImageList::checkedIcon(int index) const {
    if (index < 0 || index >= m_pictures.size())
        return {};
    QPixmap picture = m_pictures[index];
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A green disc ringed in white, a white tick on it: seen on light menus
    // and dark ones alike.
    const qreal side = m_size.width() / 24.0;
    painter.scale(side, m_size.height() / 24.0);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0x1f, 0x8f, 0x2e));
    painter.drawEllipse(QPointF(16.25, 16.25), 7, 7);
    QPainterPath tick;
    tick.moveTo(12.6, 16.4);
    tick.lineTo(15.3, 19.1);
    tick.lineTo(19.9, 13.4);
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.end();
    return QIcon(picture);
}
