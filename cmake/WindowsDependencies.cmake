# The Windows build's libraries: the static builds of scripts/windows-deps.sh
# (TARNWICK_WIN_DEPS), zlib from the mingw sysroot and the system's own
# OpenGL, GLU and Win32 libraries. Every program links statically, the C and
# C++ runtimes included, so the zip needs no DLLs beside tarnwick.exe.
if(NOT TARNWICK_WIN_DEPS)
  message(FATAL_ERROR "Set TARNWICK_WIN_DEPS to the folder scripts/windows-deps.sh prints")
endif()

# Static archives only: the sysroot's import libraries (libz.dll.a) would need DLLs.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
foreach(lib SDL2_mixer SDL2 ftgl freetype box2d spng_static z)
  string(TOUPPER "${lib}" var)
  find_library(TARNWICK_${var}_LIBRARY NAMES ${lib} REQUIRED)
endforeach()
find_path(TARNWICK_SDL2_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL2 REQUIRED)
find_path(TARNWICK_FREETYPE_INCLUDE_DIR ft2build.h PATH_SUFFIXES freetype2 REQUIRED)
find_path(BOX2D_INCLUDE_DIR box2d/box2d.h REQUIRED)

# The settings file's INI reader (Debian's libinih source cannot be fetched here).
add_library(tarnwick_inih STATIC ${CMAKE_SOURCE_DIR}/tools/windows/inih/ini.c)
target_include_directories(tarnwick_inih PUBLIC ${CMAKE_SOURCE_DIR}/tools/windows/inih)

add_library(tarnwick_windows_deps INTERFACE)
target_include_directories(tarnwick_windows_deps INTERFACE ${TARNWICK_SDL2_INCLUDE_DIR} ${TARNWICK_FREETYPE_INCLUDE_DIR}
                                                           ${TARNWICK_WIN_DEPS}/include)
# FTGL and libspng headers declare DLL imports unless told they are linked statically.
target_compile_definitions(tarnwick_windows_deps INTERFACE FTGL_LIBRARY_STATIC SPNG_STATIC)
# GL/gl.h and GL/glu.h include all of windows.h unless these three are set,
# and windows.h would clash with the engine's own names for the Windows calls
# it stands in for (MSG, HWND, MessageBox ...). Only engine/platform/Files.cpp
# includes windows.h, and it drops them first.
target_compile_definitions(tarnwick_windows_deps INTERFACE "APIENTRY=__stdcall" "WINGDIAPI=__declspec(dllimport)"
                                                           "CALLBACK=__stdcall")
target_link_libraries(
  tarnwick_windows_deps
  INTERFACE tarnwick_inih
            ${TARNWICK_SDL2_MIXER_LIBRARY}
            ${TARNWICK_SDL2_LIBRARY}
            ${TARNWICK_FTGL_LIBRARY}
            ${TARNWICK_FREETYPE_LIBRARY}
            ${TARNWICK_BOX2D_LIBRARY}
            ${TARNWICK_SPNG_STATIC_LIBRARY}
            ${TARNWICK_Z_LIBRARY}
            glu32
            opengl32
            # what SDL2 itself links on Windows
            user32
            gdi32
            winmm
            imm32
            ole32
            oleaut32
            version
            uuid
            advapi32
            setupapi
            shell32)
target_link_options(tarnwick_windows_deps INTERFACE -static -static-libgcc -static-libstdc++)
set(TARNWICK_LIBRARIES tarnwick_windows_deps)

# nlohmann/json (the driver's dumps) is header-only and the same for every
# target: Debian's headers, seen through a folder of their own so that the
# rest of /usr/include stays out of the Windows build.
set(_json_root ${CMAKE_BINARY_DIR}/nlohmann-json)
file(MAKE_DIRECTORY ${_json_root})
file(CREATE_LINK /usr/include/nlohmann ${_json_root}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${_json_root})
