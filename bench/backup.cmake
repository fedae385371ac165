vantrel_add_bench(backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/backup_bench.cpp)
