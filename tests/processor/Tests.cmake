list(APPEND CORVANE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorFrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Lv2ValueReportsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RealTimeSafetyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BypassTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostileValuesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ManyInstancesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CorvaneProcessorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExtremeSettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CutoffGlideTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterListTest.cpp)
list(APPEND CORVANE_EDITOR_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PublishingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditHistoryTest.cpp)
