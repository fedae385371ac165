vantrel_add_bench(accounts_filter SOURCES ${CMAKE_CURRENT_LIST_DIR}/accounts_filter_bench.cpp)
