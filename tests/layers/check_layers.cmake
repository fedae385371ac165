# Builds each probe target of the layer rule and checks the outcome: a probe that includes a
# header of its own layer builds; a probe that includes a header of a layer above fails because
# that header is not on its include path (not for any other reason).
#   cmake -DBUILD_DIR=<dir> -DPROBES="<target>:<ok|refused>;…" -P check_layers.cmake
set(failures "")
foreach(probe IN LISTS PROBES)
  string(REPLACE ":" ";" parts "${probe}")
  list(GET parts 0 target)
  list(GET parts 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "ok")
    if(NOT result EQUAL 0)
      list(APPEND failures "${target} should build:\n${output}")
    endif()
  else()
    if(result EQUAL 0)
      list(APPEND failures "${target} built, but it includes a header of a layer above")
    elseif(NOT output MATCHES "fatal error: [^\n]*: No such file or directory")
      list(APPEND failures "${target} failed for another reason:\n${output}")
    endif()
  endif()
  message(STATUS "${target}: ${expected}")
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every layer sees its own headers and none of a layer above")
