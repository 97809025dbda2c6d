# SPDX-License-Identifier: GPL-3.0-or-later
# Where everything installs, and the Debian package of it.
include(GNUInstallDirs)

# The program's own files: read-only, shared by every user. The user's
# notebook and playlist live in the user's data folder (platform/AppDir).
set(TS_DATADIR ${CMAKE_INSTALL_DATADIR}/timed-shutdown)
install(TARGETS timed-shutdown RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/default.wma ${CMAKE_BINARY_DIR}/resources/note.dat
        DESTINATION ${TS_DATADIR})
# An entry for the user's autostart folder: the program starts at login with
# its window in the notification area.
configure_file(packaging/autostart.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/autostart/${TS_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/autostart/${TS_APP_ID}.desktop
        DESTINATION ${TS_DATADIR}/autostart)

# The desktop: the menu entry, its metainfo and the icon at the usual sizes.
configure_file(packaging/desktop.in ${CMAKE_BINARY_DIR}/packaging/${TS_APP_ID}.desktop @ONLY)
configure_file(packaging/metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES resources/icons/hicolor/${size}x${size}/apps/timed-shutdown.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TS_APP_ID}.png)
endforeach()
install(FILES resources/icons/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TS_APP_ID}.svg)

# What a Debian package carries beside the program.
set(ts_compressed)
foreach(page changelog timed-shutdown.1 timed-shutdown.zh_TW.1 timed-shutdown.zh_CN.1)
  set(out ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${PROJECT_SOURCE_DIR}/packaging/${page} ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${page}
    VERBATIM)
  list(APPEND ts_compressed ${out})
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${ts_compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/timed-shutdown.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The manual page in Chinese, where man finds it for a Chinese locale.
foreach(lang zh_TW zh_CN)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/timed-shutdown.${lang}.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man1 RENAME timed-shutdown.1.gz)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timed-shutdown)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Timed Shutdown developers <timed-shutdown@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shutdown timer, music alarm and dated reminders")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small program in the notification area that switches the computer off at a\n"
    "chosen date and time, through the login manager, after a warning five\n"
    "minutes before. It plays alarm music at a chosen time (one file, a default\n"
    "sound, or a playlist in order or at random, once or repeating) and reminds\n"
    "its user of dated notes. Its windows and messages follow the desktop's\n"
    "language: English, Simplified Chinese or Traditional Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the program loads at run time or reaches over a bus, which the linker
# cannot see: the audio stack when music plays, SQLite while the notebook is
# read or saved, the fonts its Chinese texts need, the session bus that keeps
# one copy per user; the bell, colour emoji, Qt's own texts in the user's
# language, the login manager that powers off, and Qt's Wayland platform for a
# Wayland desktop without XWayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libmpv2, libsqlite3-0, fonts-noto-cjk | fonts-arphic-uming, default-dbus-session-bus | dbus-session-bus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "default-logind | logind, libcanberra0, libcanberra-pulse, sound-theme-freedesktop, fonts-noto-color-emoji, qt6-translations-l10n, qt6-wayland")
include(CPack)
