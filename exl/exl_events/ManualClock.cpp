/*
 * Each live ticket registers its address in the clock's vector in its constructor and erases it in
 * its destructor. advance() keeps firing the earliest due ticket until none falls within the span.
 */
#include "ManualClock.h"

namespace exl
{
class ManualClock::ManualTicket final : public Ticket
{
public:
    ManualTicket (ManualClock& owner, std::function<void()> tickToCall, int intervalMs)
        : clock (&owner), tick (std::move (tickToCall)), interval (intervalMs), due (owner.now + intervalMs)
    {
        clock->tickets.push_back (this);
    }

    ~ManualTicket() override
    {
        if (clock != nullptr)
            std::erase (clock->tickets, this);
    }

    ManualClock* clock;
    std::function<void()> tick;
    int interval;
    double due;
};

ManualClock::~ManualClock()
{
    // Tickets that outlive the clock stop quietly.
    for (auto* ticket : tickets)
        ticket->clock = nullptr;
}

std::unique_ptr<Clock::Ticket> ManualClock::startTicking (std::function<void()> tick, int intervalMs)
{
    jassert (intervalMs > 0);
    // Intervals below 1 are raised to 1, since a zero interval would keep a ticket due at the same
    // time and advance would never end.
    return std::make_unique<ManualTicket> (*this, std::move (tick), std::max (intervalMs, 1));
}

void ManualClock::advance (double milliseconds)
{
    jassert (milliseconds >= 0.0);
    const auto end = now + milliseconds;
    for (;;)
    {
        // The earliest ticket is searched again on each pass because a tick may add or erase
        // tickets; for equal due times min_element returns the one registered first.
        const auto next = std::min_element (tickets.begin(), tickets.end(),
                                            [] (const auto* a, const auto* b) { return a->due < b->due; });
        if (next == tickets.end() || (*next)->due > end)
            break;
        auto& ticket = **next;
        now = ticket.due;
        // Example: interval 10 started at 0, then advance (25) fires at 10 and 20, leaves due at
        // 30 and now at 25.
        ticket.due = now + ticket.interval;
        // The tick may destroy its own ticket; nothing of it is touched afterwards.
        const auto tick = ticket.tick;
        tick();
    }
    now = end;
}
} // namespace exl
