/*
 * Supplies the system clock and a default-clock pointer that ScopedDefault swaps in and restores.
 * The system clock is one function-local static; its time is JUCE's high-resolution millisecond
 * counter, and each of its tickets is a private juce::Timer that calls the tick.
 */
#include "Clock.h"

namespace exl
{
namespace
{
    class SystemClock final : public Clock
    {
    public:
        [[nodiscard]] double getMilliseconds() const override
        {
            return juce::Time::getMillisecondCounterHiRes();
        }

        [[nodiscard]] std::unique_ptr<Ticket> startTicking (std::function<void()> tick,
                                                            int intervalMs) override
        {
            return std::make_unique<TimerTicket> (std::move (tick), intervalMs);
        }

    private:
        class TimerTicket final : public Ticket, private juce::Timer
        {
        public:
            TimerTicket (std::function<void()> tickToCall, int intervalMs) : tick (std::move (tickToCall))
            {
                startTimer (intervalMs);
            }
            // Stopping here means destroying the ticket ends its callbacks.
            ~TimerTicket() override { stopTimer(); }

        private:
            void timerCallback() override { tick(); }

            std::function<void()> tick;
        };
    };

    // Null means the system clock; each ScopedDefault saves the pointer it replaces and puts it
    // back when destroyed, so nested scopes must end in reverse order.
    Clock* defaultClock = nullptr; // message thread only
} // namespace

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

Clock& Clock::getDefault() { return defaultClock != nullptr ? *defaultClock : system(); }

Clock::ScopedDefault::ScopedDefault (Clock& clock) : previous (defaultClock) { defaultClock = &clock; }

Clock::ScopedDefault::~ScopedDefault() { defaultClock = previous; }
} // namespace exl
