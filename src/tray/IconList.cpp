#include "tray/IconList.h"

#include "core/AppError.h"
#include "core/Texts.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr qsizetype kDirHeader = 6;
constexpr qsizetype kDirEntry = 16;
constexpr qsizetype kBitmapHeader = 40;
const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 i32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// A picture of an icon file: a PNG, or a bitmap header, its palette, the
// colour rows and the rows of the AND mask, all inside `size` bytes.
bool isPicture(const QByteArray& file, qsizetype offset, qsizetype size) {
    const QByteArray p = QByteArray::fromRawData(file.constData() + offset, size);
    if (p.startsWith(kPngSignature))
        return true;
    if (size < kBitmapHeader)
        return false;
    const quint32 headerSize = u32(p, 0);
    const qint32 width = i32(p, 4);
    const qint32 height = i32(p, 8) / 2; // the colour rows, then the mask's
    const quint16 planes = u16(p, 12);
    const quint16 bits = u16(p, 14);
    if (headerSize < kBitmapHeader || headerSize > quint32(size) || planes != 1)
        return false;
    if (width <= 0 || width > 256 || height <= 0 || height > 256)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    const quint32 used = u32(p, 32);
    const qint64 colours = bits <= 8 ? (used != 0 ? used : 1u << bits) : 0;
    if (colours > 256)
        return false;
    const qint64 colourRow = (qint64(width) * bits + 31) / 32 * 4;
    const qint64 maskRow = (qint64(width) + 31) / 32 * 4;
    const qint64 needed = headerSize + colours * 4 + (colourRow + maskRow) * height;
    return needed <= size;
}
} // namespace

bool TIcon::isIconFile(const QByteArray& bytes) {
    if (bytes.size() < kDirHeader)
        return false;
    const quint16 count = u16(bytes, 4);
    if (u16(bytes, 0) != 0 || u16(bytes, 2) != 1 || count == 0)
        return false;
    const qsizetype directoryEnd = kDirHeader + kDirEntry * count;
    if (directoryEnd > bytes.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirHeader + kDirEntry * i;
        const qint64 size = u32(bytes, entry + 8);
        const qint64 offset = u32(bytes, entry + 12);
        if (size < kPngSignature.size() || offset < directoryEnd || offset + size > bytes.size())
            return false;
        if (!isPicture(bytes, offset, size))
            return false;
    }
    return true;
}

QList<TIcon::Image> TIcon::images() const {
    QList<Image> result;
    if (isEmpty())
        return result;
    const int count = u16(m_data, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirHeader + kDirEntry * i;
        Image image;
        image.width = quint8(m_data[entry]) == 0 ? 256 : quint8(m_data[entry]);
        image.height = quint8(m_data[entry + 1]) == 0 ? 256 : quint8(m_data[entry + 1]);
        image.bitCount = u16(m_data, entry + 6);
        if (image.bitCount == 0) {
            const qsizetype offset = u32(m_data, entry + 12);
            image.bitCount =
                m_data.mid(offset).startsWith(kPngSignature) ? 32 : u16(m_data, offset + 14);
        }
        result << image;
    }
    return result;
}

bool TIcon::loadFromData(const QByteArray& bytes) {
    if (!isIconFile(bytes))
        return false;
    m_data = bytes;
    changed();
    return true;
}

void TIcon::assign(const TIcon& other) {
    m_data = other.m_data;
    changed();
}

void TIcon::clear() {
    m_data.clear();
    changed();
}

void TIcon::changed() {
    if (onChange)
        onChange();
}

TIcon* TIconList::icon(int index) const {
    checkIndex(index, count() - 1);
    return m_entries[index].get();
}

void TIconList::setIcon(int index, const TIcon& icon) {
    checkIndex(index, count());
    if (index == count()) {
        add(&icon);
        return;
    }
    if (!m_entries[index])
        m_entries[index] = entry(nullptr);
    m_entries[index]->assign(icon); // reports through the entry
}

int TIconList::add(const TIcon* icon) {
    insert(count(), icon);
    return count() - 1;
}

int TIconList::addResource(const QString& name) {
    insertResource(count(), name);
    return count() - 1;
}

