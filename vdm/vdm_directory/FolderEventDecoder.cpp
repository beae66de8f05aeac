#include <sys/inotify.h>

namespace vdm
{
void FolderEventDecoder::decode (const std::vector<InotifyEvent>& events)
{
    // A move out of one place waits for its arrival, which is the next event; unmatched, it left the
    // tree. It is reported before anything that follows it, or changes made in the folder after it
    // left would reach the tree first.
    pending.clear();
    for (const auto& event : events)
    {
        const auto arrival = (event.mask & IN_MOVED_TO) != 0 && findPending (event.cookie) != pending.end();
        if (! arrival)
            reportPending();
        decodeOne (event);
    }
    reportPending();
}

std::vector<FolderEventDecoder::PendingMove>::iterator FolderEventDecoder::findPending (uint32_t cookie)
{
    return std::find_if (pending.begin(), pending.end(),
                         [cookie] (const PendingMove& move) { return move.cookie == cookie; });
}

void FolderEventDecoder::reportPending()
{
    for (const auto& move : pending)
        listener.entryLeft (move.folder, move.name);
    pending.clear();
}

void FolderEventDecoder::decodeOne (const InotifyEvent& event)
{
    if ((event.mask & IN_Q_OVERFLOW) != 0)
    {
        listener.overflowed();
        return;
    }
    if (watches.isAncestor (event.watch))
    {
        listener.ancestorChanged();
        return;
    }
    const auto* watched = watches.folderOf (event.watch);
    if (watched == nullptr)
        return;
    if (watches.isRoot (event.watch) && (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0)
    {
        if ((event.mask & IN_IGNORED) != 0)
            watches.forget (event.watch);
        listener.rootGone();
        return;
    }
    if ((event.mask & IN_IGNORED) != 0)
    {
        watches.forget (event.watch);
        return;
    }
    if (event.name.empty())
        return;
    // A copy: what the listener does may remove the watch.
    const auto folder = *watched;
    const auto& name = event.name;
    const auto isFolder = (event.mask & IN_ISDIR) != 0;

    if ((event.mask & IN_MOVED_FROM) != 0)
        pending.push_back ({ event.cookie, folder, name, isFolder });
    else if ((event.mask & IN_MOVED_TO) != 0)
        moveArrived (event, folder);
    else if ((event.mask & IN_CREATE) != 0)
        listener.entryArrived (folder, name);
    else if ((event.mask & IN_DELETE) != 0)
        listener.entryDeleted (folder, name);
    else if ((event.mask & IN_CLOSE_WRITE) != 0)
        listener.entryWritten (folder, name);
    else if ((event.mask & IN_ATTRIB) != 0 && isFolder && ! watches.contains (folder + name + "/"))
        listener.unwatchedFolderChanged (folder, name);
}

void FolderEventDecoder::moveArrived (const InotifyEvent& event, const std::string& folder)
{
    const auto from = findPending (event.cookie);
    if (from == pending.end())
    {
        listener.entryArrived (folder, event.name);
        return;
    }
    const auto moved = *from;
    pending.erase (from);
    listener.entryMoved (moved.folder, moved.name, moved.isFolder, folder, event.name);
}
} // namespace vdm
