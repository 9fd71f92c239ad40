# Common settings of the project's targets.

# The shared folder beside the checkout: drawings of other programs and the DXF checker.
# A worktree one level further down finds it too.
if(NOT VY_SHARED_DIR)
  foreach(candidate ${PROJECT_SOURCE_DIR}/../shared ${PROJECT_SOURCE_DIR}/../../shared)
    if(EXISTS ${candidate}/testdata AND NOT VY_SHARED_DIR)
      get_filename_component(VY_SHARED_DIR ${candidate} ABSOLUTE)
    endif()
  endforeach()
endif()

function(vy_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# OpenCASCADE's imported targets carry no include directories.
function(vy_link_occt target)
  target_include_directories(${target} SYSTEM PRIVATE ${OpenCASCADE_INCLUDE_DIR})
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# vy_add_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(vy_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  vy_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} VyTestSupport GTest::gtest Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    VY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VY_BINARY_DIR="${PROJECT_BINARY_DIR}"
    VY_LIBRARY_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}"
    VY_SHARED_DIR="${VY_SHARED_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
