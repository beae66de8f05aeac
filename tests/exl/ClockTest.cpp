/*
 * Tests the manual clock that drives timers by explicit advances instead of real time. A timer is
 * bound to a clock, given explicitly or taken from the current default. Each advance fires every
 * due timer in order of time, including timers started by a callback during that advance. The
 * scoped default lets code that builds its own timers run on a manual clock, and restores the
 * system clock when the scope ends.
 */
#include <exl_events/exl_events.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records the clock's time at every call.
struct RecordingTimer final : exl::ClockTimer
{
    using exl::ClockTimer::ClockTimer;
    void timerCallback() override
    {
        // The clock's time at the moment of firing shows exactly when each call happened.
        fired.push_back (getClock().getMilliseconds());
        if (onFire)
            onFire();
    }
    std::vector<double> fired;
    std::function<void()> onFire;
};

TEST (ManualClock, FiresEachTimerAtItsOwnTimesInOrder)
{
    exl::ManualClock clock;
    RecordingTimer fast (clock), slow (clock);
    std::vector<char> order;
    fast.onFire = [&] { order.push_back ('f'); };
    slow.onFire = [&] { order.push_back ('s'); };
    fast.startTimer (16);
    slow.startTimer (40);
    EXPECT_EQ (fast.getTimerInterval(), 16);

    clock.advance (15.0);
    EXPECT_TRUE (fast.fired.empty()) << "nothing before the first interval";
    clock.advance (35.0);
    // Advancing to 50 ms fires the 16 ms timer at 16, 32 and 48, and the 40 ms timer at 40. Calls
    // from both timers are interleaved by time.
    EXPECT_EQ (fast.fired, (std::vector<double>{ 16.0, 32.0, 48.0 }));
    EXPECT_EQ (slow.fired, (std::vector<double>{ 40.0 }));
    EXPECT_EQ (order, (std::vector<char>{ 'f', 'f', 's', 'f' }));
    EXPECT_DOUBLE_EQ (clock.getMilliseconds(), 50.0);
}

TEST (ManualClock, StartingAgainRestartsTheIntervalAndStoppingInsideTheCallbackHolds)
{
    exl::ManualClock clock;
    RecordingTimer timer (clock);
    timer.startTimer (100);
    clock.advance (90.0);
    // Starting a running timer again measures its interval from now, moving the call from 100 to
    // 190.
    timer.startTimer (100);
    clock.advance (90.0);
    EXPECT_TRUE (timer.fired.empty()) << "the restart at 90 moved the call to 190";
    clock.advance (10.0);
    EXPECT_EQ (timer.fired, (std::vector<double>{ 190.0 }));

    // A one-shot, as the popups' grace times are: the callback stops its own timer.
    timer.onFire = [&timer] { timer.stopTimer(); };
    // Stopping inside the callback leaves exactly one more call, however far the clock then
    // advances.
    clock.advance (1000.0);
    EXPECT_EQ (timer.fired.size(), 2u);
    EXPECT_FALSE (timer.isTimerRunning());
    EXPECT_EQ (timer.getTimerInterval(), 0);
    EXPECT_EQ (clock.getNumTicking(), 0);
}

TEST (ManualClock, ATimerStartedByACallbackFiresWithinTheSameAdvance)
{
    exl::ManualClock clock;
    RecordingTimer first (clock), second (clock);
    first.onFire = [&]
    {
        first.stopTimer();
        // The second timer starts at 10, so it is due at 40, which is still inside this 45 ms
        // advance.
        second.startTimer (30);
    };
    first.startTimer (10);
    clock.advance (45.0);
    EXPECT_EQ (first.fired, (std::vector<double>{ 10.0 }));
    EXPECT_EQ (second.fired, (std::vector<double>{ 40.0 }));
}

TEST (ManualClock, TheScopedDefaultReachesTimersBuiltWithoutAClockAndIsUndoneAfterwards)
{
    EXPECT_EQ (&exl::Clock::getDefault(), &exl::Clock::system());
    {
        exl::ManualClock clock;
        const exl::Clock::ScopedDefault useClock (clock);
        // A timer built without a clock takes the default at construction.
        RecordingTimer timer;
        EXPECT_EQ (&timer.getClock(), &clock);
        timer.startTimer (5);
        clock.advance (5.0);
        EXPECT_EQ (timer.fired.size(), 1u);
    }
    EXPECT_EQ (&exl::Clock::getDefault(), &exl::Clock::system());
}

TEST (ManualClock, ATimerThatOutlivesItsClockIsDestroyedQuietly)
{
    auto clock = std::make_unique<exl::ManualClock>();
    RecordingTimer timer (*clock);
    timer.startTimer (10);
    clock.reset();
    // Destroying the clock does not change the timer's state. Stopping it afterwards still works,
    // and so does destroying it.
    EXPECT_TRUE (timer.isTimerRunning());
    timer.stopTimer();
    EXPECT_FALSE (timer.isTimerRunning());
}
} // namespace
