#pragma once

#include "InotifyHub.h"

namespace vdm
{
// The inotify watches that follow one folder tree: which watch stands for which folder (each folder
// text with a trailing separator), which of them is the root's, and, while the root is missing, the
// watch of its nearest existing ancestor. Hub thread, with the hub locked.
class FolderWatches
{
public:
    explicit FolderWatches (InotifyHub& hubToUse) : hub (hubToUse) {}

    // The new watch of the folder, or a negative value when it cannot be watched or is watched already
    // (a link back into the tree).
    int add (const std::string& folder);
    // Removes the watches of the folder and every folder below it.
    void removeBelow (const std::string& folder);
    // Removes the watches of every folder; the ancestor's stays.
    void removeAll();
    [[nodiscard]] bool contains (const std::string& folder) const;
    // The folder the watch stands for; null for a watch of no folder of this tree.
    [[nodiscard]] const std::string* folderOf (int watch) const;
    // The kernel dropped the watch, its folder being gone.
    void forget (int watch) { folders.erase (watch); }

    // Watches the root folder itself; false when it cannot be watched.
    bool watchRoot (const std::string& rootFolder);
    void forgetRoot() noexcept { rootWatch = -1; }
    [[nodiscard]] bool isRoot (int watch) const noexcept { return watch == rootWatch; }

    // Watches the folder in place of the ancestor watched before; false when it cannot be watched.
    bool watchAncestor (const std::string& folder);
    void unwatchAncestor();
    [[nodiscard]] bool isAncestor (int watch) const noexcept
    {
        return ancestorWatch >= 0 && watch == ancestorWatch;
    }

    // Whether a watch was refused for the system's limit of watches (or memory): changes can then only
    // be found by polling.
    [[nodiscard]] bool hasReachedWatchLimit() const noexcept { return watchLimitReached; }

private:
    void noteFailure (int error) noexcept;

    InotifyHub& hub;
    std::map<int, std::string> folders; // watch descriptor to folder text
    int rootWatch = -1;
    int ancestorWatch = -1;
    bool watchLimitReached = false;

    JUCE_DECLARE_NON_COPYABLE (FolderWatches)
};
} // namespace vdm
