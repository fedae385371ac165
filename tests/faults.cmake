# The crash campaign: the app is killed at every step of a move of passwords and at random
# moments of a workload, then started again on what it left. Heavy (a window, the keyring and
# a browser, three processes per kill): it runs alone, and not under the sanitizers.
add_executable(fault_host ${CMAKE_CURRENT_SOURCE_DIR}/support/fault_host.cpp)
vantrel_warnings(fault_host)
target_link_libraries(fault_host PRIVATE vantrel_app_internal vantrel_ui_driver vantrel_languages
  vantrel_browser_test_support)
vantrel_add_test(fault_campaign_test LABEL faults LAUNCHER keyring TIMEOUT 7200
  SOURCES fault_campaign_test.cpp LIBRARIES vantrel_browser_test_support)
add_dependencies(fault_campaign_test fault_host)
target_compile_definitions(fault_campaign_test PRIVATE FAULT_HOST="$<TARGET_FILE:fault_host>")
set_tests_properties(fault_campaign_test PROPERTIES RUN_SERIAL TRUE)
# A test function here runs for minutes (hours for the full campaign): QtTest's watchdog of five
# minutes per function is lifted; CTest's time-out above still ends a run that hangs.
set_property(TEST fault_campaign_test APPEND PROPERTY ENVIRONMENT
  "QTEST_FUNCTION_TIMEOUT=7200000")
