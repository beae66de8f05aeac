#pragma once

#include "Adsr.h"

#include <cstddef>
#include <limits>

namespace exl::dsp::limiter
{
// From level to gain: while the level is above +3 dBFS an envelope (1 µs attack, 100 ms release) scales
// the reduction that brings it to the threshold, and the gain ramps to the reduction's gain over 1 ms;
// below, it ramps back to unity. Also applies gains with the final clip. Audio thread; nothing allocates.
class GainComputer
{
public:
    static constexpr float thresholdDb = 3.0f;

    GainComputer() noexcept;

    void prepare (double sampleRate) noexcept;

    // Starts the attack or the release for a level (and the peak of the delayed samples), and steps the
    // envelope one sample or many.
    void trigger (float levelDb, float peak) noexcept;
    void stepEnvelope() noexcept { envelopeValue = envelope.step(); }
    void stepEnvelope (std::size_t numSamples) noexcept { envelopeValue = envelope.step (numSamples); }

    // Quiet: the attack is idle, so no release can start, and the level is below the threshold (or not a
    // number), so no attack can start and the gain is not applied.
    [[nodiscard]] bool isQuiet (float levelDb) const noexcept;
    // Limiting: the attack has run and the sustain holds the envelope, and the level is above the
    // threshold. No release or attack can start, the envelope keeps its value, and the gain heads for
    // the one the last level update's reduction gives.
    [[nodiscard]] bool isLimiting (float levelDb) const noexcept;

    // The reduction in dB a level above the threshold asks for (negative below it).
    [[nodiscard]] static float reductionOf (float levelDb) noexcept;

    // One sample's gain ramp: towards the gain of the envelope times `reduction` while it is positive,
    // else towards unity. Returns whether the gain applies to this sample.
    bool step (float reduction) noexcept;
    // numSamples samples heading back to unity, the gain not applied.
    void release (std::size_t numSamples) noexcept;
    // gains[i] for a run whose reductions change at the level updates: reductions[k] from firstUpdate +
    // (k - 1) samplesPerUpdate on (reductions[0] from the run's start).
    void rampOver (const float* reductions, std::size_t numReductions, std::size_t firstUpdate,
                   std::size_t samplesPerUpdate, float* gains, std::size_t numSamples) noexcept;

    [[nodiscard]] float getCurrentGain() const noexcept { return currentGain; }

    // samples[i] times gains[i], clipped to +-ceiling.
    static void applyGains (float* samples, const float* gains, std::size_t numSamples,
                            float ceiling) noexcept;

private:
    void setTarget (float gain) noexcept;
    void moveTowardTarget() noexcept;
    // The gain of a reduction of `exponent` dB; while limiting it stays the same between level updates,
    // and the power is the dearest part of a sample, so the last one is kept.
    [[nodiscard]] float gainFor (float exponent) noexcept;

    Adsr envelope;
    float envelopeValue = 0.0f;
    float sampleRate = 0.0f;
    float currentGain = 0.0f;
    float targetGain = 0.0f;
    float gainStep = 0.0f;
    float rampTime = 0.0f;
    float cachedExponent = std::numeric_limits<float>::quiet_NaN();
    float cachedGain = 0.0f;
};
} // namespace exl::dsp::limiter
