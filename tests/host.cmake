vantrel_add_test(dock_recents_cleaner_test LABEL host SOURCES dock_recents_cleaner_test.cpp
  LIBRARIES vantrel_host_core)
vantrel_add_test(window_channel_test LABEL host SOURCES window_channel_test.cpp
  LIBRARIES vantrel_host_core)