void TIconList::insert(int index, const TIcon* icon) {
    checkIndex(index, count());
    m_entries.insert(m_entries.begin() + index, icon ? entry(icon) : nullptr);
    changed();
}

void TIconList::insertResource(int index, const QString& name) {
    checkIndex(index, count());
    m_entries.insert(m_entries.begin() + index, resourceEntry(name));
    changed();
}

void TIconList::remove(int index) {
    checkIndex(index, count() - 1);
    m_entries.erase(m_entries.begin() + index);
    changed();
}

void TIconList::exchange(int index1, int index2) {
    checkIndex(index1, count() - 1);
    checkIndex(index2, count() - 1);
    std::swap(m_entries[index1], m_entries[index2]);
    changed();
}

void TIconList::move(int from, int to) {
    if (from == to)
        return;
    checkIndex(from, count() - 1);
    checkIndex(to, count() - 1);
    std::unique_ptr<TIcon> moving = std::move(m_entries[from]);
    m_entries.erase(m_entries.begin() + from);
    m_entries.insert(m_entries.begin() + to, std::move(moving));
    changed();
}

int TIconList::indexOf(const TIcon* icon) const {
    for (int i = 0; i < count(); ++i)
        if (m_entries[i].get() == icon)
            return i;
    return -1;
}

void TIconList::clear() {
    m_entries.clear();
    changed();
}

void TIconList::assign(const TIconList& other) {
    if (&other == this)
        return;
    beginUpdate();
    m_entries.clear();
    for (const std::unique_ptr<TIcon>& icon : other.m_entries)
        m_entries.push_back(icon ? entry(icon.get()) : nullptr);
    changed();
    endUpdate();
}

void TIconList::assign(const TIcon& icon) {
    beginUpdate();
    std::unique_ptr<TIcon> copy = entry(&icon);
    m_entries.clear();
    m_entries.push_back(std::move(copy));
    changed();
    endUpdate();
}

void TIconList::beginUpdate() {
    ++m_updateCount;
}

void TIconList::endUpdate() {
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    if (onChange)
        onChange();
}

QByteArray TIconList::writeData() const {
    QByteArray out;
    auto put = [&out](qint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    put(count());
    for (const std::unique_ptr<TIcon>& icon : m_entries) {
        if (!icon || icon->isEmpty()) {
            put(0);
            continue;
        }
        put(qint32(icon->data().size()));
        out.append(icon->data());
    }
    return out;
}

bool TIconList::readData(const QByteArray& stream) {
    beginUpdate();
    m_entries.clear();
    changed();
    bool complete = false;
    qsizetype at = 0;
    auto take = [&](qint32& value) {
        if (stream.size() - at < 4)
            return false;
        value = qFromLittleEndian<qint32>(stream.constData() + at);
        at += 4;
        return true;
    };
    qint32 entries = 0;
    if (take(entries)) {
        complete = true;
        for (qint32 i = 0; i < entries && complete; ++i) {
            qint32 size = 0;
            complete = take(size);
            if (!complete)
                break;
            if (size <= 0) {
                m_entries.push_back(nullptr);
                continue;
            }
            // A size is checked against what is left before anything is
            // taken for it.
            complete = size <= stream.size() - at;
            if (!complete)
                break;
            auto icon = std::make_unique<TIcon>();
            complete = icon->loadFromData(stream.mid(at, size));
            at += size;
            if (complete) {
                icon->onChange = [this] { changed(); };
                m_entries.push_back(std::move(icon));
            }
        }
    }
    endUpdate();
    return complete;
}

std::unique_ptr<TIcon> TIconList::entry(const TIcon* icon) {
    auto result = std::make_unique<TIcon>();
    if (icon)
        result->assign(*icon);
    result->onChange = [this] { changed(); };
    return result;
}

std::unique_ptr<TIcon> TIconList::resourceEntry(const QString& name) {
    QFile file(name);
    TIcon icon;
    if (!file.open(QIODevice::ReadOnly) || !icon.loadFromData(file.readAll()))
        throw AppError(Texts::ResourceNotFound.arg(name));
    return entry(&icon);
}

void TIconList::checkIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw AppError(Texts::ListIndexOutOfBounds.arg(index));
}

void TIconList::changed() {
    if (m_updateCount > 0 || !onChange)
        return;
    onChange();
}
