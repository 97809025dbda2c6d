# SPDX-License-Identifier: GPL-3.0-or-later
# ts_add_qt_test(<name> SOURCES ... LIBS ...)
# One Qt Test executable. Tests run offscreen, in a fixed locale and time zone,
# and can never reach the machine's real D-Bus buses.
function(ts_add_qt_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tsfakes Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=zh_TW.UTF-8;LC_ALL=;TZ=Asia/Taipei;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/ts-no-system-bus;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/ts-no-session-bus;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
