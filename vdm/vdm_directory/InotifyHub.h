#pragma once

#include "InotifyEvents.h"

namespace vdm
{
// The process's one inotify instance and the one thread that reads it, shared by every FolderWatcher:
// the per-user limit of instances is small (128 by default) and counts every plug-in instance of every
// host, so one per watcher soon runs out. Watch descriptors are per instance, so two watchers of one
// folder share a descriptor; the hub counts its users and removes it with the last.
//
// Clients are called on the hub thread with the hub locked; everything else is called with the hub
// locked (see lock()) from any thread.
class InotifyHub
{
public:
    class IClient
    {
    public:
        virtual ~IClient() = default;
        // Every event read, those of other clients' watches among them.
        virtual void handleEvents (const std::vector<InotifyEvent>& events) = 0;
        // About every pollInterval while the client polls.
        virtual void poll() = 0;
        [[nodiscard]] virtual bool isPolling() const = 0;
    };

    // Made with the first watcher, gone with the last.
    [[nodiscard]] static std::shared_ptr<InotifyHub> get();
    ~InotifyHub();

    [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex> (mutex); }

    // With the hub locked.
    void subscribe (IClient& client);
    // With the hub locked; tasks still queued for the client are dropped.
    void unsubscribe (IClient& client);
    // Any thread, hub unlocked: runs the task on the hub thread with the hub locked.
    void post (IClient& client, std::function<void()> task);

    // With the hub locked. False when the process could get no inotify instance: clients then poll.
    [[nodiscard]] bool isAvailable() const noexcept { return descriptor >= 0; }
    // The watch of a folder, links followed; negative with errno set when it cannot be watched.
    [[nodiscard]] int addWatch (const std::string& folder);
    void removeWatch (int watch);

    // Any thread: how often the kernel's event queue has overflowed since the hub was made.
    [[nodiscard]] int getOverflowCount() const noexcept { return overflows.load(); }

    // How often polling clients rescan.
    static constexpr int pollIntervalMs = 2000;

    // For tests. Holding the lock keeps the hub thread from handling what it has read, so that events
    // pile up in the kernel's queue until it overflows.
    [[nodiscard]] static std::unique_lock<std::mutex> holdForTesting (const std::shared_ptr<InotifyHub>& hub)
    {
        return hub->lock();
    }
    // For tests: hubs made while this is set get no inotify instance, and poll this often.
    struct TestOptions
    {
        bool noInotify = false;
        int pollIntervalMs = InotifyHub::pollIntervalMs;
    };
    static void setTestOptions (TestOptions options);

private:
    InotifyHub();
    void run();
    void readAndDispatch();
    void runTasks();
    void pollClients();

    int descriptor = -1;
    int wakePipe[2] = { -1, -1 };
    int pollInterval = pollIntervalMs;
    std::mutex mutex;
    std::vector<IClient*> clients;
    std::map<int, int> watchUsers; // watch descriptor to the number of adds not yet removed
    std::uint32_t lastPoll = 0;
    std::atomic<int> overflows{ 0 };

    std::mutex taskMutex;
    std::vector<std::pair<IClient*, std::function<void()>>> tasks;
    std::atomic<bool> stopping{ false };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (InotifyHub)
};
} // namespace vdm
