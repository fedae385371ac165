vantrel_add_bench(startup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/startup.cpp)
