#pragma once

#include "FolderEventDecoder.h"
#include "FolderWatches.h"
#include "InotifyHub.h"

namespace vdm
{
// Keeps the inotify watches of one root folder and every folder below it, and turns the shared
// instance's events into changes of that tree. Changes are reported on the hub thread: folder text
// (with a trailing separator), file name, action and, for Moved, the old file name. A rename within
// one folder is one Moved; a move between watched folders is a Delete in the old one and an Add in the
// new; out of the tree a Delete, into it an Add. A folder that arrives or becomes readable is reported
// as an Add with its contents.
//
// Only folders and regular files (or links to them) are reported as added, each real folder once, and
// never an entry whose name is not valid UTF-8. Rescan means the reported changes no longer add up to
// the disk and the whole root must be scanned again: first at the start (once the watches exist), after
// the kernel's queue overflowed, when the root went away or came back, and every poll interval while
// inotify is not available or its watch limit is reached.
class FolderWatcher final : private InotifyHub::IClient, private FolderEventDecoder::IListener
{
public:
    enum class Action
    {
        Add = 1,
        Delete = 2,
        Modified = 3,
        Moved = 4,
        Rescan = 5
    };
    struct Change
    {
        std::string folder, name;
        Action action = Action::Add;
        std::string oldName; // Moved only
        bool isFolder = false;
    };
    using Callback = std::function<void (const Change& change)>;

    // Message thread. The watches are made on the hub thread, which then reports Rescan.
    FolderWatcher (const juce::File& root, Callback callback);
    // Message thread. Waits for the hub thread to finish what it is doing; no callback runs afterwards.
    ~FolderWatcher() override;

    // For tests: the hub this watcher shares.
    [[nodiscard]] const std::shared_ptr<InotifyHub>& getHub() const noexcept { return hub; }

private:
    // InotifyHub::IClient
    void handleEvents (const std::vector<InotifyEvent>& events) override;
    void poll() override;
    [[nodiscard]] bool isPolling() const override { return polling || watches.hasReachedWatchLimit(); }

    // FolderEventDecoder::IListener
    void overflowed() override;
    void ancestorChanged() override { awaitRoot(); }
    void rootGone() override;
    void entryArrived (const std::string& folder, const std::string& name) override;
    void entryDeleted (const std::string& folder, const std::string& name) override;
    void entryLeft (const std::string& folder, const std::string& name) override;
    void entryMoved (const std::string& fromFolder, const std::string& fromName, bool wasFolder,
                     const std::string& folder, const std::string& name) override;
    void entryWritten (const std::string& folder, const std::string& name) override;
    void unwatchedFolderChanged (const std::string& folder, const std::string& name) override;

    void start();
    void watchAgain();
    // Watches every folder below one just watched; with report, each entry is reported as an Add.
    void addWatchesBelow (const std::string& folder, bool report);
    // Watches a folder in the tree and every folder below it; with report, it and each entry below it
    // are reported as Adds. Nothing for a link back into the tree.
    void addFolder (const std::string& parent, const std::string& name, bool report);
    void awaitRoot();
    void report (const std::string& folder, const std::string& name, Action action,
                 const std::string& oldName = {}, bool isFolder = false);

    std::shared_ptr<InotifyHub> hub;
    std::string rootFolder; // with a trailing separator
    Callback callback;
    // The watcher's own, on the hub thread with the hub locked:
    FolderWatches watches{ *hub };
    FolderEventDecoder decoder{ watches, *this };
    bool polling = false; // inotify is not available

    JUCE_DECLARE_NON_COPYABLE (FolderWatcher)
};
} // namespace vdm
