#include <sys/inotify.h>
#include <unistd.h>

namespace vdm
{
namespace
{
    bool isWatchLimit (int error) { return error == ENOSPC || error == ENOMEM || error == ENOSYS; }
} // namespace

FolderWatcher::FolderWatcher (const juce::File& root, Callback cb)
    : hub (InotifyHub::get()), rootFolder (root.getFullPathName().toStdString() + "/"),
      callback (std::move (cb))
{
    {
        const auto guard = hub->lock();
        hub->subscribe (*this);
    }
    hub->post (*this, [this] { start(); });
}

FolderWatcher::~FolderWatcher()
{
    const auto guard = hub->lock();
    hub->unsubscribe (*this);
    removeAllWatches();
    if (ancestorWatch >= 0)
        hub->removeWatch (ancestorWatch);
}

void FolderWatcher::report (const std::string& folder, const std::string& name, Action action,
                            const std::string& oldName, bool isFolder)
{
    callback (Change{ folder, name, action, oldName, isFolder });
}

void FolderWatcher::start()
{
    if (! hub->isAvailable())
        polling = true;
    else if (juce::File (juce::String::fromUTF8 (rootFolder.c_str())).isDirectory())
    {
        rootWatch = addWatch (rootFolder);
        if (rootWatch >= 0)
            addWatchesBelow (rootFolder, false);
    }
    else
        awaitRoot();
    report ({}, {}, Action::Rescan);
}

void FolderWatcher::watchAgain()
{
    removeAllWatches();
    rootWatch = -1;
    start();
}

void FolderWatcher::poll() { report ({}, {}, Action::Rescan); }

int FolderWatcher::addWatch (const std::string& folder)
{
    const auto watch = hub->addWatch (folder);
    if (watch < 0)
    {
        if (isWatchLimit (errno))
            polling = true;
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
            hub->removeWatch (watch);
            return -1;
        }
        removeWatchesBelow (known->second);
        return addWatch (folder);
    }
    folders[watch] = folder;
    return watch;
}

void FolderWatcher::addWatchesBelow (const std::string& folder, bool reportEntries)
{
    // Entries made in a new folder before its watch existed are reported here, so none is missed.
    for (const auto& entry : listFolder (folder))
    {
        if (entry.kind == FolderEntry::Kind::file)
        {
            if (reportEntries)
                report (folder, entry.name, Action::Add);
        }
        else if (entry.kind == FolderEntry::Kind::folder)
        {
            const auto path = folder + entry.name + "/";
            const auto watch = addWatch (path);
            if (watch < 0 && access (path.c_str(), R_OK | X_OK) == 0)
                continue; // readable, so watched already: a link back into the tree
            if (reportEntries)
                report (folder, entry.name, Action::Add, {}, true);
            if (watch >= 0)
                addWatchesBelow (path, reportEntries);
        }
    }
}

void FolderWatcher::arrived (const std::string& folder, const std::string& name)
{
    if (! isListableName (name))
        return;
    const auto entry = describePath (folder + name);
    if (entry.kind == FolderEntry::Kind::file)
        report (folder, name, Action::Add);
    else if (entry.kind == FolderEntry::Kind::folder)
    {
        const auto path = folder + name + "/";
        const auto watch = addWatch (path);
        if (watch < 0 && access (path.c_str(), R_OK | X_OK) == 0)
            return;
        report (folder, name, Action::Add, {}, true);
        if (watch >= 0)
            addWatchesBelow (path, true);
    }
}

void FolderWatcher::removeWatchesBelow (const std::string& folder)
{
    for (auto entry = folders.begin(); entry != folders.end();)
    {
        if (entry->second.rfind (folder, 0) == 0)
        {
            hub->removeWatch (entry->first);
            entry = folders.erase (entry);
        }
        else
            ++entry;
    }
}

void FolderWatcher::removeAllWatches()
{
    for (const auto& entry : folders)
        hub->removeWatch (entry.first);
    folders.clear();
}

bool FolderWatcher::isWatched (const std::string& folder) const
{
    return std::any_of (folders.begin(), folders.end(),
                        [&folder] (const auto& entry) { return entry.second == folder; });
}

void FolderWatcher::rootGone()
{
    // Watches still following its folders elsewhere would report wrong paths.
    removeAllWatches();
    rootWatch = -1;
    report ({}, {}, Action::Rescan);
    awaitRoot();
}

