# The real executable driven over the AT-SPI bus as a screen reader drives it: a button
# pressed by its action, a field filled through its editable text, the effect read back from
# the accessible tree and the catalog on disk. The system's interpreter, for which the
# distribution installs pyatspi.
add_test(NAME atspi_smoke_test
  COMMAND ${VANTREL_TEST_SUPPORT}/run_atspi.sh /usr/bin/python3
    ${CMAKE_CURRENT_SOURCE_DIR}/atspi_smoke_test.py $<TARGET_FILE:vantrel>)
set_tests_properties(atspi_smoke_test PROPERTIES LABELS ui TIMEOUT 90 RUN_SERIAL TRUE)
