# The browser build's libraries: built by scripts/web-deps from Debian's source packages into
# HM_WEB_DEPS (include/, lib/), and named here with the same targets as the desktop build's.
set(HM_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH
  "Where scripts/web-deps installed the browser build's libraries")
if(NOT EXISTS "${HM_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${HM_WEB_DEPS}: run scripts/web-deps first")
endif()

function(hm_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${HM_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${HM_WEB_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

hm_web_library(ZLIB::ZLIB z)
hm_web_library(PNG::PNG png z)
hm_web_library(PkgConfig::WEBP webpdecoder)
hm_web_library(SQLite::SQLite3 sqlite3)
hm_web_library(pugixml::pugixml pugixml)
hm_web_library(nlohmann_json::nlohmann_json)
hm_web_library(CLI11::CLI11)
hm_web_library(Threads::Threads)
# spdlog and fmt as headers only.
hm_web_library(spdlog::spdlog)
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
# SDL2 with its mixer (WAV, Ogg Vorbis) and its text library (FreeType, HarfBuzz). FreeType's
# headers are told of the trimmed option and module lists it was built with.
hm_web_library(PkgConfig::SDL2 SDL2_ttf harfbuzz freetype SDL2_mixer vorbis ogg SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  "${HM_WEB_DEPS}/include/SDL2")
set_property(TARGET PkgConfig::SDL2 PROPERTY INTERFACE_COMPILE_DEFINITIONS
  "FT_CONFIG_OPTIONS_H=<ftoption-web.h>;FT_CONFIG_MODULES_H=<ftmodule-web.h>")

# What this emscripten's C++ library lacks of C++20 (<coroutine>, std::bit_cast, floating-point
# <charconv>), filled in by web/compat before the library's own headers.
add_compile_options(-isystem "${PROJECT_SOURCE_DIR}/web/compat" -fexceptions
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Debian's emscripten runs JavaScript tools at link time that need Debian's node modules
# (acorn, ...), which a node from elsewhere does not look for by itself.
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=/usr/share/nodejs")
