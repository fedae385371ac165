vantrel_add_bench(catalog SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/catalog_bench.cpp)
target_compile_definitions(bench_catalog PRIVATE
  VANTREL_CATALOG_BASELINE_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/catalog_baseline.py")
