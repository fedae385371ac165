# The Debian package built from this tree with CPack, checked as a package manager and a desktop
# would meet it, and the unpacked program started to its first frame.
add_test(NAME package_test
  COMMAND ${VANTREL_TEST_SUPPORT}/run_private.sh ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
# CPack installs every target of the tree: the test runs after the build, alone.
set_tests_properties(package_test PROPERTIES LABELS package TIMEOUT 900 RUN_SERIAL TRUE)
