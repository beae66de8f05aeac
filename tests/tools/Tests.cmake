list(APPEND CORVANE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RenderToolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Lv2DescriptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderFilesTest.cpp)
