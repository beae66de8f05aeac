#include "exl_processor.h"

// Dependencies first.
// clang-format off
#include "files/SystemError.cpp"
#include "files/ReadOnlyFile.cpp"
#include "files/BoundedFileReader.cpp"
#include "files/AtomicFileWriter.cpp"
#include "ParameterRegistry.cpp"
#include "StateParser.cpp"
#include "StateDocument.cpp"
#include "PluginProcessor.cpp"
#include "EditHistory.cpp"
#include "AbComparison.cpp"
// clang-format on
