# The libraries of the browser build: static WebAssembly objects that
# scripts/web-deps.sh builds from Debian's sources into TARNWICK_WEB_DEPS. They
# are given the target names the desktop build gets from pkg-config, so the
# engine and the game link the same names on every platform.
set(TARNWICK_WEB_DEPS "" CACHE PATH "The folder scripts/web-deps.sh printed")
if(NOT EXISTS "${TARNWICK_WEB_DEPS}/.complete")
  message(FATAL_ERROR "TARNWICK_WEB_DEPS must name a folder built by scripts/web-deps.sh")
endif()

function(tarnwick_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${TARNWICK_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                        INTERFACE_INCLUDE_DIRECTORIES "${TARNWICK_WEB_DEPS}/include")
endfunction()

tarnwick_web_library(PkgConfig::SDL2 SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TARNWICK_WEB_DEPS}/include/SDL2")
tarnwick_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
tarnwick_web_library(PkgConfig::FTGL ftgl freetype z)
set_property(TARGET PkgConfig::FTGL APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${TARNWICK_WEB_DEPS}/include/freetype2")
tarnwick_web_library(PkgConfig::SPNG spng_static z)
tarnwick_web_library(PkgConfig::INIH inih)
add_library(OpenGL::GL INTERFACE IMPORTED)
set(GLU_LIBRARY "")  # gluPerspective and the rest come with emscripten's GL emulation
set(BOX2D_LIBRARY "${TARNWICK_WEB_DEPS}/lib/libbox2d.a")
set(BOX2D_INCLUDE_DIR "${TARNWICK_WEB_DEPS}/include")

# nlohmann/json is headers only: the system's copy, without the rest of /usr/include.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              "${CMAKE_BINARY_DIR}/web-include")
