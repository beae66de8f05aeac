#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace exl::dsp::limiter
{
// The limiter's lookahead: a sample ring written backwards, so that (index + k) & mask is the sample of
// k samples ago, read between two samples. Audio thread; resize allocates.
struct LookaheadDelay
{
    std::uint32_t writeIndex = 0;
    std::uint32_t mask = 0;
    std::vector<float> samples;

    // A second of samples, rounded up to a power of two.
    void resize (double sampleRate);

    std::uint32_t push (float sample) noexcept
    {
        const auto index = writeIndex & mask;
        samples[index] = sample;
        --writeIndex;
        return index;
    }

    // Linear interpolation between the samples stored d - 1 and d samples before index w.
    [[nodiscard]] float read (std::uint32_t w, std::uint32_t d, float fraction) const noexcept
    {
        const auto a = samples[(w + d - 1) & mask];
        const auto b = samples[(w + d) & mask];
        return a + fraction * (b - a);
    }

    // A run of samples in and out at once, as push, read and a clip to +-ceiling sample by sample would
    // give: every sample the run reads is one it has written already or one it does not overwrite, for
    // a delay of at least one sample and a run of at most the ring's size less the delay.
    void pass (float* run, std::size_t numSamples, std::uint32_t delay, float fraction,
               float ceiling) noexcept;
};
} // namespace exl::dsp::limiter
