# Launch time of the runner (every role attached) against bare browsers started through the
# same wrapper and polled tightly until their port file and page target exist.
vantrel_add_bench(launch SOURCES launch_bench.cpp ${CMAKE_SOURCE_DIR}/tests/support/local_http_server.cpp
  LIBRARIES vantrel_ui_driver)
target_compile_definitions(bench_launch PRIVATE
  VANTREL_CHROMIUM_WRAPPER="${CMAKE_SOURCE_DIR}/tests/support/chromium_for_tests.sh")
