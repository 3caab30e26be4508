# tormik_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [GUI] [AGENT])
#   GUI   runs the test with the offscreen Qt platform, so it needs no display.
#   AGENT runs the test inside a private network namespace of its own, where it
#         may start snmpd on 127.0.0.1:161 without touching the host's network.
find_package(GTest REQUIRED)

function(tormik_add_test name)
  cmake_parse_arguments(ARG "GUI;AGENT" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBRARIES})
  set(command $<TARGET_FILE:${name}>)
  if(ARG_AGENT)
    set(command ${PROJECT_SOURCE_DIR}/tests/support/in-netns ${command})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  if(ARG_GUI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
