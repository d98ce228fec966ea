# House build rules: warnings as errors on our own code, one library per folder.

function(tf_warnings target)
  # Warnings are errors in the house compiler (GCC); the fuzz build's clang only reports them.
  if(TENFOLD_FUZZ)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports overlapping or overflowing copies inside libstdc++'s own string and
  # vector code (known false positives); without this the release build stops on the standard
  # headers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
  endif()
endfunction()

# tf_library(NAME SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# The include root is src/, so headers are included as "platform/core/scene.h".
# Static or shared as BUILD_SHARED_LIBS says: the dev and asan builds make them shared, so the
# forty-odd test and bench programs do not each carry a copy of the whole game (a static dev
# build took 4.3 GB, most of it those copies).
function(tf_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  tf_warnings(${name})
endfunction()

# tf_test(NAME SOURCES ... LIBS ...): one GoogleTest binary per module.
function(tf_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} tf_testkit GTest::gtest GTest::gtest_main)
  tf_warnings(${name})
  target_compile_definitions(${name} PRIVATE TENFOLD_TEST_CONTENT="${PROJECT_SOURCE_DIR}/content")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TENFOLD_CONTENT=${PROJECT_SOURCE_DIR}/content;SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")
endfunction()

function(tf_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  tf_warnings(${name})
endfunction()
