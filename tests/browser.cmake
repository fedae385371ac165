# Browser runs: the DevTools client against a scripted server, and the session script and the
# runner against real Chromium, started through support/chromium_for_tests.sh.
add_library(vantrel_browser_test_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/support/local_http_server.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/browser_test_support.cpp)
target_link_libraries(vantrel_browser_test_support PUBLIC vantrel_test_support)
target_compile_definitions(vantrel_browser_test_support PRIVATE
  VANTREL_CHROMIUM_WRAPPER="${CMAKE_CURRENT_SOURCE_DIR}/support/chromium_for_tests.sh"
  VANTREL_CHROMIUM_TEST_HOSTS_WRAPPER="${CMAKE_CURRENT_SOURCE_DIR}/support/chromium_with_test_hosts.sh")
vantrel_warnings(vantrel_browser_test_support)

vantrel_add_test(chrome_devtools_client_test LABEL browser SOURCES chrome_devtools_client_test.cpp
  TIMEOUT 60)
vantrel_add_test(browser_session_script_test LABEL browser SOURCES browser_session_script_test.cpp
  LIBRARIES vantrel_browser_test_support TIMEOUT 180)
vantrel_add_test(local_browser_runner_test LABEL browser SOURCES local_browser_runner_test.cpp
  LIBRARIES vantrel_browser_test_support TIMEOUT 180)
# Real browser windows on an X display (Xvfb), placed side by side.
vantrel_add_test(browser_window_arrangement_test LABEL browser LAUNCHER display
  SOURCES browser_window_arrangement_test.cpp LIBRARIES vantrel_browser_test_support TIMEOUT 180)
vantrel_add_test(browser_profile_test LABEL browser SOURCES browser_profile_test.cpp TIMEOUT 60)
# Where a role's password may go, against hostile pages in real Chromium.
vantrel_add_test(browser_password_delivery_test LABEL browser
  SOURCES browser_password_delivery_test.cpp LIBRARIES vantrel_browser_test_support TIMEOUT 180)
vantrel_add_test(browser_credential_delivery_test LABEL browser
  SOURCES browser_credential_delivery_test.cpp TIMEOUT 30)
