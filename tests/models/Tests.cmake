list(APPEND CORVANE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PresetModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetModelChaosTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPresetLocatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetSaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetManagementTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetFolderTest.cpp)
list(APPEND CORVANE_EDITOR_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UiModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModulatorModelsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShownModulatorValuesTest.cpp)
