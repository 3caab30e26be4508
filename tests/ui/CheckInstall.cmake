# Installs the build into a scratch prefix and checks that the desktop integration is complete.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
  bin/tormik
  share/applications/tormik.desktop
  share/metainfo/com.belvane.tormik.metainfo.xml
  share/man/man1/tormik.1
  share/icons/hicolor/scalable/apps/tormik.svg
  share/icons/hicolor/16x16/apps/tormik.png
  share/icons/hicolor/32x32/apps/tormik.png
  share/icons/hicolor/48x48/apps/tormik.png
  share/icons/hicolor/256x256/apps/tormik.png)
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
