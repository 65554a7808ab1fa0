# Rasterises every SVG under assets/images into build/assets/images/<density>/ at each of the
# densities below (pixels per world unit; the SVGs are drawn in world units), and copies the
# font. At start the game picks the density nearest above the screen's own pixels per unit, so a
# small window decodes a fraction of the pixels a large phone needs and neither looks soft.
# The pictures are kept as lossless WebP: the same pixels as the rasterised PNG in some 45 % less
# room (cmake/Picture.cmake). A picture whose sides are whole quarter units has whole pixels at
# every density here and the same world size at each; other sizes round to the pixel at each
# density.
set(GLOWCRATER_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(GLOWCRATER_DENSITIES 8 16 24)
set(pictureCache "")
if(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(pictureCache "$ENV{HOME}/.cache/glowcrater-pictures")
endif()
set(GLOWCRATER_PICTURE_CACHE "${pictureCache}" CACHE PATH
    "Encoded pictures kept between build folders (empty: none)")
# A release build ships its pictures, so it takes the encoder's smallest files; any other build
# the quick encoding of the same pixels, about a fifth of the picture's build time.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(defaultEffort smallest)
else()
  set(defaultEffort quick)
endif()
set(GLOWCRATER_PICTURE_EFFORT ${defaultEffort} CACHE STRING
    "How hard the picture encoder searches: smallest (what ships) or quick (same pixels)")
set_property(CACHE GLOWCRATER_PICTURE_EFFORT PROPERTY STRINGS smallest quick)
if(NOT GLOWCRATER_PICTURE_EFFORT MATCHES "^(smallest|quick)$")
  message(FATAL_ERROR "GLOWCRATER_PICTURE_EFFORT is smallest or quick, not ${GLOWCRATER_PICTURE_EFFORT}")
endif()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(CWEBP cwebp REQUIRED)
execute_process(COMMAND ${RSVG_CONVERT} --version OUTPUT_VARIABLE rsvgVersion ERROR_QUIET
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CWEBP} -version OUTPUT_VARIABLE cwebpVersion ERROR_QUIET
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(GLOB_RECURSE SVG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/images/*.svg)
set(PICTURE_OUTPUTS)
foreach(density ${GLOWCRATER_DENSITIES})
  set(dir ${GLOWCRATER_ASSET_DIR}/images/${density})
  set(stage ${CMAKE_BINARY_DIR}/rasterised/${density})
  foreach(svg ${SVG_SOURCES})
    get_filename_component(stem ${svg} NAME_WE)
    set(png ${stage}/${stem}.png)
    set(webp ${dir}/${stem}.webp)
    add_custom_command(OUTPUT ${webp}
      COMMAND ${CMAKE_COMMAND} -DSVG=${svg} -DDENSITY=${density} -DPNG=${png} -DWEBP=${webp}
              -DRSVG=${RSVG_CONVERT} -DCWEBP=${CWEBP} -DEFFORT=${GLOWCRATER_PICTURE_EFFORT}
              -DCACHE=${GLOWCRATER_PICTURE_CACHE}
              "-DTOOLS=${rsvgVersion} ${cwebpVersion}" -P ${CMAKE_SOURCE_DIR}/cmake/Picture.cmake
      DEPENDS ${svg} ${CMAKE_SOURCE_DIR}/cmake/Picture.cmake VERBATIM)
    list(APPEND PICTURE_OUTPUTS ${webp})
  endforeach()
endforeach()

set(FONT_SOURCE /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
set(FONT_OUTPUT ${GLOWCRATER_ASSET_DIR}/fonts/Quicksand-Bold.ttf)
if(NOT EXISTS ${FONT_SOURCE})
  message(FATAL_ERROR "Quicksand font missing: install the Debian package fonts-quicksand")
endif()
add_custom_command(OUTPUT ${FONT_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_SOURCE} ${FONT_OUTPUT}
  DEPENDS ${FONT_SOURCE} VERBATIM)

add_custom_target(pictures DEPENDS ${PICTURE_OUTPUTS} ${FONT_OUTPUT})
# Everything the game reads at run time. Pictures and sounds are targets of their own, so that
# they are made side by side rather than one after the other.
add_custom_target(assets ALL)
add_dependencies(assets pictures)
