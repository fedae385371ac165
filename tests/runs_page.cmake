# The runs page and its detail panel in the real window, with a runner that starts no browser.
vantrel_add_test(runs_page_window_test LABEL ui SOURCES runs_page_window_test.cpp
  LIBRARIES vantrel_ui_driver)
