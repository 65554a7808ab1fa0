# The browser build's libraries (scripts/web/build.sh makes them): SDL's static libraries are
# named *-static, and the audio is emscripten's own OpenAL.
foreach(lib SDL2 SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
endif()
# What FindOpenAL looks for, so that it takes the target above.
set(OPENAL_INCLUDE_DIR "${EMSCRIPTEN_SYSROOT}/include/AL" CACHE PATH "OpenAL's headers")
set(OPENAL_LIBRARY openal CACHE STRING "OpenAL's library")
# emcc's own settings, fixed at configure time so that any later build of this folder has them:
# a writable copy of emscripten's cache, and Debian's node modules, which a newer node than
# Debian's does not look in.
set(GLOWCRATER_WEB_EM_CACHE "$ENV{EM_CACHE}" CACHE PATH "The emscripten cache the build uses")
set(webEnv ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=)
if(GLOWCRATER_WEB_EM_CACHE)
  list(APPEND webEnv EM_CACHE=${GLOWCRATER_WEB_EM_CACHE})
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${webEnv} ${CMAKE_CXX_COMPILER_LAUNCHER})
set(CMAKE_CXX_LINKER_LAUNCHER ${webEnv})
# The libraries are static: pkg-config names what they need in turn (libogg under libvorbis).
set(PKG_CONFIG_ARGN --static)
# A precompiled header made by emcc differs from one build folder to the next, and so every
# compile that used it would miss in ccache: the browser build parses its headers each time.
set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
