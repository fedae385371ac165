vantrel_add_test(workspace_credential_store_test LABEL passwords LAUNCHER keyring
  SOURCES workspace_credential_store_test.cpp TIMEOUT 120)

# One executable, three buses: none at all, a bus without any Secret Service, and a bus on
# which the Secret Service is activatable but not running.
vantrel_add_test(workspace_credential_availability_test LABEL passwords LAUNCHER private
  SOURCES workspace_credential_availability_test.cpp TIMEOUT 60)
set(vantrel_availability_environment
  "VANTREL_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data;VANTREL_BUILD_DIR=${CMAKE_BINARY_DIR}")
set_tests_properties(workspace_credential_availability_test PROPERTIES
  ENVIRONMENT "${vantrel_availability_environment};VANTREL_EXPECT_SECRET_SERVICE=0")
foreach(bus IN ITEMS bare_bus session_bus)
  add_test(NAME workspace_credential_availability_test_${bus}
    COMMAND ${VANTREL_TEST_SUPPORT}/run_${bus}.sh
            $<TARGET_FILE:workspace_credential_availability_test>)
  if(bus STREQUAL "session_bus")
    set(expected 1)
  else()
    set(expected 0)
  endif()
  set_tests_properties(workspace_credential_availability_test_${bus} PROPERTIES
    LABELS passwords TIMEOUT 60
    ENVIRONMENT "${vantrel_availability_environment};VANTREL_EXPECT_SECRET_SERVICE=${expected}")
endforeach()

vantrel_add_test(workspace_local_password_store_test LABEL passwords
  SOURCES workspace_local_password_store_test.cpp TIMEOUT 120)

vantrel_add_test(workspace_password_storage_test LABEL passwords LAUNCHER keyring
  SOURCES workspace_password_storage_test.cpp TIMEOUT 600)
