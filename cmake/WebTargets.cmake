# Link settings of the browser build: tarnwick.html (click to play) and
# driver.html (the test driver), each with its .js and .wasm, beside one packed
# copy of the read-only content (tarnwick.data). Any static web server can
# serve the build folder.
option(TARNWICK_WEB_GL_CHECKS "Unoptimised browser build with emscripten's run-time and GL assertions" OFF)

set(TARNWICK_WEB_DIR ${CMAKE_SOURCE_DIR}/tools/web)
if(TARNWICK_WEB_GL_CHECKS)
  set(web_opt -O0 -sASSERTIONS=2 -sGL_ASSERTIONS=1)
else()
  set(web_opt -O2)
endif()
set(web_common
    ${web_opt}
    -sLEGACY_GL_EMULATION=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # SDL's audio needs these two JavaScript helpers (a file: "$" does not survive make).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TARNWICK_WEB_DIR}/library-funcs.json
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
    "SHELL:--pre-js ${TARNWICK_WEB_DIR}/player-files.js")

# The content, packed once and shared by both pages. Data/Text holds the
# player's progress and comes from the browser's storage instead.
set(web_out ${CMAKE_BINARY_DIR}/www)
set(web_data ${web_out}/tarnwick.data)
set(web_data_js ${CMAKE_BINARY_DIR}/tarnwick-data.js)
add_custom_command(
  OUTPUT ${web_data} ${web_data_js}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_out}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
          ${web_data} --preload ${CMAKE_SOURCE_DIR}/Data/Font@/Data/Font ${CMAKE_SOURCE_DIR}/Data/Image@/Data/Image
          ${CMAKE_SOURCE_DIR}/Data/Sound@/Data/Sound --js-output=${web_data_js} --no-node
  DEPENDS ${CMAKE_SOURCE_DIR}/Data/.generated
  COMMENT "Packing Data/ for the browser"
  VERBATIM)
add_custom_target(tarnwick-web-data DEPENDS ${web_data} ${web_data_js})

foreach(target tarnwick tarnwick-driver)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_out})
  add_dependencies(${target} tarnwick-web-data)
  target_link_options(${target} PRIVATE ${web_common} "SHELL:--pre-js ${web_data_js}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_data_js} ${TARNWICK_WEB_DIR}/player-files.js)
endforeach()
set_target_properties(tarnwick PROPERTIES SUFFIX .html)
target_link_options(tarnwick PRIVATE "SHELL:--shell-file ${TARNWICK_WEB_DIR}/shell.html")
set_property(TARGET tarnwick APPEND PROPERTY LINK_DEPENDS ${TARNWICK_WEB_DIR}/shell.html)
set_target_properties(tarnwick-driver PROPERTIES OUTPUT_NAME driver SUFFIX .html)
target_link_options(tarnwick-driver PRIVATE "SHELL:--shell-file ${TARNWICK_WEB_DIR}/driver.html"
                    "SHELL:--pre-js ${TARNWICK_WEB_DIR}/driver-script.js")
set_property(TARGET tarnwick-driver APPEND PROPERTY LINK_DEPENDS ${TARNWICK_WEB_DIR}/driver.html
                                                   ${TARNWICK_WEB_DIR}/driver-script.js)
