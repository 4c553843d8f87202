# The browser build's libraries: compiled to WebAssembly from Debian's sources by scripts/setup-web
# into RA_WEB_DEPS, and given the same target names the desktop build finds with pkg-config, so
# nothing below this file knows which build it is in.
if(NOT RA_WEB_DEPS OR NOT EXISTS "${RA_WEB_DEPS}/.complete")
  message(FATAL_ERROR "RA_WEB_DEPS must name the folder scripts/setup-web built (make web sets it)")
endif()
set(include "${RA_WEB_DEPS}/include")
set(lib "${RA_WEB_DEPS}/lib")

function(ra_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${L_LIBS}")
endfunction()

ra_web_library(nlohmann_json::nlohmann_json INCLUDES "${include}")
ra_web_library(SQLite::SQLite3 INCLUDES "${include}" LIBS "${lib}/libsqlite3.a")
ra_web_library(Threads::Threads)
ra_web_library(PkgConfig::BULLET INCLUDES "${include}/bullet"
               LIBS "${lib}/libBulletDynamics.a;${lib}/libBulletCollision.a;${lib}/libLinearMath.a")
ra_web_library(PkgConfig::BOX2D INCLUDES "${include}" LIBS "${lib}/libbox2d.a")
ra_web_library(PkgConfig::SDL2 INCLUDES "${include};${include}/SDL2" LIBS "${lib}/libSDL2.a")
set(RA_GL_LIBS PkgConfig::SDL2)

# The JSON readers report bad data by throwing, so exceptions stay on; the page has one thread.
add_compile_options(-fexceptions)
# This compiler finds the coroutine types under std::experimental (platform/core/Coroutine.h) and
# says so on every sequence.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# SDL's audio needs two library functions named with a '$', which no shell passes unharmed: they
# come from a response file.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4MB -sMAX_WEBGL_VERSION=2
                 -sMIN_WEBGL_VERSION=2 "@${CMAKE_SOURCE_DIR}/cmake/web-link.rsp")
