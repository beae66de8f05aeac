/*
 * Maps the inotify watch descriptors got from the shared hub to the folder texts of one tree, and
 * keeps the root's and a missing root's ancestor's watches apart from that map. add turns down a
 * second path to a folder that is already watched when that path still leads to the same folder.
 * When the old path no longer does, add drops it and everything below it, then tries again.
 * Refusals with ENOSPC, ENOMEM or ENOSYS set a flag that later successes never clear.
 */
#include <unistd.h>

namespace vdm
{
void FolderWatches::noteFailure (int error) noexcept
{
    // ENOSYS is what the hub reports when it has no inotify instance, so a hub without inotify
    // also counts as having reached the limit.
    watchLimitReached = watchLimitReached || error == ENOSPC || error == ENOMEM || error == ENOSYS;
}

int FolderWatches::add (const std::string& folder)
{
    // The kernel gives one descriptor per folder on an instance, so a descriptor already in the
    // map means this folder is already watched under another path.
    const auto watch = hub.addWatch (folder);
    if (watch < 0)
    {
        noteFailure (errno);
        return -1;
    }
    if (const auto known = folders.find (watch); known != folders.end())
    {
        // Watched under another path: a link back into the tree while that path still leads to the
        // folder, otherwise a path gone out of date, whose watches are made anew here.
        const auto here = describePath (folder);
        const auto there = describePath (known->second);
        if (there.kind == FolderEntry::Kind::folder && there.device == here.device &&
            there.inode == here.inode)
        {
            // This only undoes the user count this add took in the hub; the watch under the first
            // path stays.
            hub.removeWatch (watch);
            return -1;
        }
        // Dropping the stale path with everything below it lets the retried add store the
        // descriptor under the current path.
        removeBelow (known->second);
        return add (folder);
    }
    folders[watch] = folder;
    return watch;
}

void FolderWatches::removeBelow (const std::string& folder)
{
    for (auto entry = folders.begin(); entry != folders.end();)
    {
        // This is a prefix test; the trailing separator on folder texts keeps "/a/b/" from
        // matching "/a/bc/".
        if (entry->second.rfind (folder, 0) == 0)
        {
            hub.removeWatch (entry->first);
            entry = folders.erase (entry);
        }
        else
            ++entry;
    }
}

void FolderWatches::removeAll()
{
    for (const auto& entry : folders)
        hub.removeWatch (entry.first);
    folders.clear();
}

bool FolderWatches::contains (const std::string& folder) const
{
    return std::any_of (folders.begin(), folders.end(),
                        [&folder] (const auto& entry) { return entry.second == folder; });
}

const std::string* FolderWatches::folderOf (int watch) const
{
    const auto found = folders.find (watch);
    return found != folders.end() ? &found->second : nullptr;
}

bool FolderWatches::watchRoot (const std::string& rootFolder)
{
    // The root goes through add, so it is also in the map and removeAll removes it; on failure
    // rootWatch becomes -1.
    rootWatch = add (rootFolder);
    return rootWatch >= 0;
}

bool FolderWatches::watchAncestor (const std::string& folder)
{
    unwatchAncestor();
    // The ancestor's watch is kept outside the map, so removeAll, contains and folderOf never see
    // it.
    ancestorWatch = hub.addWatch (folder);
    if (ancestorWatch >= 0)
        return true;
    noteFailure (errno);
    return false;
}

void FolderWatches::unwatchAncestor()
{
    if (ancestorWatch >= 0)
        hub.removeWatch (ancestorWatch);
    ancestorWatch = -1;
}
} // namespace vdm
