# One static library per source folder, sources picked up by glob so that adding a file needs no
# edit here. Folders without sources yet are skipped, which keeps the tree buildable as it grows.
# A file named *.web.cpp is built only for the browser and *.native.cpp only for the desktop: the
# few places where the two differ (docs/architecture.md, "The browser build").
function(ra_platform_sources out)
  if(EMSCRIPTEN)
    list(FILTER ${out} EXCLUDE REGEX "\\.native\\.cpp$")
  else()
    list(FILTER ${out} EXCLUDE REGEX "\\.web\\.cpp$")
  endif()
  set(${out} ${${out}} PARENT_SCOPE)
endfunction()

function(ra_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  ra_platform_sources(srcs)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# One test executable per test folder, so a broken test in one subsystem does not stop another
# subsystem's tests from building.
function(ra_test_folder name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # tests/support: the shared fixtures and matchers (header-only) every test folder may use.
  target_link_libraries(${name} PRIVATE ${T_DEPS} ra_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE RA_ASSETS_DIR="${RA_ASSETS_DIR}"
                                             RA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "RA_ASSETS=${RA_ASSETS_DIR}")
endfunction()
