#pragma once

#include <exl_events/exl_events.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <ctime>
#include <functional>

namespace juce
{
// JUCE's own step of the message loop: dispatches what is pending and, when told so, returns false at
// once if nothing is. Declared here because JUCE keeps it out of its headers.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace cvl::test
{
// Delivers every message already posted (and those they post in turn), without waiting for more.
inline void pumpPending()
{
    // Bounded, so that a message that always posts another cannot hang a test.
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// Moves a manual clock by some milliseconds, firing its timers on the way, and delivers what they and
// the messages posted before posted: a timer-driven component's time, passed without waiting for it.
inline void advance (exl::ManualClock& clock, double milliseconds)
{
    pumpPending();
    clock.advance (milliseconds);
    pumpPending();
}

// The message thread's processor time, which a busy machine does not inflate by preempting it.
inline double threadCpuMs()
{
    timespec now{};
    ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) * 1000.0 + static_cast<double> (now.tv_nsec) / 1.0e6;
}

struct PumpResult
{
    bool arrived = false;
    // The most processor time the message thread spent between two turns of a 1 ms timer: what one
    // message (or one run of them) kept the user interface, whose repaints are messages too, waiting.
    double longestHoldMs = 0.0;
};

// Pumps the message loop until the condition holds or the time is up. The condition is not counted as
// holding the message thread: it is the test's own work.
inline PumpResult pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    struct Heartbeat final : juce::Timer
    {
        double last = threadCpuMs();
        double longest = 0.0;
        void beat()
        {
            const auto now = threadCpuMs();
            longest = std::max (longest, now - last);
            last = now;
        }
        void timerCallback() override { beat(); }
    } heartbeat;
    heartbeat.startTimer (1);

    PumpResult result;
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (! (result.arrived = condition()))
    {
        if (juce::Time::getMillisecondCounter() > end)
            break;
        heartbeat.last = threadCpuMs();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        heartbeat.beat();
    }
    result.longestHoldMs = heartbeat.longest;
    return result;
}

// Pumps the message loop until the condition holds; false when the time ran out first.
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
}
} // namespace cvl::test
