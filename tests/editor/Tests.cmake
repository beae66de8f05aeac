list(APPEND CORVANE_EDITOR_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ColoursTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginEditorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DropDownButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TooltipsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorTextsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KnobResetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VoicePreviewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomFitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlidersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChoiceAgreementTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModulationViewsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModulationEditorsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModulationAmountsTest.cpp)
list(APPEND CORVANE_EDITOR_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PlainButtonsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetBrowserTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetBrowserWatchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditHistoryEditorTest.cpp)
