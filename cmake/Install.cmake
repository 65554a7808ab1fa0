# Install rules, the desktop files (entry, icons, metadata, man page) and the packages CPack
# makes (.deb and .tar.gz). The game finds its assets relative to its executable, so the
# installed tree and an unpacked archive both run wherever they are put.
include(GNUInstallDirs)
set(GLOWCRATER_APP_ID com.vostel.glowcrater)
option(GLOWCRATER_MANPAGE "Make the man page from --help (needs help2man)" ON)

# The font's licence and attribution travel with the font.
set(FONT_LICENSE_SOURCE /usr/share/doc/fonts-quicksand/copyright)
set(FONT_LICENSE_OUTPUT ${GLOWCRATER_ASSET_DIR}/fonts/Quicksand-LICENSE.txt)
add_custom_command(OUTPUT ${FONT_LICENSE_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_LICENSE_SOURCE} ${FONT_LICENSE_OUTPUT}
  DEPENDS ${FONT_LICENSE_SOURCE} VERBATIM)

# The icon at the desktop's usual sizes, and one for the window itself.
set(ICON_SOURCE ${CMAKE_SOURCE_DIR}/assets/icon/glowcrater.svg)
set(ICON_ROOT ${CMAKE_BINARY_DIR}/icons/hicolor)
set(WINDOW_ICON ${GLOWCRATER_ASSET_DIR}/icons/glowcrater.png)
set(ICON_OUTPUTS ${WINDOW_ICON})
add_custom_command(OUTPUT ${WINDOW_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOWCRATER_ASSET_DIR}/icons
  COMMAND ${RSVG_CONVERT} -w 128 -h 128 -o ${WINDOW_ICON} ${ICON_SOURCE}
  DEPENDS ${ICON_SOURCE} VERBATIM)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${ICON_ROOT}/${size}x${size}/apps/${GLOWCRATER_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_ROOT}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ICON_SOURCE}
    DEPENDS ${ICON_SOURCE} VERBATIM)
  list(APPEND ICON_OUTPUTS ${png})
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${ICON_OUTPUTS} ${FONT_LICENSE_OUTPUT})
add_dependencies(assets desktop_files)

# The release's date, for the metadata and the changelog: moves with project()'s version.
set(GLOWCRATER_RELEASE_DATE 2026-12-30)
set(GLOWCRATER_RELEASE_DATE_RFC2822 "Wed, 30 Dec 2026 12:00:00 +0000")
# Debian wants a maintainer's name with an address.
set(CPACK_PACKAGE_CONTACT "the Glow Crater authors <authors@vostel.games>")
configure_file(${CMAKE_SOURCE_DIR}/packaging/${GLOWCRATER_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${GLOWCRATER_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
find_program(GZIP gzip REQUIRED)
set(CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${CHANGELOG}
  COMMAND ${GZIP} -n -9 -c ${CMAKE_BINARY_DIR}/changelog > ${CHANGELOG}
  DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(deb_changelog ALL DEPENDS ${CHANGELOG})

if(GLOWCRATER_MANPAGE)
  find_program(HELP2MAN help2man REQUIRED)
  set(MANPAGE ${CMAKE_BINARY_DIR}/glowcrater.6.gz)
  add_custom_command(OUTPUT ${MANPAGE}
    COMMAND ${HELP2MAN} --no-info --section 6 --no-discard-stderr
            --name "portrait arcade game: tilt the plank, keep the alien out of the flames"
            --include ${CMAKE_SOURCE_DIR}/packaging/glowcrater.h2m
            --output ${CMAKE_BINARY_DIR}/glowcrater.6 $<TARGET_FILE:glowcrater>
    COMMAND ${GZIP} -n -9 -f ${CMAKE_BINARY_DIR}/glowcrater.6
    DEPENDS glowcrater ${CMAKE_SOURCE_DIR}/packaging/glowcrater.h2m VERBATIM
    COMMENT "Writing the man page from --help")
  add_custom_target(manpage ALL DEPENDS ${MANPAGE})
  install(FILES ${MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

install(TARGETS glowcrater RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Whatever the build put into the asset folder: pictures at every density, sounds, the font
# and its licence, the window's icon.
install(DIRECTORY ${GLOWCRATER_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/glowcrater)
install(DIRECTORY ${ICON_ROOT} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GLOWCRATER_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${GLOWCRATER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${GLOWCRATER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.md
              ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/headless.md
              ${CMAKE_SOURCE_DIR}/packaging/copyright ${CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME glowcrater)
set(CPACK_PACKAGE_VENDOR "the Glow Crater authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# CPack copies this into the control file as it stands: lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "An alien rides a plank that tilts about a pivot: you never move the alien,
you tilt the plank and the alien slides along it. The floors of an endless
crater-city tower scroll down past it; from the seventh floor on, some of each
floor's four lanes burn, and the alien survives a floor only in a free lane.
At 10 and 20 points the barriers at the plank's ends are blown away. A menu
holds 96 collectible aliens, and the best score is kept between launches. Play
with the mouse, the keyboard, a touchscreen or a game controller.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
# The archive unpacks into one folder that runs in place (bin/ beside share/glowcrater).
set(CPACK_PACKAGE_FILE_NAME glowcrater-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vostel.games/")
# dpkg-shlibdeps names the Debian runtime packages of every library the binary links: SDL2,
# SDL_image, SDL_ttf, Box2D, OpenAL Soft and the C++ runtime.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens OpenGL at run time, out of dpkg-shlibdeps' sight, and no SDL package asks for it:
# without it the window still plays but draws in software (with a warning). Without xdg-open
# the addresses the game opens (the privacy policy, the store) are only shown on the screen.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, xdg-utils")
# The .deb alone gets Debian's layout for a game (cmake/DebLayout.cmake).
set(CPACK_GLOWCRATER_DEB_LAYOUT ${CMAKE_SOURCE_DIR}/cmake/DebLayout.cmake)
# The .tar.gz alone gets a README of the runtime packages it needs (cmake/ArchiveLayout.cmake).
set(CPACK_GLOWCRATER_ARCHIVE_README ${CMAKE_BINARY_DIR}/archive-README.txt)
configure_file(${CMAKE_SOURCE_DIR}/packaging/archive-README.txt.in
               ${CPACK_GLOWCRATER_ARCHIVE_README} @ONLY)
set(CPACK_GLOWCRATER_ARCHIVE_LAYOUT ${CMAKE_SOURCE_DIR}/cmake/ArchiveLayout.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/CPackOptions.cmake)
include(CPack)
