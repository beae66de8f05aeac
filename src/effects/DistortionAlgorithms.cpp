/*
 * Carries out the waveshapers' process methods. The stateless shapes each work out their
 * per-buffer numbers once (drive, level, step) and pass them with a kernel tag to `shape`, which
 * runs the whole buffer. The sample-and-hold works here, sample by sample. Its held value and
 * counter live in the instance, so a hold started in one buffer runs on into the next.
 */
#include "DistortionAlgorithms.h"

#include "effects/DistortionShapes.h"
#include "effects/DistortionTypeLuts.h"

#include <exl_dsp/exl_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace cvl
{
namespace
{
    constexpr float crushLevelRange = 60.0f;
    constexpr float crushMinimumLevels = 4.0f;
    constexpr float softClipMakeUp = 3.0f;

    float drive (float amount) noexcept { return 1.0f + maxExtraDrive * amount; }

    float unitBound (float x) noexcept { return x < -1.0f ? -1.0f : (1.0f < x ? 1.0f : x); }
} // namespace

void BitCrush::process (float* samples, std::size_t numSamples, float amount, float mix) noexcept
{
    // The step and its reciprocal once per buffer, in single precision.
    const auto step = 1.0f / ((1.0f - std::pow (amount, 0.5f)) * crushLevelRange + crushMinimumLevels);
    // Worked numbers: amount 0 gives 64 levels (step 1/64); amount 0.25 gives sqrt 0.5 = 0.5, so
    // 0.5 * 60 + 4 = 34 levels; amount 1 gives 4 levels.
    shape (samples, numSamples, { ShapeKernel::crush, mix, 1.0f / step, step });
}

// Run by run: the held value for as long as the hold lasts, then a new sample taken. Only the counter
// decides, never the signal, and within a run the mix is one multiply-add per sample.
void SampleAndHold::process (float* samples, std::size_t numSamples, float amount, float mix) noexcept
{
    // Amount 0.5 gives int (15.95 + 0.1) = 16. Amount 0 gives 0, and then every sample is taken
    // anew.
    const auto holdLength = static_cast<int> (holdScale * amount + holdOffset);
    const auto dry = 1.0f - mix;
    std::size_t i = 0;
    while (i < numSamples)
    {
        // How many more samples keep the held value. With holdLength 16 and counter 3, that is 12;
        // zero once the hold is used up.
        const auto stillHeld =
            counter + 1 < holdLength ? static_cast<std::size_t> (holdLength - 1 - counter) : 0;
        const auto run = std::min (stillHeld, numSamples - i);
        const auto heldPart = mix * held;
        for (std::size_t j = i; j < i + run; ++j)
            samples[j] = samples[j] * dry + heldPart;
        // The counter moves on even when the buffer ends mid-hold, so the next call finishes the
        // same hold.
        counter += static_cast<int> (run);
        i += run;
        if (i == numSamples)
            break;
        // A new sample is taken and limited to +-1, and this sample already outputs the new held
        // value.
        const auto x = samples[i];
        held = unitBound (x);
        counter = 0;
        samples[i] = x * dry + mix * held;
        ++i;
    }
}

void SoftClip::process (float* samples, std::size_t numSamples, float amount, float mix) noexcept
{
    // At amount 0 the drive and the make-up are both 1.
    shape (samples, numSamples,
           { ShapeKernel::softClip, mix, drive (amount), 1.0f + softClipMakeUp * amount });
}

void HardClip::process (float* samples, std::size_t numSamples, float amount, float mix) noexcept
{
    shape (samples, numSamples, { ShapeKernel::hardClip, mix, drive (amount) });
}

void Sine::process (float* samples, std::size_t numSamples, float amount, float mix) noexcept
{
    // The level comes from a table indexed by amount, so that a stronger fold does not also change
    // the loudness.
    const auto level = DistortionTypeLuts::lookUp (DistortionTypeLuts::Sine, amount);
    shape (samples, numSamples, { ShapeKernel::fold, mix, drive (amount), level });
}

void Rectify::process (float* samples, std::size_t numSamples, float amount, float mix) noexcept
{
    const auto level = DistortionTypeLuts::lookUp (DistortionTypeLuts::Rectify, amount);
    shape (samples, numSamples, { ShapeKernel::rectify, mix, drive (amount), level });
}
} // namespace cvl
