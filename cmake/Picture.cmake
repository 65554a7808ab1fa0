# One picture at one density: cmake -DSVG=... -DDENSITY=... -DPNG=... -DWEBP=... -DRSVG=... -DCWEBP=...
# [-DEFFORT=smallest|quick] [-DCACHE=dir -DTOOLS="versions"] -P Picture.cmake
#
# The encoder's most thorough search finds files some 9 % smaller than its quick one (the same
# pixels: the pictures are lossless) but takes about twelve times as long. What ships takes the
# smallest; a build for working on the game takes the quick one. Either result is kept in a
# cache shared by every build folder, like the compiler cache, keyed by the SVG's content, the
# density, the encoding and the tools' versions. A cache that cannot be read or written only
# costs the time.
if(EFFORT STREQUAL "quick")
  set(ENCODE -quiet -lossless -z 6 -exact)
else()
  set(ENCODE -quiet -lossless -z 9 -exact)
endif()

set(key "")
if(CACHE)
  file(SHA256 ${SVG} svgHash)
  string(SHA256 key "${svgHash} ${DENSITY} ${ENCODE} ${TOOLS}")
  set(cached ${CACHE}/${key}.webp)
  if(EXISTS ${cached})
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${cached} ${WEBP} RESULT_VARIABLE failed)
    if(NOT failed)
      return()
    endif()
  endif()
endif()

get_filename_component(pngDir ${PNG} DIRECTORY)
get_filename_component(webpDir ${WEBP} DIRECTORY)
file(MAKE_DIRECTORY ${pngDir} ${webpDir})
execute_process(COMMAND ${RSVG} -z ${DENSITY} -o ${PNG} ${SVG} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "rsvg-convert failed on ${SVG}")
endif()
execute_process(COMMAND ${CWEBP} ${ENCODE} ${PNG} -o ${WEBP} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cwebp failed on ${PNG}")
endif()

if(key)
  # Written under a name of its own (this output's, so two build folders never share one), then
  # renamed: a build running beside this one never copies half a file.
  string(RANDOM LENGTH 8 salt)
  string(SHA256 tag "${WEBP} ${salt}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory ${CACHE}
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${WEBP} ${cached}.${tag}
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} -E rename ${cached}.${tag} ${cached}
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
  file(REMOVE ${cached}.${tag})
endif()
