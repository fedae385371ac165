# The UI driver: the real application in a window against a temporary data directory.
# QuickTest gives it the wait for pending layout (polish) before a click.
find_package(Qt6 REQUIRED COMPONENTS QuickTest)
add_library(vantrel_ui_driver STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/ui_driver.cpp)
target_include_directories(vantrel_ui_driver PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vantrel_ui_driver PUBLIC vantrel_app_internal vantrel_test_support Qt6::Test Qt6::QuickTest)
vantrel_warnings(vantrel_ui_driver)

vantrel_add_test(workspace_shell_texts_test LABEL ui SOURCES workspace_shell_texts_test.cpp)
vantrel_add_test(workspace_shell_test LABEL ui SOURCES workspace_shell_test.cpp
  LIBRARIES vantrel_ui_driver vantrel_host_core)

# The named states of the window, which the render tool draws and tests walk.
add_library(vantrel_render_state_table STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/support/render_state_table.cpp)
target_link_libraries(vantrel_render_state_table PUBLIC vantrel_ui_driver vantrel_host_core)
vantrel_warnings(vantrel_render_state_table)

# Renders named states of the window to PNG files: vantrel_render_states <dir> [state…].
add_executable(vantrel_render_states ${CMAKE_CURRENT_SOURCE_DIR}/support/render_states.cpp)
target_link_libraries(vantrel_render_states PRIVATE vantrel_render_state_table vantrel_languages)
vantrel_warnings(vantrel_render_states)
target_compile_definitions(vantrel_render_states PRIVATE
  VANTREL_DEFAULT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
vantrel_add_test(workspace_screen_reading_test LABEL ui SOURCES workspace_screen_reading_test.cpp
  LIBRARIES vantrel_ui_driver vantrel_browser_test_support)

# The workspace edited from the window against a real Secret Service.
vantrel_add_test(workspace_editing_test LABEL ui LAUNCHER keyring TIMEOUT 600
  SOURCES workspace_editing_test.cpp LIBRARIES vantrel_ui_driver Qt6::DBus)

# Demos launched, stopped and annotated from the window with real Chromium.
vantrel_add_test(workspace_runs_test LABEL ui TIMEOUT 400 SOURCES workspace_runs_test.cpp
  LIBRARIES vantrel_ui_driver vantrel_browser_test_support)

# The workspace built, run, annotated and backed up through the accessible tree and the
# keyboard alone, with real Chromium.
vantrel_add_test(workspace_accessible_walk_test LABEL ui LAUNCHER private TIMEOUT 600
  SOURCES workspace_accessible_walk_test.cpp LIBRARIES vantrel_ui_driver vantrel_browser_test_support)

# The demo templates page driven from the window, with a runner that starts no browser.
vantrel_add_test(workspace_scenarios_page_test LABEL ui SOURCES workspace_scenarios_page_test.cpp
  LIBRARIES vantrel_ui_driver)

# Backups and templates moved in and out from the window, against a real Secret Service.
vantrel_add_test(workspace_transfers_test LABEL ui LAUNCHER keyring TIMEOUT 600
  SOURCES workspace_transfers_test.cpp LIBRARIES vantrel_ui_driver Qt6::DBus)

# The host's real file dialogs on a display without a desktop chooser: Vantrel's own chooser
# over the backup dialog, driven from the keyboard.
vantrel_add_test(workspace_file_chooser_test LABEL ui LAUNCHER display
  SOURCES workspace_file_chooser_test.cpp LIBRARIES vantrel_ui_driver vantrel_host_core)

# Every named state of the window used through assistive technology alone, in process.
# Under the real accessibility bus, so that Qt raises its events.
vantrel_add_test(workspace_accessible_use_test LABEL ui LAUNCHER atspi TIMEOUT 1800
  SOURCES workspace_accessible_use_test.cpp LIBRARIES vantrel_render_state_table)

# Writes every text the interface shows to a file, for comparing two builds:
# vantrel_dump_texts <file> [state…].
add_executable(vantrel_dump_texts ${CMAKE_CURRENT_SOURCE_DIR}/support/dump_texts.cpp)
target_link_libraries(vantrel_dump_texts PRIVATE vantrel_render_state_table vantrel_languages)
vantrel_warnings(vantrel_dump_texts)
target_compile_definitions(vantrel_dump_texts PRIVATE
  VANTREL_DEFAULT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
