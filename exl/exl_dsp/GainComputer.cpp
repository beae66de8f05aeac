/*
 * Turns the limiter's level updates into a per-sample gain. trigger starts the attack or release
 * of an Adsr envelope from the level against +3 dB, and stepEnvelope stores the envelope's value.
 * step and rampOver scale each update's dB reduction by that value, convert it to a gain, and move
 * currentGain towards it by a fixed step. release heads back to unity, and applyGains multiplies
 * the samples by the gains and clips them through a SIMD kernel. prepare must run before any ramp,
 * because sampleRate starts at 0 and the step is divided by it.
 */
#include "GainComputer.h"

#include "InstructionSet.h"
#include "Lanes.h"
#include "LimiterSignal.h"

#include <algorithm>
#include <cmath>

namespace exl::dsp::limiter
{
namespace
{
    // reductionOf keeps 1/1000 of the overshoot, so the level ends up almost exactly at the
    // threshold.
    constexpr float ratio = 1000.0f;
    constexpr float attackMs = 0.001f;
    constexpr float decayMs = 0.0f;
    constexpr float sustainLevel = 1.0f;
    constexpr float releaseMs = 100.0f;
    // The time a full ramp takes, however far the gain moves.
    constexpr float rampMs = 1.0f;
    // An attack also starts at the threshold itself when a delayed peak is this far above it.
    constexpr float peakOffsetDb = 12.0f;

    struct ApplyGains
    {
        // Eight lanes, as the lookahead's.
        using Floats = Lanes<8>::Floats;

