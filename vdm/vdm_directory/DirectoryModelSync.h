#pragma once

#include "DirectoryModel.h"
#include "FolderWatcher.h"

namespace vdm
{
// Keeps directory models in step with the disk: each model's root is watched, and every change is
// posted from the watcher thread to the message thread, where it is applied to the tree. Whole scans
// (the first one, and whenever the watcher asks for one) run on a thread of the sync's own and the
// finished tree is handed to the message thread; changes reported meanwhile wait and follow it. The
// message thread spends at most a few milliseconds per message on changes, however many arrive.
class DirectoryModelSync
{
public:
    DirectoryModelSync();
    // Stops the watchers and scans; changes still queued on the message thread are then dropped.
    ~DirectoryModelSync();

    // Message thread. A model already synced is left as it is. The model is scanned again in the
    // background; a null filter applies every change, and deletions are never filtered.
    void syncModel (DirectoryModel& model, const juce::FileFilter* filter);

    // Message thread. Stops watching and scanning: call it before the models' handlers go.
    void stop();

    // True once every synced model has had its first scan.
    [[nodiscard]] bool isScanned() const noexcept;

    // Message thread: applies one change to the model of the watch.
    void messageThreadHandleFileAction (std::size_t watch, const FolderWatcher::Change& change);

    // For tests: the watcher of a synced model.
    [[nodiscard]] const FolderWatcher* getWatcher (std::size_t watch) const;

private:
    struct Entry
    {
        DirectoryModel* model;
        const juce::FileFilter* filter;
        std::unique_ptr<FolderWatcher> watcher;
        int generation = 0; // of the latest scan asked for
        bool scanning = false;
        bool scanned = false;
        std::vector<FolderWatcher::Change> held; // reported while scanning
        DirectoryModel::Adoption adoption;       // of the scan being taken over
    };
    using Queued = std::pair<std::size_t, FolderWatcher::Change>;
    // Filled by watcher threads.
    struct Inbox
    {
        std::mutex mutex;
        std::vector<Queued> changes;
        bool posted = false;
    };

    void drain();
    void postDrain();
    void apply (const Queued& queued);
    void startScan (std::size_t watch);
    void adoptScan (std::size_t watch, int generation, std::shared_ptr<ScannedNode> scanned);
    void continueAdoption (std::size_t watch, int generation);
    void applyDelete (const Entry& entry, const juce::File& file) const;
    void applyAdd (const Entry& entry, const juce::File& file, bool isFolder) const;

    std::vector<Entry> entries;
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::deque<Queued> backlog; // taken from the inbox, not yet applied
    juce::ThreadPool scanners{ 1 };
    juce::WeakReference<DirectoryModelSync> self;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DirectoryModelSync)
    JUCE_DECLARE_NON_COPYABLE (DirectoryModelSync)
};
} // namespace vdm
