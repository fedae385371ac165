foreach(target backup_envelope backup_decrypt backup_payload)
  vantrel_add_fuzzer(${target} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzzer.cpp)
  vantrel_warnings(fuzz_${target})
endforeach()
