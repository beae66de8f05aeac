#pragma once

#include "DirectoryModel.h"

namespace vdm
{

// One walk of a model's root folder into a detached tree shaped as the model's tree: folders and
// regular files only, each real folder once (a symbolic link to a folder already walked, such as a
// link to "." or to a parent, is left out), nothing but folders opened. The walk takes one status query
// per entry, so it is linear in the number of entries.
//
// Any thread: the tree is the caller's alone until it hands it over, and the model's filter and update
// handlers are called from the scanning thread, so they must not touch shared state.
class FolderScanner
{
public:
    explicit FolderScanner (const DirectoryModel& modelToScan) : model (modelToScan) {}

    // The root folder's node with everything below it; no children when the root is not a folder.
    [[nodiscard]] ScannedNode scan() const;

private:
    void scanFolder (const std::string& path, ScannedNode& folder, std::set<FolderIdentity>& visited) const;

    const DirectoryModel& model;
};
} // namespace vdm
