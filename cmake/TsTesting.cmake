# SPDX-License-Identifier: GPL-3.0-or-later
# ts_add_qt_test(<name> [PROGRAM] SOURCES ... LIBS ...)
# One Qt Test executable. Tests run offscreen, in a fixed locale and time zone,
# and can never reach the machine's real D-Bus buses. Each is labelled: "logic"
# (no widget), "forms", or "program" (it runs the built program); the logic
# tests are also the target logic_tests, which the sanitizer build runs.
function(ts_add_qt_test name)
  cmake_parse_arguments(T "PROGRAM" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tsfakes Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  if(T_PROGRAM)
    set(label program)
  elseif("tsforms" IN_LIST T_LIBS)
    set(label forms)
  else()
    set(label logic)
    set_property(GLOBAL APPEND PROPERTY TS_LOGIC_TESTS ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS ${label}
    TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=zh_TW.UTF-8;LC_ALL=;TZ=Asia/Taipei;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/ts-no-system-bus;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/ts-no-session-bus;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