        // The clip as juce::jlimit makes it.
        template <typename Isa>
        [[gnu::always_inline]] static void run (float* samples, const float* gains, std::size_t numSamples,
                                                float ceiling) noexcept
        {
            // Blocks of 8 are done as vectors and the remainder as scalars. Both compare in the
            // same order, so every sample gets the same result either way.
            constexpr auto width = laneCountOf<Floats>;
            Floats lower, upper;
            broadcast (-ceiling, lower);
            broadcast (ceiling, upper);
            std::size_t i = 0;
            for (; i + width <= numSamples; i += width)
            {
                auto x = loadLanes<Floats> (samples + i);
                const auto g = loadLanes<Floats> (gains + i);
                x = x * g;
                applyLimits (x, lower, upper);
                storeLanes (x, samples + i);
            }
            for (; i < numSamples; ++i)
                samples[i] = juce::jlimit (-ceiling, ceiling, samples[i] * gains[i]);
        }
    };
} // namespace

// A sustain level of 1 holds the envelope at full value for as long as the attack's stage is
// active.
GainComputer::GainComputer() noexcept : envelope (attackMs, decayMs, sustainLevel, releaseMs) {}

void GainComputer::prepare (double rate) noexcept
{
    envelope.setSampleRate (rate);
    sampleRate = static_cast<float> (rate);
    rampTime = rampMs;
    // Recomputes gainStep for the new rate.
    setTarget (targetGain);
}

void GainComputer::setTarget (float gain) noexcept
{
    targetGain = gain;
    // Splits the whole distance over the samples in rampTime. For example, at 48 kHz with 1 ms
    // that is 48 samples, so going from 1.0 to 0.52 takes a step of 0.01.
    gainStep = std::abs (targetGain - currentGain) / (sampleRate * 0.001f * rampTime);
}

void GainComputer::moveTowardTarget() noexcept
{
    // Clamps at the target so a step never passes it; an equal gain stays where it is.
    if (currentGain < targetGain)
        currentGain = std::min (currentGain + gainStep, targetGain);
    else if (currentGain > targetGain)
        currentGain = std::max (currentGain - gainStep, targetGain);
}

float GainComputer::gainFor (float exponent) noexcept
{
    // cachedExponent starts as NaN, which compares unequal to everything, so the first call always
    // computes the gain.
    if (exponent != cachedExponent)
    {
        cachedExponent = exponent;
        // A reduction of 6 dB gives about 0.501. A negative exponent would exceed 1, so the gain
        // is clamped to unity.
        cachedGain = static_cast<float> (
            juce::jlimit (0.0, 1.0, std::pow (10.0, -static_cast<double> (exponent) / 20.0)));
    }
    return cachedGain;
}

float GainComputer::reductionOf (float levelDb) noexcept
{
    // For a level of 9 dB, over is 6 and the reduction is 5.994 dB.
    const auto over = levelDb - thresholdDb;
    return over - over / ratio;
}

// The peak's level in dB is only needed at the threshold itself, so it is computed only there.
void GainComputer::trigger (float levelDb, float peak) noexcept
{
    const auto attackIdle = envelope.getState (Adsr::attack) == Adsr::State::idle;
    // A NaN level fails both comparisons, so neither a release nor an attack starts.
    if (levelDb < thresholdDb && ! attackIdle)
        envelope.startRelease();
    else if (levelDb >= thresholdDb && attackIdle &&
             (levelDb > thresholdDb || toDecibels (peak) > thresholdDb + peakOffsetDb))
        envelope.startAttack();
}

bool GainComputer::isQuiet (float levelDb) const noexcept
{
    // Written as a negation so that a NaN level counts as below the threshold.
    return envelope.getState (Adsr::attack) == Adsr::State::idle && ! (levelDb >= thresholdDb);
}

bool GainComputer::isLimiting (float levelDb) const noexcept
{
    return envelope.getState (Adsr::attack) != Adsr::State::idle && envelope.isSustaining() &&
           levelDb > thresholdDb;
}

bool GainComputer::step (float reduction) noexcept
{
    const auto applies = reduction > 0.0f;
    const auto gain = applies ? gainFor (envelopeValue * reduction) : 1.0f;
    // The target is set only when it changes, because setTarget divides the remaining distance
    // again. Calling it on every sample would shrink the step as the gain nears its target.
    if (applies ? gain != targetGain : targetGain != 1.0f)
        setTarget (gain);
    moveTowardTarget();
    return applies;
}

void GainComputer::release (std::size_t numSamples) noexcept
{
    if (targetGain != 1.0f)
        setTarget (1.0f);
    // Stops early once the gain reaches unity.
    for (std::size_t i = 0; i < numSamples && currentGain != targetGain; ++i)
        moveTowardTarget();
}

// Segment k runs on reductions[k] up to the next update taken; its gain is one value, so only its first
// sample can set a new target. The ramp goes in locals, and apart from the samples.
void GainComputer::rampOver (const float* reductions, std::size_t numReductions, std::size_t firstUpdate,
                             std::size_t samplesPerUpdate, float* gains, std::size_t numSamples) noexcept
{
    std::size_t i = 0;
    for (std::size_t k = 0; k < numReductions; ++k)
    {
        // With firstUpdate 2, samplesPerUpdate 6, three reductions and 16 samples, the segments
        // cover 0–1, 2–7 and 8–15.
        const auto end = k + 1 < numReductions ? firstUpdate + k * samplesPerUpdate : numSamples;
        // When firstUpdate is 0, segment 0 is empty and is skipped, so its reduction sets no
        // target.
        if (i == end)
            continue;
        const auto g = gainFor (envelopeValue * reductions[k]);
        if (g != targetGain)
            setTarget (g);
        const auto target = targetGain;
        const auto step = gainStep;
        auto current = currentGain;
        for (; i < end; ++i)
        {
            if (current < target)
                current = std::min (current + step, target);
            else if (current > target)
                current = std::max (current - step, target);
            gains[i] = current;
        }
        // The local ramp is written back so the next segment and step continue from it.
        currentGain = current;
    }
}

void GainComputer::applyGains (float* samples, const float* gains, std::size_t numSamples,
                               float ceiling) noexcept
{
    runKernel<ApplyGains> (samples, gains, numSamples, ceiling);
}
} // namespace exl::dsp::limiter
