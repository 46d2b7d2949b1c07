# Small helpers shared by every CMakeLists.txt of the project.

# Adds each immediate subfolder of DIR that has a CMakeLists.txt. Folders named in
# GAME_SKIP (a list of names, e.g. -DGAME_SKIP=physics;render) stay out of the build.
function(game_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  if(dir STREQUAL ".")
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  endif()
  list(SORT children)
  foreach(child ${children})
    get_filename_component(leaf ${child} NAME)
    if(leaf IN_LIST GAME_SKIP)
      continue()
    endif()
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# game_library(NAME SOURCES ... DEPS ...): a static library with the repo root on its include path.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Programs with cases that run for a minute or more on two cores (the play-through, the full
# disk, the random kills): ctest starts their cases first, so the suite does not end on one
# of them running alone.
set(GAME_LONG_TEST_PROGRAMS tests_game_render tests_game_kill)

# game_test(NAME SOURCES ... DEPS ...): a GoogleTest program registered with ctest.
# The program knows the content folder from the build (GAME_CONTENT_DIR), so the cases a
# parameterised suite makes from the content are the same at discovery as at run time;
# the environment variable of the same name still overrides it. No test needs a sound card:
# OpenAL runs on its silent driver.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GAME_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  # Under the sanitizers a test file's GoogleTest expansions take a third longer to compile
  # at -O2 than at -O1, and the test code itself is not where a run spends its time: the
  # game's libraries it links keep the build's own level.
  if(GAME_SANITIZE)
    target_compile_options(${name} PRIVATE -O1)
  endif()
  set(cost 0)
  if(name IN_LIST GAME_LONG_TEST_PROGRAMS)
    set(cost 100)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "GAME_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content"
    ENVIRONMENT_MODIFICATION "ALSOFT_DRIVERS=set:null" COST ${cost})
endfunction()

# game_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program (not run by ctest).
function(game_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
