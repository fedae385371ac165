# Run notes: the Markdown tree and its local rendering, the editor's rules, and the editor in
# the real window (with a local server that must never be asked for the notes' images).
vantrel_add_test(local_markdown_test LABEL controller SOURCES local_markdown_test.cpp)
vantrel_add_test(run_notes_dialog_test LABEL controller SOURCES run_notes_dialog_test.cpp)
vantrel_add_test(run_notes_window_test LABEL ui SOURCES run_notes_window_test.cpp
  LIBRARIES vantrel_ui_driver vantrel_browser_test_support)