void FolderWatcher::awaitRoot()
{
    // While the root is missing, its nearest existing ancestor is watched for anything that could bring
    // it back.
    if (ancestorWatch >= 0)
        hub->removeWatch (ancestorWatch);
    ancestorWatch = -1;

    for (;;)
    {
        const auto root = juce::File (juce::String::fromUTF8 (rootFolder.c_str()));
        if (root.isDirectory())
        {
            // Back again, or replaced: what is in it now is scanned as a whole.
            rootWatch = addWatch (rootFolder);
            if (rootWatch >= 0)
                addWatchesBelow (rootFolder, false);
            report ({}, {}, Action::Rescan);
            return;
        }
        auto ancestor = root.getParentDirectory();
        while (! ancestor.isDirectory() && ! ancestor.isRoot())
            ancestor = ancestor.getParentDirectory();
        ancestorWatch = hub->addWatch (ancestor.getFullPathName().toStdString());
        if (ancestorWatch < 0)
        {
            polling = polling || isWatchLimit (errno);
            return;
        }
        // A folder that appeared on the way before the watch existed is looked at again; a file in
        // the way has to go first, which the watch reports.
        auto next = root;
        while (next.getParentDirectory() != ancestor && ! next.isRoot())
            next = next.getParentDirectory();
        if (! next.isDirectory())
            return;
        hub->removeWatch (ancestorWatch);
        ancestorWatch = -1;
    }
}

void FolderWatcher::handleEvents (const std::vector<InotifyEvent>& events)
{
    // A move out of one place waits for its arrival, which is the next event; unmatched, it left the
    // tree. It is reported before anything that follows it, or changes made in the folder after it
    // left would reach the tree first.
    std::vector<PendingMove> pending;
    for (const auto& event : events)
    {
        const auto arrival =
            (event.mask & IN_MOVED_TO) != 0 &&
            std::any_of (pending.begin(), pending.end(),
                         [&event] (const PendingMove& m) { return m.cookie == event.cookie; });
        if (! arrival)
            reportPending (pending);
        handleEvent (event, pending);
    }
    reportPending (pending);
}

void FolderWatcher::reportPending (std::vector<PendingMove>& pending)
{
    for (const auto& move : pending)
    {
        report (move.folder, move.name, Action::Delete);
        // Moved out of the tree: its watches (a link's too) follow it and must not report it under its
        // old path.
        removeWatchesBelow (move.folder + move.name + "/");
    }
    pending.clear();
}

void FolderWatcher::handleEvent (const InotifyEvent& event, std::vector<PendingMove>& pending)
{
    if ((event.mask & IN_Q_OVERFLOW) != 0)
    {
        // Changes were lost: watch every folder again, since new ones may have gone unnoticed, and scan.
        pending.clear();
        if (! polling)
            watchAgain();
        return;
    }
    if (event.watch == ancestorWatch && ancestorWatch >= 0)
    {
        awaitRoot();
        return;
    }
    const auto found = folders.find (event.watch);
    if (found == folders.end())
        return;
    if (event.watch == rootWatch && (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0)
    {
        if ((event.mask & IN_IGNORED) != 0)
            folders.erase (found);
        rootGone();
        return;
    }
    if ((event.mask & IN_IGNORED) != 0)
    {
        folders.erase (found);
        return;
    }
    if (event.name.empty())
        return;
    const auto folder = found->second;
    const auto& name = event.name;
    const auto isFolder = (event.mask & IN_ISDIR) != 0;

    if ((event.mask & IN_MOVED_FROM) != 0)
        pending.push_back ({ event.cookie, folder, name, isFolder });
    else if ((event.mask & IN_MOVED_TO) != 0)
        moveArrived (event, folder, pending);
    else if ((event.mask & IN_CREATE) != 0)
        arrived (folder, name);
    else if ((event.mask & IN_DELETE) != 0)
        report (folder, name, Action::Delete);
    else if ((event.mask & IN_CLOSE_WRITE) != 0)
    {
        if (isListableName (name) && describePath (folder + name).kind == FolderEntry::Kind::file)
            report (folder, name, Action::Modified);
    }
    else if ((event.mask & IN_ATTRIB) != 0 && isFolder && ! isWatched (folder + name + "/") &&
             access ((folder + name).c_str(), R_OK | X_OK) == 0)
    {
        // A folder that could not be read when it arrived (or at the start) can be now: it and
        // everything in it are new to the tree.
        arrived (folder, name);
    }
}

void FolderWatcher::moveArrived (const InotifyEvent& event, const std::string& folder,
                                 std::vector<PendingMove>& pending)
{
    const auto& name = event.name;
    const auto from = std::find_if (pending.begin(), pending.end(),
                                    [&event] (const PendingMove& m) { return m.cookie == event.cookie; });
    if (from != pending.end())
    {
        const auto moved = *from;
        pending.erase (from);
        // Its watches moved with it, possibly on again since: they are made anew where it is now, with
        // its contents as they are now.
        removeWatchesBelow (moved.folder + moved.name + "/");
        if (moved.folder == folder && ! moved.isFolder && isListableName (name) &&
            describePath (folder + name).kind == FolderEntry::Kind::file)
        {
            report (folder, name, Action::Moved, moved.name);
            return;
        }
        report (moved.folder, moved.name, Action::Delete);
    }
    arrived (folder, name);
}
} // namespace vdm
