// SPDX-License-Identifier: GPL-3.0-or-later
#include "tray/IconList.h"

#include "core/AppError.h"
#include "core/IconFile.h"
#include "core/Texts.h"

#include <QFile>
#include <QtEndian>

bool TIcon::isIconFile(const QByteArray& bytes) {
    return IconFile::isValid(bytes);
}

QList<IconFile::Image> TIcon::images() const {
    return IconFile::images(m_data);
}

// The bytes are checked before they are stored, so a failed load keeps the old picture and reports
// nothing.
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

// Does nothing when no handler is set; an icon held by a TIconList gets a handler that reports to
// the list.
void TIcon::changed() {
    if (onChange)
        onChange();
}

TIcon* TIconList::icon(int index) const {
    // Reading allows 0 to count()-1, while writing and inserting pass count() as the limit so that
    // the index one past the end appends; e.g. with 3 entries insert takes 0 to 3 and remove takes
    // 0 to 2.
    checkIndex(index, count() - 1);
    return m_entries[index].get();
}

void TIconList::setIcon(int index, const TIcon& icon) {
    checkIndex(index, count());
    if (index == count()) {
        add(&icon);
        return;
    }
    // A missing (null) entry first gets its own icon that reports to the list, so the assign below
    // has a target.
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
    // A null icon stores a null entry; otherwise the list keeps its own copy, never the caller's
    // object.
    m_entries.insert(m_entries.begin() + index, icon ? entry(icon) : nullptr);
    changed();
}

void TIconList::insertResource(int index, const QString& name) {
    checkIndex(index, count());
    // resourceEntry throws before anything is inserted, so a missing or non-icon file leaves the
    // list and its count untouched.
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

// Equal indexes return before any check or report. The target is checked against count()-1 because
// the list is one shorter after the erase; e.g. with 3 entries, move(0, 2) erases entry 0 and
// inserts it at the end.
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
    // Copying a list onto itself would clear the source first, so it is skipped.
    if (&other == this)
        return;
    // The batch turns the clear and every copy into one report at endUpdate; each copy is made
    // through entry, so it reports to this list, not to other.
    beginUpdate();
    m_entries.clear();
    for (const std::unique_ptr<TIcon>& icon : other.m_entries)
        m_entries.push_back(icon ? entry(icon.get()) : nullptr);
    changed();
    endUpdate();
}

void TIconList::assign(const TIcon& icon) {
    beginUpdate();
    // The copy is made before the clear because icon may be one of this list's own entries, which
    // the clear destroys.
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
    // An endUpdate with no open batch does nothing; only the call that brings the count back to
    // zero reports, e.g. begin, begin, end, end reports once, at the last end, even if nothing
    // changed in between.
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    if (onChange)
        onChange();
}

// Every number is four bytes little-endian, so the count alone takes four bytes.
QByteArray TIconList::writeData() const {
    QByteArray out;
    auto put = [&out](qint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    put(count());
    for (const std::unique_ptr<TIcon>& icon : m_entries) {
        // An empty icon is written with size 0 like a missing one, so reading it back gives a
        // missing entry.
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
    // This report is held back by the batch; the one report comes from endUpdate, whether reading
    // succeeds or not.
    changed();
    bool complete = false;
    qsizetype at = 0;
    auto take = [&](qint32& value) {
        // Fewer than four bytes left means the stream is cut short.
        if (stream.size() - at < 4)
            return false;
        value = qFromLittleEndian<qint32>(stream.constData() + at);
        at += 4;
        return true;
    };
    qint32 entries = 0;
    // A stream too short for the count returns false with the list empty; a count of 0 or less
    // reads no entries and returns true.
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
            // A failed load ends the loop through complete and drops the icon.
            complete = icon->loadFromData(stream.mid(at, size));
            at += size;
            if (complete) {
                // The handler is set after the load, so loading itself reports nothing to the
                // list.
                icon->onChange = [this] { changed(); };
                m_entries.push_back(std::move(icon));
            }
        }
    }
    endUpdate();
    return complete;
}

std::unique_ptr<TIcon> TIconList::entry(const TIcon* icon) {
    // The copy is made before onChange is set, so copying reports nothing; from then on every
    // change to the entry reaches the list.
    auto result = std::make_unique<TIcon>();
    if (icon)
        result->assign(*icon);
    result->onChange = [this] { changed(); };
    return result;
}

std::unique_ptr<TIcon> TIconList::resourceEntry(const QString& name) {
    QFile file(name);
    TIcon icon;
    // Failing to open and bytes that are not an icon file both throw, with the name in the
    // message.
    if (!file.open(QIODevice::ReadOnly) || !icon.loadFromData(file.readAll()))
        throw AppError(Texts::resourceNotFound().arg(name));
    return entry(&icon);
}

void TIconList::checkIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw AppError(Texts::listIndexOutOfBounds().arg(index));
}

void TIconList::changed() {
    // Inside a batch reports are dropped here; endUpdate sends one in their place.
    if (m_updateCount > 0 || !onChange)
        return;
    onChange();
}
