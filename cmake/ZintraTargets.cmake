# One place that gives every target the same flags.

set(ZINTRA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
include(GNUInstallDirs)

function(zintra_apply_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZINTRA_WERROR)
    target_compile_options(${target} PRIVATE -Wconversion -Werror)
  endif()
  if(ZINTRA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# zintra_library(NAME DIR <folder> [EXCLUDE <files under DIR> ...] [DEPS ...])
# A static library made of every .cpp under DIR (recursively) but the excluded ones. Headers are
# included by their path from the source root: #include "engine/SceneObject.h".
function(zintra_library name)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ZINTRA_SOURCE_ROOT}/${ARG_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${ZINTRA_SOURCE_ROOT}/${ARG_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ZINTRA_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  zintra_apply_flags(${name})
endfunction()

# The folder of the game's program in the build tree; its modules are put beside it.
set(ZINTRA_PROGRAM_FOLDER ${CMAKE_BINARY_DIR}/app)

# zintra_module(NAME SOURCES ... [DEPS ...])
# A shared module the game loads once it runs (engine/app/SharedModule.h), beside the game's program
# in the build tree and when installed. It links no engine: its log lines go to the program's own
# log, which every program linking the engine offers to the modules it loads.
function(zintra_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ZINTRA_PROGRAM_FOLDER}
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  zintra_apply_flags(${name})
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# zintra_test(NAME DIR <tests folder> [DEPS ...])
# One test program per folder of tests, every TEST listed in ctest.
function(zintra_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ZINTRA_SOURCE_ROOT}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no tests yet in ${ARG_DIR}")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zintra_test_common GTest::gtest_main GTest::gmock)
  zintra_apply_flags(${name})
  # The pretty values of parameterised tests are raw bytes hundreds of characters long, and ctest
  # pads every line of its listing to the longest name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy"
                       ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()
