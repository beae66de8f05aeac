#include "ClockTimer.h"

namespace exl
{
ClockTimer::~ClockTimer() { stopTimer(); }

void ClockTimer::startTimer (int intervalMs)
{
    // The old ticket goes first: a clock must never hold two for one timer.
    ticket.reset();
    interval = std::max (intervalMs, 1);
    ticket = clock.startTicking ([this] { timerCallback(); }, interval);
}

void ClockTimer::stopTimer() noexcept { ticket.reset(); }
} // namespace exl
