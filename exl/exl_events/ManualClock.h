#pragma once

#include "Clock.h"

#include <vector>

namespace exl
{
// A clock whose time moves only when it is told to: advance() fires the tickets that fall due, in time
// order, each at its own time. For tests, so that they never wait for a timer in real time.
// Message thread.
class ManualClock final : public Clock
{
public:
    ManualClock() = default;
    ~ManualClock() override;

    [[nodiscard]] double getMilliseconds() const override { return now; }
    [[nodiscard]] std::unique_ptr<Ticket> startTicking (std::function<void()> tick, int intervalMs) override;

    // Moves the time forward, firing every tick that falls due on the way; a tick may start and stop
    // tickets, and those it starts fire too when they fall due in the span.
    void advance (double milliseconds);
    [[nodiscard]] int getNumTicking() const noexcept { return static_cast<int> (tickets.size()); }

private:
    class ManualTicket;

    double now = 0.0;
    std::vector<ManualTicket*> tickets;

    JUCE_DECLARE_NON_COPYABLE (ManualClock)
};
} // namespace exl
