# The browser build: build-web/ holds the page (index.html, its script and style), the game's
# glowcrater.js and glowcrater.wasm, and glowcrater.data, the pictures, sounds and font the
# desktop build made (GLOWCRATER_WEB_ASSETS), read into the game's file system at start.
set(GLOWCRATER_WEB_ASSETS "" CACHE PATH "The assets folder a desktop build made")
if(NOT IS_DIRECTORY "${GLOWCRATER_WEB_ASSETS}/images")
  message(FATAL_ERROR "GLOWCRATER_WEB_ASSETS (${GLOWCRATER_WEB_ASSETS}) holds no pictures: "
                      "scripts/web/build.sh makes them")
endif()

file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
target_sources(glowcrater PRIVATE ${WEB_APP_SOURCES})
set(webPage ${CMAKE_SOURCE_DIR}/web)
set(webExports _main _glowcrater_dump _glowcrater_back _glowcrater_page_hidden)
string(REPLACE ";" "," webExports "${webExports}")
target_link_options(glowcrater PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=${webExports}
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,addRunDependency,removeRunDependency
  -lidbfs.js
  "SHELL:--pre-js ${webPage}/pre.js"
  "SHELL:--preload-file ${GLOWCRATER_WEB_ASSETS}@/assets")
set_target_properties(glowcrater PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${webPage}/pre.js")

# The page itself is copied as it is.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${webPage}/*.html ${webPage}/*.css ${webPage}/page.js)
foreach(file ${WEB_PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${file} VERBATIM)
  list(APPEND WEB_PAGE_OUTPUTS ${CMAKE_BINARY_DIR}/${name})
endforeach()
# The game's icon, as the desktop build made it, is the page's.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${GLOWCRATER_WEB_ASSETS}/icons/glowcrater.png
          ${CMAKE_BINARY_DIR}/icon.png
  DEPENDS ${GLOWCRATER_WEB_ASSETS}/icons/glowcrater.png VERBATIM)
add_custom_target(web_page ALL DEPENDS ${WEB_PAGE_OUTPUTS} ${CMAKE_BINARY_DIR}/icon.png)
