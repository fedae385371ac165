foreach(target account_template scenario_template)
  vantrel_add_fuzzer(${target} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzzer.cpp)
  vantrel_warnings(fuzz_${target})
endforeach()
