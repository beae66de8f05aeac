/*
 * One hub per process is made lazily by get() and lives only as long as its shared pointers. It
 * owns the inotify descriptor, a self-pipe and a thread that polls both. A byte on the pipe runs
 * posted tasks, readable inotify data is decoded and handed to every client, and while any client
 * polls, the wait ends after pollInterval so those clients can rescan. Each watch descriptor's
 * users are counted in watchUsers, so the kernel watch is removed only with its last user. The hub
 * mutex guards clients and watchUsers, and taskMutex guards the task queue.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace vdm
{
namespace
{
    // IN_ATTRIB: a folder that could not be watched may have become readable. The self events tell when
    // a watched folder itself goes away. One mask for every watch: adding a watch to a folder another
    // client watches already replaces the mask.
    constexpr uint32_t watchMask = IN_CREATE | IN_DELETE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    constexpr std::size_t eventBufferBytes = 64 * 1024;

    std::mutex instanceMutex;
    std::weak_ptr<InotifyHub> instance;
    InotifyHub::TestOptions testOptions;
} // namespace

std::shared_ptr<InotifyHub> InotifyHub::get()
{
    const std::lock_guard<std::mutex> guard (instanceMutex);
    // A weak pointer lets the hub die with its last user; the next get then makes a fresh hub that
    // reads the current test options.
    auto hub = instance.lock();
    if (hub == nullptr)
    {
        hub = std::shared_ptr<InotifyHub> (new InotifyHub());
        instance = hub;
    }
    return hub;
}

void InotifyHub::setTestOptions (TestOptions options)
{
    const std::lock_guard<std::mutex> guard (instanceMutex);
    testOptions = options;
}

InotifyHub::InotifyHub()
{
    // The test options are read here while get() holds instanceMutex, the same mutex
    // setTestOptions takes.
    pollInterval = testOptions.pollIntervalMs;
    if (! testOptions.noInotify)
        descriptor = inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
    // Without the pipe no thread is started, so neither events nor posted tasks are ever handled.
    if (pipe2 (wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    thread = std::thread ([this] { run(); });
}

InotifyHub::~InotifyHub()
{
    // stopping is set before the wake byte is written, so the thread returns at its check right
    // after poll wakes.
    stopping = true;
    if (thread.joinable())
    {
        const char stop = 1;
        [[maybe_unused]] const auto written = write (wakePipe[1], &stop, 1);
        thread.join();
    }
    for (const auto fd : { descriptor, wakePipe[0], wakePipe[1] })
        if (fd >= 0)
            close (fd);
}

void InotifyHub::subscribe (IClient& client) { clients.push_back (&client); }

void InotifyHub::unsubscribe (IClient& client)
{
    clients.erase (std::remove (clients.begin(), clients.end(), &client), clients.end());
    // The hub lock is taken before taskMutex here, in the same order runTasks uses, and dropping
    // the client's queued tasks keeps any of them from running after it has left.
    const std::lock_guard<std::mutex> guard (taskMutex);
    tasks.erase (std::remove_if (tasks.begin(), tasks.end(),
                                 [&client] (const auto& task) { return task.first == &client; }),
                 tasks.end());
}

void InotifyHub::post (IClient& client, std::function<void()> task)
{
    {
        const std::lock_guard<std::mutex> guard (taskMutex);
        tasks.emplace_back (&client, std::move (task));
    }
    const char wake = 0;
    // Several posts may leave several bytes in the pipe; one drain on the hub thread empties them
    // all and runs every queued task.
    [[maybe_unused]] const auto written = write (wakePipe[1], &wake, 1);
}

int InotifyHub::addWatch (const std::string& folder)
{
    if (descriptor < 0)
    {
        // Setting ENOSYS here lets FolderWatches treat a hub without inotify like a reached watch
        // limit, so clients fall back to polling.
        errno = ENOSYS;
        return -1;
    }
    const auto watch = inotify_add_watch (descriptor, folder.c_str(), watchMask);
    // Two watchers of one folder get the same descriptor, so the count goes to 2; the first
    // removeWatch brings it to 1 and only the second calls inotify_rm_watch.
    if (watch >= 0)
        ++watchUsers[watch];
    return watch;
}

void InotifyHub::removeWatch (int watch)
{
    const auto found = watchUsers.find (watch);
    // Descriptors the kernel has dropped are erased on IN_IGNORED, so a later remove of one of
    // them does nothing.
    if (found == watchUsers.end())
        return;
    if (--found->second == 0)
    {
        inotify_rm_watch (descriptor, watch);
        watchUsers.erase (found);
    }
}

void InotifyHub::run()
{
    while (! stopping)
    {
        const auto anyPolling = [this]
        {
            // The hub lock is held only while the clients are asked, and it is released before the
            // poll wait so other threads can use the hub.
            const auto guard = lock();
            return std::any_of (clients.begin(), clients.end(), [] (auto* c) { return c->isPolling(); });
        }();
        pollfd fds[2] = { { wakePipe[0], POLLIN, 0 }, { descriptor, POLLIN, 0 } };
        // A timeout of -1 blocks until a wake byte or an event arrives when no client polls.
        const auto ready = ::poll (fds, descriptor >= 0 ? 2 : 1, anyPolling ? pollInterval : -1);
        if (stopping)
            return;
        // A failed poll, such as one interrupted by a signal, just starts the loop again.
        if (ready < 0)
            continue;
        if ((fds[0].revents & POLLIN) != 0)
        {
            char drained[64];
            // The pipe is non-blocking, so this loop ends once the pipe is empty.
            while (read (wakePipe[0], drained, sizeof (drained)) > 0)
            {
            }
            runTasks();
        }
        if (descriptor >= 0 && (fds[1].revents & POLLIN) != 0)
            readAndDispatch();
        if (anyPolling)
            pollClients();
    }
}

void InotifyHub::runTasks()
{
    const auto guard = lock();
    std::vector<std::pair<IClient*, std::function<void()>>> due;
    {
        const std::lock_guard<std::mutex> taskGuard (taskMutex);
        // Tasks are swapped out and run after taskMutex is released, so a task can call post
        // without blocking on that mutex.
        due.swap (tasks);
    }
    for (auto& task : due)
        task.second();
}

void InotifyHub::readAndDispatch()
{
    alignas (inotify_event) std::array<char, eventBufferBytes> buffer;
    // One non-blocking read of up to 64 KiB is done per wake; records still in the queue keep the
    // descriptor readable, so the next poll returns at once.
    const auto length = read (descriptor, buffer.data(), buffer.size());
    if (length <= 0)
        return;
    const auto events =
        decodeInotifyEvents (std::span<const char> (buffer.data(), static_cast<std::size_t> (length)));

    const auto guard = lock();
    for (auto* client : clients)
        client->handleEvents (events);
    // The kernel has dropped these watches (their folders are gone): no user may remove them again.
    for (const auto& event : events)
    {
        // The count is erased only after the clients have seen the events, so removeWatch calls
        // made inside handleEvents still find it.
        if ((event.mask & IN_IGNORED) != 0)
            watchUsers.erase (event.watch);
        if ((event.mask & IN_Q_OVERFLOW) != 0)
            ++overflows;
    }
}

void InotifyHub::pollClients()
{
    const auto now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction copes with the counter wrapping. The 9/10 slack lets a wait that ends a
    // little early still count: with 2000 ms, 1800 ms since the last poll is enough.
    if (now - lastPoll < static_cast<std::uint32_t> (pollInterval) * 9 / 10)
        return;
    lastPoll = now;
    const auto guard = lock();
    for (auto* client : clients)
        if (client->isPolling())
            client->poll();
}
} // namespace vdm
