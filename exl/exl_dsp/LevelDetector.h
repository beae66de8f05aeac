#pragma once

#include "LimiterSignal.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace exl::dsp::limiter
{
// The RMS level of the stereo input over the last 10 ms, measured on every sixth sample, and its
// decibels. Powers are kept in fixed point, so that the window's running sum is exact: adding and
// removing the same entries always gives the same sum, whatever came and went before, and it cannot
// drift or stay poisoned by a huge value that has left the window. Audio thread; prepare allocates.
class LevelDetector
{
public:
    static constexpr std::uint64_t samplesPerLevelUpdate = 6;

    // Keeps the oldest entries of the window across preparations.
    void prepare (double sampleRate);

    // One sample of both channels, already bounded.
    void measure (float l, float r) noexcept;

    // Takes the level updates of up to numSamples samples, ending the run before the first update that
    // could bring the level to `quietMeanPower` (far below any threshold); returns the run's length,
    // which may be 0.
    std::size_t takeQuietLevels (const float* l, const float* r, std::size_t numSamples) noexcept;

    // Takes the level updates of up to numSamples samples while each leaves the level above `thresholdDb`,
    // calling onUpdate (levelDb) for each; returns the run's length, which may be 0. `firstUpdate` becomes
    // the run's first level update, from its start (numSamples when there is none).
    template <typename OnUpdate>
    std::size_t takeLevelsAbove (float thresholdDb, const float* l, const float* r, std::size_t numSamples,
                                 std::size_t& firstUpdate, OnUpdate&& onUpdate) noexcept;

    [[nodiscard]] float getLevelDb() const noexcept { return levelDb; }

private:
    // The most recent power values, oldest first, in a fixed ring: replacing the oldest entry is the
    // only operation on the audio thread.
    struct PowerWindow
    {
        std::vector<std::uint64_t> entries;
        std::size_t oldest = 0;

        // Keeps the oldest entries in order, appends zeros or drops the newest ones.
        void resize (std::size_t size);
        [[nodiscard]] std::uint64_t total() const noexcept;
        [[nodiscard]] std::uint64_t getOldest() const noexcept { return entries[oldest]; }
        std::uint64_t replaceOldest (std::uint64_t power) noexcept
        {
            const auto removed = entries[oldest];
            entries[oldest] = power;
            oldest = oldest + 1 == entries.size() ? 0 : oldest + 1;
            return removed;
        }
    };

    // (l^2 + r^2) / 2 in fixed point, and the RMS level of a window whose powers sum to `sum`.
    [[nodiscard]] static std::uint64_t powerOf (float l, float r) noexcept;
    [[nodiscard]] static float levelOf (std::uint64_t sum, std::size_t entries) noexcept;
    // Samples of a run before its first level update.
    [[nodiscard]] std::size_t nextUpdate() const noexcept;
    // The level updates of a run for as long as take (the window's next sum) agrees; the rest as for
    // takeLevelsAbove.
    template <typename Take>
    std::size_t takeLevels (const float* l, const float* r, std::size_t numSamples, std::size_t& firstUpdate,
                            Take&& take) noexcept;

    PowerWindow window;
    std::uint64_t updateCounter = 0;
    std::uint64_t powerSum = 0;      // of the window's entries, exactly
    std::uint64_t quietPowerSum = 0; // quietMeanPower times the window's length
    float levelDb = silenceDb;
};

template <typename Take>
std::size_t LevelDetector::takeLevels (const float* l, const float* r, std::size_t numSamples,
                                       std::size_t& firstUpdate, Take&& take) noexcept
{
    if (window.entries.empty())
    {
        firstUpdate = numSamples;
        updateCounter += numSamples;
        return numSamples;
    }
    auto next = nextUpdate();
    firstUpdate = next;
    auto end = numSamples;
    auto updated = false;
    std::size_t lastUpdate = 0;
    for (; next < numSamples; next += samplesPerLevelUpdate)
    {
        const auto power = powerOf (bounded (l[next]), bounded (r[next]));
        const auto nextSum = powerSum - window.getOldest() + power;
        if (! take (nextSum))
        {
            end = next;
            break;
        }
        window.replaceOldest (power);
        powerSum = nextSum;
        updated = true;
        lastUpdate = next;
    }
    if (updated)
        updateCounter = end - 1 - lastUpdate;
    else
        updateCounter += end;
    return end;
}

template <typename OnUpdate>
std::size_t LevelDetector::takeLevelsAbove (float thresholdDb, const float* l, const float* r,
                                            std::size_t numSamples, std::size_t& firstUpdate,
                                            OnUpdate&& onUpdate) noexcept
{
    return takeLevels (l, r, numSamples, firstUpdate,
                       [&] (std::uint64_t sum)
                       {
                           const auto db = toDecibels (levelOf (sum, window.entries.size()));
                           if (! (db > thresholdDb))
                               return false;
                           levelDb = db;
                           onUpdate (db);
                           return true;
                       });
}
} // namespace exl::dsp::limiter
