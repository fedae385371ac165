vantrel_add_test(workspace_screen_state_test LABEL controller SOURCES workspace_screen_state_test.cpp)
vantrel_add_test(catalog_editing_controller_test LABEL controller SOURCES catalog_editing_controller_test.cpp)
vantrel_add_test(dialog_drafts_test LABEL controller SOURCES dialog_drafts_test.cpp)
vantrel_add_test(runs_controller_test LABEL controller SOURCES runs_controller_test.cpp)
vantrel_add_test(transfers_controller_test LABEL controller SOURCES transfers_controller_test.cpp)

# The rules of the file chooser drawn in the window, on real folders.
vantrel_add_test(file_chooser_test LABEL controller SOURCES file_chooser_test.cpp)
