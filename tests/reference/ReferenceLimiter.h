#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// The safety limiter's maths written plainly, for the tests that compare the limiter with it sample by
// sample. Standard C++ only, nothing taken from the production class.
namespace cvl::reference
{
// The fixed point of the window's powers: 20 fraction bits.
inline constexpr float powerScale = 1048576.0f;

// (l^2 + r^2) / 2 in units of 2^-20, rounded.
inline std::uint64_t fixedPower (float l, float r)
{
    return static_cast<std::uint64_t> ((l * l + r * r) / 2.0f * powerScale + 0.5f);
}

// The RMS level of a window of `entries` powers summing to `sum`.
inline float levelOfSum (std::uint64_t sum, std::size_t entries)
{
    return std::sqrt (static_cast<float> (sum) / powerScale / static_cast<float> (entries));
}

// A plainly written model of the limiter: a deque for the power window, summed afresh at every level
// update, the whole input history for the delay lines and the envelope written out stage by stage.
// Samples enter limited to +-32768, NaN as 0.
class ReferenceLimiter
{
public:
    explicit ReferenceLimiter (double sampleRate) { prepare (sampleRate); }

    // A new preparation keeps the history, the window's oldest entries, the level and the gains; the
    // envelope starts over from idle, its stage values kept.
    void prepare (double sampleRate);

    std::pair<float, float> process (float l, float r);

    float gain = 0.0f;
    float lastLevelDb = 0.0f; // of the last sample

private:
    enum class Stage
    {
        off,
        attack,
        decay,
        sustain,
        release
    };
    float sr = 0.0f;
    std::deque<std::uint64_t> window;
    float lookahead = 0.0f;
    std::vector<float> historyL, historyR;
    std::size_t written = 0;
    int counter = 0;
    float level = 0.0f;
    Stage stage = Stage::off;
    float attackStart = 0.0f, attackValue = 0.0f, attackPosition = 0.0f, attackProgress = 0.0f;
    float releaseStart = 0.0f, releaseValue = 0.0f, releasePosition = 0.0f, releaseProgress = 0.0f;
    float target = 0.0f, gainStep = 0.0f;
};
} // namespace cvl::reference
