# The crash campaign: the app is killed at every step of a move of passwords and at random
# moments of a workload, then started again on what it left. Heavy (a window, the keyring and
# a browser, three processes per kill): it runs alone, and not under the sanitizers.
add_executable(fault_host ${CMAKE_CURRENT_SOURCE_DIR}/support/fault_host.cpp)
vantrel_warnings(fault_host)
target_link_libraries(fault_host PRIVATE vantrel_app_internal vantrel_ui_driver
  vantrel_browser_test_support)
vantrel_add_test(fault_campaign_test LABEL faults LAUNCHER keyring TIMEOUT 7200
  SOURCES fault_campaign_test.cpp LIBRARIES vantrel_browser_test_support)
add_dependencies(fault_campaign_test fault_host)
target_compile_definitions(fault_campaign_test PRIVATE FAULT_HOST="$<TARGET_FILE:fault_host>")
set_tests_properties(fault_campaign_test PROPERTIES RUN_SERIAL TRUE)
