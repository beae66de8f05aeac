#include "LevelDetector.h"

#include <algorithm>
#include <numeric>

namespace exl::dsp::limiter
{
namespace
{
    constexpr int windowMs = 10;
    // A window whose mean power stays below this has a level below 1.35, 2.6 dB, so far under the
    // threshold that no rounding of the decibel conversion can bring it there: its level updates can
    // neither start the envelope nor reduce the gain, and need no decibels.
    constexpr float quietMeanPower = 1.8f;
    // Fixed point with 20 fraction bits. An entry is at most 2^30 x 2^20, so sums of windows of up to 2^14
    // entries (rates up to 1.6 MHz) fit in 64 bits.
    constexpr float powerScale = 0x1p20f;
    constexpr float powerUnit = 0x1p-20f;
    constexpr std::size_t longestWindow = std::size_t{ 1 } << 14;
} // namespace

void LevelDetector::PowerWindow::resize (std::size_t size)
{
    std::vector<std::uint64_t> ordered (size, 0);
    for (std::size_t i = 0; i < std::min (size, entries.size()); ++i)
        ordered[i] = entries[(oldest + i) % entries.size()];
    entries = std::move (ordered);
    oldest = 0;
}

std::uint64_t LevelDetector::PowerWindow::total() const noexcept
{
    return std::accumulate (entries.begin(), entries.end(), std::uint64_t{ 0 });
}

void LevelDetector::prepare (double sampleRate)
{
    const auto windowLength = static_cast<std::size_t> (static_cast<int> (sampleRate / 1000.0) * windowMs);
    jassert (windowLength <= longestWindow);
    window.resize (std::min (windowLength, longestWindow));
    // Entries removed from the back leave the sum with them.
    powerSum = window.total();
    quietPowerSum = static_cast<std::uint64_t> (quietMeanPower * powerScale) *
                    static_cast<std::uint64_t> (window.entries.size());
}

// Rounded to the nearest unit. The conversions go through signed integers, which x86 converts in one
// instruction (every value here is far below 2^63).
std::uint64_t LevelDetector::powerOf (float l, float r) noexcept
{
    const auto power = (l * l + r * r) / 2.0f;
    return static_cast<std::uint64_t> (static_cast<std::int64_t> (power * powerScale + 0.5f));
}

float LevelDetector::levelOf (std::uint64_t sum, std::size_t entries) noexcept
{
    return std::sqrt (static_cast<float> (static_cast<std::int64_t> (sum)) * powerUnit /
                      static_cast<float> (entries));
}

std::size_t LevelDetector::nextUpdate() const noexcept
{
    return updateCounter >= samplesPerLevelUpdate - 1
               ? std::size_t{ 0 }
               : static_cast<std::size_t> (samplesPerLevelUpdate - 1 - updateCounter);
}

void LevelDetector::measure (float l, float r) noexcept
{
    if (updateCounter++ < samplesPerLevelUpdate - 1 || window.entries.empty())
        return;
    const auto power = powerOf (l, r);
    const auto removed = window.replaceOldest (power);
    powerSum = powerSum - removed + power;
    updateCounter = 0;
    levelDb = toDecibels (levelOf (powerSum, window.entries.size()));
}

// The decibels only once, at the end: quiet updates need none.
std::size_t LevelDetector::takeQuietLevels (const float* l, const float* r, std::size_t numSamples) noexcept
{
    auto updated = false;
    std::size_t firstUpdate = 0;
    const auto end = takeLevels (l, r, numSamples, firstUpdate,
                                 [&] (std::uint64_t sum)
                                 {
                                     updated = updated || sum < quietPowerSum;
                                     return sum < quietPowerSum;
                                 });
    if (updated)
        levelDb = toDecibels (levelOf (powerSum, window.entries.size()));
    return end;
}
} // namespace exl::dsp::limiter
