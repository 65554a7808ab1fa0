# Run by CPack on the .deb's staging tree just before it builds the package: Debian's layout
# for a game. The binary goes to /usr/games (../share/glowcrater still finds the assets), the
# font comes from Debian's fonts-quicksand (a dependency) instead of a second copy, and the
# desktop entry starts the binary by its full path, whatever the launcher's PATH.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(games "${CPACK_PACKAGING_INSTALL_PREFIX}/games")

file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/glowcrater" "${root}/games/glowcrater")
file(GLOB left "${root}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/bin")
endif()

set(fonts "${root}/share/glowcrater/fonts")
file(REMOVE "${fonts}/Quicksand-Bold.ttf" "${fonts}/Quicksand-LICENSE.txt")
file(CREATE_LINK ../../fonts/truetype/quicksand/Quicksand-Bold.ttf "${fonts}/Quicksand-Bold.ttf"
     SYMBOLIC)

file(GLOB entries "${root}/share/applications/*.desktop")
foreach(entry IN LISTS entries)
  file(READ "${entry}" text)
  string(REGEX REPLACE "\nExec=glowcrater" "\nExec=${games}/glowcrater" text "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()
