vantrel_add_test(dock_recents_cleaner_test LABEL host SOURCES dock_recents_cleaner_test.cpp
  LIBRARIES vantrel_host_core)
vantrel_add_test(window_channel_test LABEL host SOURCES window_channel_test.cpp
  LIBRARIES vantrel_host_core)
vantrel_add_test(host_platform_services_test LABEL host SOURCES host_platform_services_test.cpp
  LIBRARIES vantrel_host_core)

# The real executable started twice on one data folder, killed, and ended by SIGTERM.
vantrel_add_test(app_single_owner_test LABEL host SOURCES app_single_owner_test.cpp)
target_compile_definitions(app_single_owner_test PRIVATE VANTREL_EXECUTABLE="$<TARGET_FILE:vantrel>")
add_dependencies(app_single_owner_test vantrel)

# A second start in the same desktop session brings the first window forward (X server and a
# session bus of the test's own).
if(XCB_FOUND)
  vantrel_add_test(app_second_start_test LABEL host SOURCES app_second_start_test.cpp
    LAUNCHER display_bus)
  target_compile_definitions(app_second_start_test PRIVATE VANTREL_EXECUTABLE="$<TARGET_FILE:vantrel>")
  target_link_libraries(app_second_start_test PRIVATE PkgConfig::XCB)
  add_dependencies(app_second_start_test vantrel)
endif()

# The real executable runs with no core file limit and undumpable; children get the limit back.
vantrel_add_test(crash_dump_protection_test LABEL host SOURCES crash_dump_protection_test.cpp)
target_compile_definitions(crash_dump_protection_test PRIVATE
  VANTREL_EXECUTABLE="$<TARGET_FILE:vantrel>")
add_dependencies(crash_dump_protection_test vantrel)
