#pragma once

#include "Clock.h"

namespace exl
{
// A timer in the shape of juce::Timer that runs on a Clock, so that a test can fire it by moving a
// ManualClock. Message thread.
class ClockTimer
{
public:
    explicit ClockTimer (Clock& clockToUse = Clock::getDefault()) noexcept : clock (clockToUse) {}
    virtual ~ClockTimer();

    virtual void timerCallback() = 0;

    // Starts the timer again from now when it runs already, as juce::Timer does.
    void startTimer (int intervalMs);
    void stopTimer() noexcept;
    [[nodiscard]] bool isTimerRunning() const noexcept { return ticket != nullptr; }
    [[nodiscard]] int getTimerInterval() const noexcept { return isTimerRunning() ? interval : 0; }
    [[nodiscard]] Clock& getClock() const noexcept { return clock; }

private:
    Clock& clock;
    std::unique_ptr<Clock::Ticket> ticket;
    int interval = 0;

    JUCE_DECLARE_NON_COPYABLE (ClockTimer)
};
} // namespace exl
