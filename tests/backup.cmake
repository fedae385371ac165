vantrel_add_test(workspace_backup_codec_test LABEL backup
  SOURCES workspace_backup_codec_test.cpp support/backup_fixtures.cpp)
vantrel_add_test(workspace_backup_payload_test LABEL backup
  SOURCES workspace_backup_payload_test.cpp support/backup_fixtures.cpp)

# Writes tests/data/backup_fixture.vntrel; run by hand only when the format changes on purpose.
add_executable(backup_fixture_writer backup_fixture_writer.cpp support/backup_fixtures.cpp)
vantrel_warnings(backup_fixture_writer)
target_link_libraries(backup_fixture_writer PRIVATE vantrel_app_internal vantrel_test_support)
