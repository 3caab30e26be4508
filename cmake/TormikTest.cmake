# tormik_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [GUI [SCREENS <file>]]
#                 [X11 [X11_SCREEN <width>x<height>] [OPENBOX <rc.xml>]]
#                 [AGENT] [MIB_MODULES] [MISSING_SNMP_LIBRARY])
#   GUI   runs the test with the offscreen Qt platform, so it needs no display; its one screen is
#         800 × 800 pixels, or as the offscreen platform's configuration file SCREENS gives.
#   X11   runs the test on an X server of its own (xvfb-run) with Qt's xcb platform and no
#         window manager, for what only a real window system shows: the keyboard focus. It
#         gets a session bus of its own too: without one, libdbus autolaunches a bus through
#         the X server and leaks its reply buffer, which the sanitizer build reports. Its screen
#         is 1024 × 768 pixels, or X11_SCREEN; OPENBOX runs the test under the openbox window
#         manager with that configuration file (tests/dialogkit/with-openbox).
#   AGENT runs the test inside a private network namespace of its own, where it
#         may start snmpd on 127.0.0.1:161 without touching the host's network.
#         Where no such namespace can be made, the test is reported as skipped.
#   MIB_MODULES for a test that has Net-SNMP read MIB modules: under the sanitizers it unwinds
#         fully, as Net-SNMP is built without frame pointers, so that the parser's own leaks
#         show the frames that tests/lsan.supp names.
#   MISSING_SNMP_LIBRARY builds the test with its own copy of the Net-SNMP loader,
#         pointed at a soname that does not exist. That copy defines every symbol of
#         the loader in tormik_snmp, so the linker never takes the library's.
find_package(GTest REQUIRED)

function(tormik_add_test name)
  cmake_parse_arguments(ARG "GUI;X11;AGENT;MIB_MODULES;MISSING_SNMP_LIBRARY"
                        "SCREENS;X11_SCREEN;OPENBOX"
                        "SOURCES;LIBRARIES"
                        ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest tormik_test_main ${ARG_LIBRARIES})
  if(ARG_MISSING_SNMP_LIBRARY)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/snmp/NetSnmpManagerApi.cpp)
    target_compile_definitions(${name} PRIVATE TORMIK_NETSNMP_SONAME="libnetsnmp-missing.so.0")
    target_include_directories(${name} PRIVATE ${NETSNMP_INCLUDE_DIRS})
    target_link_libraries(${name} PRIVATE tormik_snmp tormik_device ${CMAKE_DL_LIBS})
  endif()
  set(command $<TARGET_FILE:${name}>)
  if(ARG_AGENT)
    set(command ${PROJECT_SOURCE_DIR}/tests/support/in-netns ${command})
  endif()
  if(ARG_OPENBOX)
    set(command ${PROJECT_SOURCE_DIR}/tests/dialogkit/with-openbox --config ${ARG_OPENBOX}
        ${command})
  endif()
  if(ARG_X11)
    if(NOT ARG_X11_SCREEN)
      set(ARG_X11_SCREEN 1024x768)
    endif()
    set(command dbus-run-session -- xvfb-run -a -s "-screen 0 ${ARG_X11_SCREEN}x24" ${command})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  if(ARG_AGENT)
    # The exit code of in-netns when it cannot make the namespace.
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  if(ARG_GUI AND ARG_SCREENS)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${ARG_SCREENS}")
  elseif(ARG_GUI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ARG_X11)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb")
  endif()
  if(ARG_MIB_MODULES)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
