#include "SafetyLimiter.h"

#include "GainComputer.h"
#include "LevelDetector.h"
#include "LimiterSignal.h"
#include "LookaheadDelay.h"

#include <array>
#include <cstdint>
#include <limits>

namespace exl::dsp
{
namespace
{
    // The float nearest to 10^(9/20).
    constexpr float ceilingGain = 2.8183830f;
    constexpr float lookaheadMs = 10.0f;
    // The most samples one run takes at once.
    constexpr std::size_t longestQuietRun = 4096;
} // namespace

// The three parts in the order a sample meets them: the lookahead delays it, the detector measures the
// level of what enters, and the gain computer turns the level into the gain of what leaves. Quiet and
// limiting stretches go through in runs, everything else sample by sample; all do the same arithmetic.
struct SafetyLimiter::Impl
{
    float ceiling = 0.0f;
    float lookahead = 0.0f;
    limiter::LookaheadDelay left, right;
    limiter::LevelDetector detector;
    limiter::GainComputer gain;
    // A limiting run's reductions: the one it starts with, then the one of each level update it takes.
    std::array<float, longestQuietRun / limiter::LevelDetector::samplesPerLevelUpdate + 2> reductions{};
    std::array<float, longestQuietRun> gains{}; // a limiting run's gain, sample by sample

    // One sample through every step: the delay line, the level, the envelope, the gain and the clip.
    void processSample (float& leftSample, float& rightSample, std::uint32_t delay, float fraction) noexcept
    {
        const auto l = limiter::bounded (leftSample);
        const auto r = limiter::bounded (rightSample);

        const auto w = left.push (l);
        right.push (r);
        auto outL = left.read (w, delay, fraction);
        auto outR = right.read (w, delay, fraction);

        detector.measure (l, r);
        const auto levelDb = detector.getLevelDb();
        gain.trigger (levelDb, std::max (std::abs (outL), std::abs (outR)));
        gain.stepEnvelope();
        if (gain.step (limiter::GainComputer::reductionOf (levelDb)))
        {
            outL *= gain.getCurrentGain();
            outR *= gain.getCurrentGain();
        }

        leftSample = juce::jlimit (-ceiling, ceiling, outL);
        rightSample = juce::jlimit (-ceiling, ceiling, outR);
    }

    // The output of a quiet run is only the delayed input, clipped, while the envelope and the gain go
    // their own way.
    void passQuietly (float* l, float* r, std::size_t numSamples, std::uint32_t delay,
                      float fraction) noexcept
    {
        left.pass (l, numSamples, delay, fraction, ceiling);
        right.pass (r, numSamples, delay, fraction, ceiling);
        gain.stepEnvelope (numSamples);
        gain.release (numSamples);
    }

    // A limiting run whose levels are taken: the delayed samples come out of the rings unclipped (an
    // infinite ceiling changes no value), then take their gains and the clip.
    void passLimiting (float* l, float* r, std::size_t numSamples, std::size_t numReductions,
                       std::size_t firstUpdate, std::uint32_t delay, float fraction) noexcept
    {
        constexpr auto noCeiling = std::numeric_limits<float>::infinity();
        left.pass (l, numSamples, delay, fraction, noCeiling);
        right.pass (r, numSamples, delay, fraction, noCeiling);
        gain.stepEnvelope();
        gain.rampOver (reductions.data(), numReductions, firstUpdate,
                       limiter::LevelDetector::samplesPerLevelUpdate, gains.data(), numSamples);
        limiter::GainComputer::applyGains (l, gains.data(), numSamples, ceiling);
        limiter::GainComputer::applyGains (r, gains.data(), numSamples, ceiling);
    }

    // Returns the samples taken, which may be 0 when the first level update ends the run.
    std::size_t runQuietly (float* l, float* r, std::size_t numSamples, std::uint32_t delay,
                            float fraction) noexcept
    {
        const auto run = detector.takeQuietLevels (l, r, numSamples);
        if (run > 0)
            passQuietly (l, r, run, delay, fraction);
        return run;
    }

    std::size_t runLimiting (float* l, float* r, std::size_t numSamples, std::uint32_t delay,
                             float fraction) noexcept
    {
        reductions[0] = limiter::GainComputer::reductionOf (detector.getLevelDb());
        std::size_t numReductions = 1;
        std::size_t firstUpdate = 0;
        const auto run = detector.takeLevelsAbove (
            limiter::GainComputer::thresholdDb, l, r, numSamples, firstUpdate,
            [&] (float levelDb) noexcept
            { reductions[numReductions++] = limiter::GainComputer::reductionOf (levelDb); });
        if (run > 0)
            passLimiting (l, r, run, numReductions, firstUpdate, delay, fraction);
        return run;
    }
};

SafetyLimiter::SafetyLimiter() : impl (std::make_unique<Impl>()) {}
SafetyLimiter::~SafetyLimiter() = default;

void SafetyLimiter::prepare (double sampleRate)
{
    auto& s = *impl;
    s.detector.prepare (sampleRate);
    s.lookahead = static_cast<float> (sampleRate / 1000.0 * lookaheadMs);
    s.left.resize (sampleRate);
    s.right.resize (sampleRate);
    s.gain.prepare (sampleRate);
    s.ceiling = ceilingGain;
}

void SafetyLimiter::process (float* leftSamples, float* rightSamples, int numSamples) noexcept
{
    auto& s = *impl;
    const auto delay = static_cast<std::uint32_t> (s.lookahead);
    const auto fraction = s.lookahead - static_cast<float> (delay);
    const auto ringSize = s.left.samples.size();
    const auto longestRun = delay >= 1 && delay < ringSize ? std::min (ringSize - delay, longestQuietRun) : 0;
    const auto total = static_cast<std::size_t> (std::max (numSamples, 0));

    for (std::size_t i = 0; i < total;)
    {
        auto* l = leftSamples + i;
        auto* r = rightSamples + i;
        const auto rest = std::min (total - i, longestRun);
        const auto levelDb = s.detector.getLevelDb();
        std::size_t run = 0;
        if (longestRun > 0 && s.gain.isQuiet (levelDb))
            run = s.runQuietly (l, r, rest, delay, fraction);
        else if (longestRun > 0 && s.gain.isLimiting (levelDb))
            run = s.runLimiting (l, r, rest, delay, fraction);
        if (run > 0)
        {
            i += run;
            continue;
        }
        s.processSample (leftSamples[i], rightSamples[i], delay, fraction);
        ++i;
    }
}

int SafetyLimiter::getLatencyInSamples() const noexcept { return juce::roundToInt (impl->lookahead - 1.0f); }
float SafetyLimiter::getCeiling() const noexcept { return impl->ceiling; }
float SafetyLimiter::getCurrentGain() const noexcept { return impl->gain.getCurrentGain(); }
} // namespace exl::dsp
