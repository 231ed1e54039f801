# Helpers for the project's test and fuzz targets.
#
#   pendrel_add_test(<name> SOURCES <src>... [LIBS <lib>...] [DESKTOP])
#     A GoogleTest executable; each test case becomes one CTest test.
#     On Windows targets the cases run under Wine. DESKTOP marks a test that
#     needs the screen, focus or keyboard to itself: such tests never run
#     in parallel with each other. Nothing with PENDREL_TESTS off.
#
#   pendrel_layer(<target> <folder>)
#     The target's headers are included as "<folder>/Name.h". The include
#     root it hands to its users holds that folder alone, so that code sees
#     only its own layer and the layers it links: an include of a higher
#     layer does not compile.
#
#   pendrel_add_fuzzer(<name> SOURCES <src>... [LIBS <lib>...] [CORPUS <dir>])
#     A libFuzzer target, built only with PENDREL_FUZZ; it runs as one
#     CTest test for PENDREL_FUZZ_SECONDS.

# windres reports no dependencies of its own: a resource script's object
# depends on the files it names (quoted paths from the repository root).
function(pendrel_rc_depends)
  foreach(src ${ARGN})
    if(NOT src MATCHES "\\.rc$")
      continue()
    endif()
    get_filename_component(rc ${src} ABSOLUTE)
    file(STRINGS ${rc} lines REGEX "\"[^\"]+\"")
    set(deps)
    foreach(line ${lines})
      string(REGEX MATCHALL "\"[^\"]+\\.[A-Za-z]+\"" quoted "${line}")
      foreach(q ${quoted})
        string(REPLACE "\"" "" path "${q}")
        if(EXISTS ${CMAKE_SOURCE_DIR}/${path})
          list(APPEND deps ${CMAKE_SOURCE_DIR}/${path})
        endif()
      endforeach()
    endforeach()
    set_source_files_properties(${src} PROPERTIES OBJECT_DEPENDS "${deps}")
  endforeach()
endfunction()

function(pendrel_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

function(pendrel_add_test name)
  if(NOT PENDREL_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "DESKTOP" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  pendrel_rc_depends(${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set(props TIMEOUT 120)
  if(T_DESKTOP)
    list(APPEND props RESOURCE_LOCK desktop)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    TEST_PREFIX "${name}."
    PROPERTIES ${props})
endfunction()

function(pendrel_add_fuzzer name)
  if(NOT PENDREL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeds)
  if(F_CORPUS)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
  endif()
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${PENDREL_FUZZ_SECONDS} -rss_limit_mb=2048
            -timeout=10 ${corpus} ${seeds})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300)
endfunction()
