# Shared helpers for the project's targets.

set(NG_WARNINGS -Wall -Wextra)

# ng_sources(<var>): every .cpp/.h of the calling folder (a folder is one target).
macro(ng_sources var)
  file(GLOB ${var} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
endmacro()

# ng_moc_follows_sources(<target> <sources...>): incremental automoc does not notice a
# Q_OBJECT header that a re-glob adds (its step depends only on the headers it saw last),
# so when a folder's source list changes its moc step is made to run again.
function(ng_moc_follows_sources target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${ARGN}")
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# ng_add_tests(LIBS <libs...>): one test executable per test_*.cpp (GoogleTest) and
# tst_*.cpp (QtTest, QTEST_MAIN) of the folder, linked to LIBS. Every test runs headless with
# the generated data folder and the folder's fixtures. A sub-folder (tests/shell/frame) holds
# the tests of a sub-folder's layer; its tests keep the area's name (shell_tst_mainview).
function(ng_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(RELATIVE_PATH area ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" area "${area}")
  file(GLOB gtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB qtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/helper_*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(src IN LISTS gtests qtests)
    get_filename_component(name ${src} NAME_WE)
    set(target ${area}_${name})
    add_executable(${target} ${src} ${helpers})
    ng_moc_follows_sources(${target} ${src} ${helpers})
    target_compile_options(${target} PRIVATE ${NG_WARNINGS})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE
      NG_TEST_DATA_DIR="${NG_DATA_DIR}/"
      NG_TEST_PROGRAM_DIR="${NG_PROGRAM_DIR}/"
      NG_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}/"
      NG_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/"
      NG_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}/")
    if(src IN_LIST qtests)
      target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt6::Test)
    else()
      target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    endif()
    add_dependencies(${target} novagauge_data)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      LABELS "${area};${ARG_LABELS}"
      TIMEOUT 600)
  endforeach()
endfunction()
