#include "vdm_directory.h"

// Dependencies first.
// clang-format off
#include "FolderListing.cpp"
#include "DirectoryTree.cpp"
#include "DirectoryModel.cpp"
#include "FolderScanner.cpp"
#include "NameUpdateHandler.cpp"
#include "PathUpdateHandler.cpp"
#include "InotifyEvents.cpp"
#include "InotifyHub.cpp"
#include "FolderWatches.cpp"
#include "FolderEventDecoder.cpp"
#include "FolderWatcher.cpp"
#include "DirectoryModelSync.cpp"
#include "SelectionModel.cpp"
#include "SingleSelectionHandler.cpp"
#include "SelectionModelListener.cpp"
#include "TreeViewSelector.cpp"
// clang-format on
