# The converter of candidates' files that are not OOXML (convert.*), a library of its own: it needs
# only the process and file layers, and LibreOffice at run time, never to build or test.
# Included by this folder's CMakeLists.txt.
add_library(kirv_office_convert STATIC ${CMAKE_CURRENT_LIST_DIR}/convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/converter_sandbox.cpp)
target_include_directories(kirv_office_convert PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(kirv_office_convert PUBLIC kirv_win kirv_base)

kirv_add_test(office_convert_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/convert_test.cpp
  LIBS kirv_office_convert)

# The real converter: an office started for each test, which takes minutes on a loaded machine, so
# these tests have a label and a time of their own (each skips where LibreOffice is not installed).
add_executable(office_convert_real_test ${CMAKE_CURRENT_LIST_DIR}/convert_real_test.cpp)
target_link_libraries(office_convert_real_test PRIVATE kirv_office_convert kirv_opc
  GTest::gtest GTest::gtest_main)
target_compile_definitions(office_convert_real_test PRIVATE
  KIRV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  KIRV_WORD_TESTDATA="${CMAKE_SOURCE_DIR}/platform/office/word/testdata"
  KIRV_CONVERT_TESTDATA="${CMAKE_CURRENT_LIST_DIR}/testdata")
gtest_discover_tests(office_convert_real_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
  PROPERTIES LABELS converter TIMEOUT 1800)

if(KIRV_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(office_convert_benchmark ${CMAKE_CURRENT_LIST_DIR}/convert_benchmark.cpp)
  target_link_libraries(office_convert_benchmark PRIVATE kirv_office_convert kirv_opc
                        benchmark::benchmark)
  target_compile_definitions(office_convert_benchmark PRIVATE
    KIRV_WORD_TESTDATA="${CMAKE_SOURCE_DIR}/platform/office/word/testdata"
    KIRV_CONVERT_TESTDATA="${CMAKE_CURRENT_LIST_DIR}/testdata")
endif()
