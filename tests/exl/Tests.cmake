list(APPEND CORVANE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ClockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstructionSetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginProcessorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SafetyLimiterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateDocumentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SafeFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorMathTest.cpp)
list(APPEND CORVANE_EDITOR_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GestureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PopupHostTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChoiceSelectorTest.cpp)
