# The Debian package's version, from the newest entry of its changelog, is the project's
# version with a Debian revision: the two are kept in step by hand.
file(STRINGS ${CHANGELOG} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^tormik \\(([^)]+)-[^-)]+\\) ")
  message(FATAL_ERROR "no version in the changelog's first line: ${newest}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1}, the project at ${VERSION}")
endif()
