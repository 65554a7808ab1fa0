# CPack reads this once for each package it makes; only the .deb takes Debian's layout, and
# only the .tar.gz gets the README of what it needs.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PRE_BUILD_SCRIPTS "${CPACK_GLOWCRATER_DEB_LAYOUT}")
  # The font that cmake/DebLayout.cmake links to; dpkg-shlibdeps adds the libraries.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand")
endif()
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PRE_BUILD_SCRIPTS "${CPACK_GLOWCRATER_ARCHIVE_LAYOUT}")
endif()
