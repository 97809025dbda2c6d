// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IconFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// An icon, kept in icon-file form: the bytes of an .ico file with one or
// more pictures. An empty icon has no picture.
class TIcon {
public:
    TIcon() = default;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    bool isEmpty() const { return m_data.isEmpty(); }
    const QByteArray& data() const { return m_data; }
    // The pictures the icon file holds, in its own order.
    QList<IconFile::Image> images() const;

    // Takes the bytes of an icon file; false, and nothing changes, when they
    // are not one.
    bool loadFromData(const QByteArray& bytes);
    // Copies the other icon's picture.
    void assign(const TIcon& other);
    void clear();

    // Every change of the picture is reported here.
    std::function<void()> onChange;

    // Whether the bytes are a well-formed icon file whose every picture lies
    // inside it.
    static bool isIconFile(const QByteArray& bytes);

private:
    void changed();

    QByteArray m_data;
};

// An ordered list of icons the list owns; an entry may be missing (no icon).
// Every change of the list, and of an icon in it, is reported to the owner,
// once per update batch. Indexes outside the list fail with "List index out
// of bounds".
class TIconList {
public:
    TIconList() = default;
    TIconList(const TIconList&) = delete;
    TIconList& operator=(const TIconList&) = delete;

    int count() const { return int(m_entries.size()); }
    // The icon at `index`, or null for a missing entry.
    TIcon* icon(int index) const;
    // Copies `icon` into the entry's own icon, created when missing; an
    // index equal to the count appends.
    void setIcon(int index, const TIcon& icon);
    // Adds a copy of `icon` (a missing entry for null); returns its index.
    int add(const TIcon* icon);
    // Adds the icon file `name` (a resource path such as ":/tray/app.ico");
    // fails when it is missing or not an icon.
    int addResource(const QString& name);
    void insert(int index, const TIcon* icon);
    void insertResource(int index, const QString& name);
    // Deletes the entry and frees its icon.
    void remove(int index);
    void exchange(int index1, int index2);
    void move(int from, int to);
    // The index of the entry holding `icon`, or -1.
    int indexOf(const TIcon* icon) const;
    void clear();
    // Copies every entry of `other`.
    void assign(const TIconList& other);
    // Becomes a list of just a copy of `icon`.
    void assign(const TIcon& icon);

    void beginUpdate();
    void endUpdate();

    // The stored form: a little-endian count, then for each entry a signed
    // size (0 or less: missing) and that many bytes of icon file.
    QByteArray writeData() const;
    // Clears the list and reads the stored form. Reading stops at the first
    // entry that is cut short or is not an icon; false then. The entries
    // read before it stay.
    bool readData(const QByteArray& stream);

    std::function<void()> onChange;

private:
    // A new entry's icon, reporting its changes to the list.
    std::unique_ptr<TIcon> entry(const TIcon* icon);
    std::unique_ptr<TIcon> resourceEntry(const QString& name);
    void checkIndex(int index, int limit) const;
    void changed();

    std::vector<std::unique_ptr<TIcon>> m_entries;
    int m_updateCount = 0;
};
