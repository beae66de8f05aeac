#pragma once

#include <functional>
#include <memory>

namespace exl
{
// Where timer-driven classes read the time and start their timers. The system clock is the message
// loop's; a test hands them a ManualClock and moves its time by hand instead of waiting for it.
// Message thread.
class Clock
{
public:
    // A running repeated callback; destroying it stops it.
    class Ticket
    {
    public:
        virtual ~Ticket() = default;
    };

    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start, never going back.
    [[nodiscard]] virtual double getMilliseconds() const = 0;
    // Calls `tick` every `intervalMs` milliseconds, the first time one interval from now, until the
    // ticket is destroyed.
    [[nodiscard]] virtual std::unique_ptr<Ticket> startTicking (std::function<void()> tick,
                                                                int intervalMs) = 0;

    // The message loop's clock.
    [[nodiscard]] static Clock& system();
    // The clock that classes not handed one use: the system clock unless a ScopedDefault replaced it.
    [[nodiscard]] static Clock& getDefault();

    // Makes a clock the default while it lives, so that components built deep inside others take it.
    class ScopedDefault
    {
    public:
        explicit ScopedDefault (Clock& clock);
        ~ScopedDefault();

    private:
        Clock* previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedDefault)
    };
};
} // namespace exl
