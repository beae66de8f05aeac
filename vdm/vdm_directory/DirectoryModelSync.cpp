/*
 * Keeps DirectoryModels current from FolderWatcher reports without holding the message thread for
 * long. Watcher threads push changes into a mutex-guarded inbox and post at most one drain message
 * until that drain has run. drain moves the changes into the backlog and applies them in slices of
 * sliceMs. A Rescan starts a scan on the pool, whose result is adopted into the model in slices.
 * While a scan runs, that entry's other changes are held and later put back at the front of the
 * backlog. A per-entry generation number makes scan results and continuation messages from before
 * stop, or from superseded scans, do nothing.
 */
namespace vdm
{
namespace
{
    // The message thread's time for changes per message, well inside a 60 Hz frame.
    constexpr double sliceMs = 4.0;
} // namespace

DirectoryModelSync::DirectoryModelSync() = default;

DirectoryModelSync::~DirectoryModelSync()
{
    // Once stop has ended the watchers and scan jobs, clearing the master makes every message
    // still queued find a null weak reference.
    stop();
    masterReference.clear();
}

void DirectoryModelSync::stop()
{
    // Watchers go first so that no new change arrives while the jobs are removed; removeAllJobs
    // with -1 interrupts the jobs and waits for them without a time limit.
    for (auto& entry : entries)
        entry.watcher.reset();
    scanners.removeAllJobs (true, -1);
    backlog.clear();
    for (auto& entry : entries)
    {
        entry.scanning = false;
        entry.held.clear();
        entry.adoption = {};
        // A bumped generation makes any adoptScan or continueAdoption message already posted
        // return early.
        ++entry.generation;
    }
}

bool DirectoryModelSync::isScanned() const noexcept
{
    // With no entries this is true.
    return std::all_of (entries.begin(), entries.end(), [] (const Entry& e) { return e.scanned; });
}

const FolderWatcher* DirectoryModelSync::getWatcher (std::size_t watch) const
{
    return watch < entries.size() ? entries[watch].watcher.get() : nullptr;
}

void DirectoryModelSync::syncModel (DirectoryModel& model, const juce::FileFilter* filter)
{
    // A model that is already synced is left as it is.
    for (const auto& entry : entries)
        if (entry.model == &model)
            return;

    // Made here, on the message thread, after the weak-reference master exists.
    if (self.get() == nullptr)
        self = this;
    const auto watch = entries.size();
    const juce::File root (model.getRootPath());
    // The entry's index is what the watcher callback and the scan jobs capture; it is checked
    // against entries.size() when their messages arrive.
    entries.push_back ({ &model, filter, nullptr });
    // The watcher thread only queues the change and, for the first in the queue, posts a message.
    entries.back().watcher = std::make_unique<FolderWatcher> (
        root,
        [weak = self, box = inbox, watch, root] (const FolderWatcher::Change& change)
        {
            // Changes other than Rescan are kept only for the root or a path below it.
            if (change.action != FolderWatcher::Action::Rescan)
            {
                const juce::File file (juce::String::fromUTF8 ((change.folder + change.name).c_str()));
                if (file != root && ! file.isAChildOf (root))
                    return;
            }
            auto post = false;
            {
                const std::lock_guard<std::mutex> guard (box->mutex);
                box->changes.emplace_back (watch, change);
                // Only the call that turns posted from false to true posts a message; drain clears
                // posted under the same lock, so changes queued later bring a new message.
                post = ! std::exchange (box->posted, true);
            }
            if (post)
                juce::MessageManager::callAsync (
                    [weak]
                    {
                        if (auto* sync = weak.get())
                            sync->drain();
                    });
        });
}

void DirectoryModelSync::postDrain()
{
    juce::MessageManager::callAsync (
        [weak = self]
        {
            if (auto* sync = weak.get())
                sync->drain();
        });
}

void DirectoryModelSync::drain()
{
    {
        const std::lock_guard<std::mutex> guard (inbox->mutex);
        for (auto& queued : inbox->changes)
            backlog.push_back (std::move (queued));
        inbox->changes.clear();
        inbox->posted = false;
    }
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + sliceMs;
    for (std::size_t count = 1; ! backlog.empty(); ++count)
    {
        const auto queued = std::move (backlog.front());
        backlog.pop_front();
        apply (queued);
        // The clock is read every 16 changes, so a slice applies at least 16 changes, or the whole
        // backlog if it is shorter.
        if (count % 16 == 0 && juce::Time::getMillisecondCounterHiRes() > deadline)
            break;
    }
    if (! backlog.empty())
        postDrain();
}

void DirectoryModelSync::apply (const Queued& queued)
{
    const auto watch = queued.first;
    // After stop the watcher is null, so changes queued before it are dropped.
    if (watch >= entries.size() || entries[watch].watcher == nullptr)
        return;
    auto& entry = entries[watch];
    // Each Rescan starts a new scan, even while one runs; the new generation makes the older
    // result be thrown away.
    if (queued.second.action == FolderWatcher::Action::Rescan)
        startScan (watch);
    else if (entry.scanning)
        entry.held.push_back (queued.second);
    else
        messageThreadHandleFileAction (watch, queued.second);
}

void DirectoryModelSync::startScan (std::size_t watch)
{
    auto& entry = entries[watch];
    // Whatever was reported before is in the new scan.
    entry.held.clear();
    entry.scanning = true;
    const auto generation = ++entry.generation;
    scanners.addJob (
        [weak = self, watch, generation, model = entry.model]
        {
            // The scan runs on a pool thread; the result is held by a shared_ptr so copies of the
            // message lambda do not copy the tree.
            auto scanned = std::make_shared<ScannedNode> (FolderScanner (*model).scan());
            juce::MessageManager::callAsync (
                [weak, watch, generation, scanned]() mutable
                {
                    if (auto* sync = weak.get())
                        sync->adoptScan (watch, generation, std::move (scanned));
                });
        });
}

void DirectoryModelSync::adoptScan (std::size_t watch, int generation, std::shared_ptr<ScannedNode> scanned)
{
    // Stale when the entry is gone, a newer scan started, or stop cleared scanning.
    if (watch >= entries.size() || entries[watch].generation != generation || ! entries[watch].scanning)
    {
        // A newer scan is on its way: this one is freed on the scanning thread, where tens of thousands
        // of nodes cost the message thread nothing.
        scanners.addJob ([unused = std::move (scanned)] {});
        return;
    }
    entries[watch].adoption = entries[watch].model->beginAdoption (std::move (*scanned));
    continueAdoption (watch, generation);
}

void DirectoryModelSync::continueAdoption (std::size_t watch, int generation)
{
    if (watch >= entries.size() || entries[watch].generation != generation || ! entries[watch].scanning)
        return;
    auto& entry = entries[watch];
    // True once the whole adoption is done; otherwise another slice is posted under the same
    // generation.
    if (! entry.model->continueAdoption (entry.adoption, juce::Time::getMillisecondCounterHiRes() + sliceMs))
    {
        juce::MessageManager::callAsync (
            [weak = self, watch, generation]
            {
                if (auto* sync = weak.get())
                    sync->continueAdoption (watch, generation);
            });
        return;
    }
    entry.scanning = false;
    entry.scanned = true;
    // Reported while the scan ran: some are in it already, which changes nothing when applied again.
    for (auto change = entry.held.rbegin(); change != entry.held.rend(); ++change)
        backlog.emplace_front (watch, std::move (*change));
    entry.held.clear();
    if (! backlog.empty())
        postDrain();
}

void DirectoryModelSync::messageThreadHandleFileAction (std::size_t watch,
                                                        const FolderWatcher::Change& change)
{
    if (watch >= entries.size())
        return;
    const auto& entry = entries[watch];
    const juce::File file (juce::String::fromUTF8 ((change.folder + change.name).c_str()));
    const auto accepted = [&entry, &change, &file]
    {
        // Without a filter every change is accepted.
        if (entry.filter == nullptr)
            return true;
        return change.isFolder ? entry.filter->isDirectorySuitable (file)
                               : entry.filter->isFileSuitable (file);
    };
    switch (change.action)
    {
        case FolderWatcher::Action::Add:
            if (accepted())
                applyAdd (entry, file, change.isFolder);
            break;
        case FolderWatcher::Action::Delete:
            applyDelete (entry, file);
            break;
        case FolderWatcher::Action::Modified:
            if (accepted())
                entry.model->handleModifyUpdate (entry.model->getTree().internalGetValueTreeAt (file, true),
                                                 file);
            break;
        // A move removes the old path and adds the new one only if the filter accepts it, so a
        // move to a rejected name just removes the node.
        case FolderWatcher::Action::Moved:
            applyDelete (entry,
                         juce::File (juce::String::fromUTF8 ((change.folder + change.oldName).c_str())));
            if (accepted())
                applyAdd (entry, file, change.isFolder);
            break;
        // Rescan is handled in apply and does not get here.
        case FolderWatcher::Action::Rescan:
            break;
    }
}

void DirectoryModelSync::applyAdd (const Entry& entry, const juce::File& file, bool isFolder) const
{
    entry.model->handleAddUpdate (entry.model->getTree().internalGetValueTreeAt (file, true), file, isFolder);
}

void DirectoryModelSync::applyDelete (const Entry& entry, const juce::File& file) const
{
    entry.model->getTree().removeNode (entry.model->getTree().internalGetValueTreeAt (file, false));
}
} // namespace vdm
