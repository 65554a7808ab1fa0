# Synthesises the game's sounds at build time with our own generator (tools/soundgen) into
# build/assets/sounds, as part of the `assets` target.
file(GLOB SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp)
add_executable(soundgen ${SOUNDGEN_SOURCES} ${CMAKE_SOURCE_DIR}/engine/audio/WavWriter.cpp
                        ${CMAKE_SOURCE_DIR}/engine/platform/FileStreams.cpp)
target_include_directories(soundgen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(soundgen PRIVATE PkgConfig::VORBISENC)

set(SOUND_NAMES Click Hurt Boom Peinture Point PointDix)
set(SOUND_OUTPUTS)
foreach(name ${SOUND_NAMES})
  list(APPEND SOUND_OUTPUTS ${GLOWCRATER_ASSET_DIR}/sounds/${name}.wav)
endforeach()
foreach(layer 0 1 2)
  list(APPEND SOUND_OUTPUTS ${GLOWCRATER_ASSET_DIR}/sounds/Music${layer}.ogg)
endforeach()
list(APPEND SOUND_OUTPUTS ${GLOWCRATER_ASSET_DIR}/sounds/AdLoop0.ogg)
add_custom_command(OUTPUT ${SOUND_OUTPUTS}
  COMMAND soundgen ${GLOWCRATER_ASSET_DIR}/sounds
  DEPENDS soundgen VERBATIM
  COMMENT "Synthesising the game's sounds")
add_custom_target(sounds DEPENDS ${SOUND_OUTPUTS})
add_dependencies(assets sounds)
