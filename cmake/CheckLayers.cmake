# Fails when a file includes a layer above its own, or when the Windows-free
# layers include a system header of Windows.
#
#   cmake -DROOT=<repository> -P cmake/CheckLayers.cmake
#
# The layers, lowest first: framework/rtl, framework/core, framework (the
# Windows part), then lcd and pack, then app. A folder may include its own
# layer and the ones below it; app/core is Windows-free and sees only
# framework/core and framework/rtl below it. bench/ and tests/ stand above
# everything.

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# folder prefix, then what its files may include (comma-separated)
set(rules
  "framework/rtl/"  "framework/rtl/"
  "framework/core/" "framework/core/,framework/rtl/"
  "framework/"      "framework/"
  "lcd/"            "lcd/,framework/"
  "pack/"           "pack/,framework/"
  "app/core/"       "app/core/,framework/core/,framework/rtl/"
  "app/"            "app/,pack/,lcd/,framework/,resources/"
)
set(windows_free "framework/rtl/" "framework/core/" "app/core/")

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/framework/*.h ${ROOT}/framework/*.cpp ${ROOT}/framework/*.rc
  ${ROOT}/lcd/*.h ${ROOT}/lcd/*.cpp ${ROOT}/lcd/*.rc
  ${ROOT}/pack/*.h ${ROOT}/pack/*.cpp ${ROOT}/pack/*.rc
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/app/*.rc)

# Sets <out> to TRUE when <text> starts with one of the prefixes.
function(starts_with_any out text)
  set(${out} FALSE PARENT_SCOPE)
  foreach(prefix ${ARGN})
    string(FIND "${text}" "${prefix}" at)
    if(at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(faults 0)
foreach(src ${sources})
  # The first rule whose prefix the file's path starts with is its layer.
  set(allowed "")
  list(LENGTH rules n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    list(GET rules ${i} prefix)
    string(FIND "${src}" "${prefix}" at)
    if(at EQUAL 0)
      math(EXPR j "${i} + 1")
      list(GET rules ${j} allowed)
      string(REPLACE "," ";" allowed "${allowed}")
      break()
    endif()
  endforeach()
  starts_with_any(no_windows "${src}" ${windows_free})

  file(STRINGS ${ROOT}/${src} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      if(inc MATCHES "\\.\\.")
        message("${src}: relative include \"${inc}\"")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      # A name without a folder is a file beside it (never used for code).
      if(NOT inc MATCHES "/")
        continue()
      endif()
      starts_with_any(ok "${inc}" ${allowed})
      if(NOT ok)
        message("${src}: includes \"${inc}\", above its layer")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(no_windows AND line MATCHES "#[ \t]*include[ \t]*<([^>]+\\.h)>")
      # C++ code here takes the standard's <cxxx> headers; a <name.h> is
      # a system header, which would tie the layer to Windows (the test
      # framework's headers aside).
      set(header ${CMAKE_MATCH_1})
      if(NOT header MATCHES "^(gtest|gmock)/")
        message("${src}: includes the system header <${header}>")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layering")
endif()
list(LENGTH sources count)
message("layering holds in ${count} files")
