vantrel_add_test(workspace_catalog_store_test LABEL storage SOURCES workspace_catalog_store_test.cpp)

# Saves catalogs in a loop until it is killed; the crash test kills it at random moments.
add_executable(catalog_crash_writer catalog_crash_writer.cpp)
vantrel_warnings(catalog_crash_writer)
target_link_libraries(catalog_crash_writer PRIVATE vantrel_app_internal vantrel_test_support)
vantrel_add_test(catalog_crash_test LABEL storage SOURCES catalog_crash_test.cpp TIMEOUT 600)
add_dependencies(catalog_crash_test catalog_crash_writer)
target_compile_definitions(catalog_crash_test PRIVATE
  CATALOG_CRASH_WRITER="$<TARGET_FILE:catalog_crash_writer>")

# Run directories left by a start that ended without stopping its runs.
vantrel_add_test(run_directory_sweep_test LABEL storage SOURCES run_directory_sweep_test.cpp)
vantrel_add_test(password_sites_test LABEL storage SOURCES password_sites_test.cpp)
