#include <sys/inotify.h>
#include <unistd.h>

namespace vdm
{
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
    watches.removeAll();
    watches.unwatchAncestor();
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
        if (watches.watchRoot (rootFolder))
            addWatchesBelow (rootFolder, false);
    }
    else
        awaitRoot();
    report ({}, {}, Action::Rescan);
}

void FolderWatcher::watchAgain()
{
    watches.removeAll();
    watches.forgetRoot();
    start();
}

void FolderWatcher::poll() { report ({}, {}, Action::Rescan); }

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
            addFolder (folder, entry.name, reportEntries);
    }
}

void FolderWatcher::addFolder (const std::string& parent, const std::string& name, bool reportEntries)
{
    const auto path = parent + name + "/";
    const auto watch = watches.add (path);
    if (watch < 0 && access (path.c_str(), R_OK | X_OK) == 0)
        return; // readable, so watched already: a link back into the tree
    if (reportEntries)
        report (parent, name, Action::Add, {}, true);
    if (watch >= 0)
        addWatchesBelow (path, reportEntries);
}

// Reports an entry that arrived, with its contents when it is a folder; nothing for other kinds.
void FolderWatcher::entryArrived (const std::string& folder, const std::string& name)
{
    if (! isListableName (name))
        return;
    const auto entry = describePath (folder + name);
    if (entry.kind == FolderEntry::Kind::file)
        report (folder, name, Action::Add);
    else if (entry.kind == FolderEntry::Kind::folder)
        addFolder (folder, name, true);
}

void FolderWatcher::rootGone()
{
    // Watches still following its folders elsewhere would report wrong paths.
    watches.removeAll();
    watches.forgetRoot();
    report ({}, {}, Action::Rescan);
    awaitRoot();
}

void FolderWatcher::awaitRoot()
{
    // While the root is missing, its nearest existing ancestor is watched for anything that could bring
    // it back.
    watches.unwatchAncestor();
    for (;;)
    {
        const auto root = juce::File (juce::String::fromUTF8 (rootFolder.c_str()));
        if (root.isDirectory())
        {
            // Back again, or replaced: what is in it now is scanned as a whole.
            if (watches.watchRoot (rootFolder))
                addWatchesBelow (rootFolder, false);
            report ({}, {}, Action::Rescan);
            return;
        }
        auto ancestor = root.getParentDirectory();
        while (! ancestor.isDirectory() && ! ancestor.isRoot())
            ancestor = ancestor.getParentDirectory();
        if (! watches.watchAncestor (ancestor.getFullPathName().toStdString()))
            return;
        // A folder that appeared on the way before the watch existed is looked at again; a file in
        // the way has to go first, which the watch reports.
        auto next = root;
        while (next.getParentDirectory() != ancestor && ! next.isRoot())
            next = next.getParentDirectory();
        if (! next.isDirectory())
            return;
        watches.unwatchAncestor();
    }
}

void FolderWatcher::handleEvents (const std::vector<InotifyEvent>& events) { decoder.decode (events); }

void FolderWatcher::overflowed()
{
    // Watch every folder again, since new ones may have gone unnoticed, and scan.
    if (! isPolling())
        watchAgain();
}

void FolderWatcher::entryDeleted (const std::string& folder, const std::string& name)
{
    report (folder, name, Action::Delete);
}

void FolderWatcher::entryLeft (const std::string& folder, const std::string& name)
{
    report (folder, name, Action::Delete);
    // Its watches (a link's too) follow it and must not report it under its old path.
    watches.removeBelow (folder + name + "/");
}

void FolderWatcher::entryMoved (const std::string& fromFolder, const std::string& fromName, bool wasFolder,
                                const std::string& folder, const std::string& name)
{
    // Its watches moved with it, possibly on again since: they are made anew where it is now, with its
    // contents as they are now.
    watches.removeBelow (fromFolder + fromName + "/");
    if (fromFolder == folder && ! wasFolder && isListableName (name) &&
        describePath (folder + name).kind == FolderEntry::Kind::file)
    {
        report (folder, name, Action::Moved, fromName);
        return;
    }
    report (fromFolder, fromName, Action::Delete);
    entryArrived (folder, name);
}

void FolderWatcher::entryWritten (const std::string& folder, const std::string& name)
{
    if (isListableName (name) && describePath (folder + name).kind == FolderEntry::Kind::file)
        report (folder, name, Action::Modified);
}

void FolderWatcher::unwatchedFolderChanged (const std::string& folder, const std::string& name)
{
    // A folder that could not be read when it arrived (or at the start) can be now: it and everything
    // in it are new to the tree.
    if (access ((folder + name).c_str(), R_OK | X_OK) == 0)
        entryArrived (folder, name);
}
} // namespace vdm
