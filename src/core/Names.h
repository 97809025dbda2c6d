// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <initializer_list>

// Names of the things the program stores and reads, the same in every
// language: files, note.dat's columns, and the masks that choose music files.
// Constants of static data: nothing runs at start.
namespace Names {

// The program's data files, in the user's data folder (the default sound and
// the empty notebook also beside the program)
inline constexpr QLatin1StringView noteFile("note.dat");
inline constexpr QLatin1StringView playlistFile("Mlist.txt");
inline constexpr QLatin1StringView defaultSound("default.wma");
// What the program saved by itself before it switched the machine off or ended
// the session, told at the next start
inline constexpr QLatin1StringView unsavedLogFile("saved-before-power-off.txt");

// The notebook's columns as note.dat stores them
inline constexpr QStringView noteDueColumn(u"日期時間");
inline constexpr QStringView noteTitleColumn(u"標題");
inline constexpr QStringView noteContentColumn(u"內容");

// Music files: the open dialogs' filters (description|patterns) and the
// folder import's mask
inline constexpr QLatin1StringView musicOpenFilter(".mp3,*.wma|*.mp3;*.wma");
inline constexpr QLatin1StringView playlistAddFilter("*.mp3,*.wma|*.mp3;*.wma");
inline constexpr QLatin1StringView musicFileMask("*.mp3;*.wma");

// A file built into the program, its parts joined as ":/FOLDER/PART/...": the
// folders are the resources' prefixes (resources/CMakeLists.txt,
// translations/CMakeLists.txt).
inline QString resource(std::initializer_list<QStringView> parts) {
    QString path(u':');
    for (QStringView part : parts)
        path.append(u'/').append(part);
    return path;
}

} // namespace Names
