#include "BufferDuplicator.h"

#include <exl_dsp/exl_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cvl
{
namespace
{
    // Eight lanes: the AVX2 clone compares sixteen lane by lane, with a branch each.
    using Floats = float __attribute__ ((vector_size (8 * sizeof (float))));
    using Ints = std::int32_t __attribute__ ((vector_size (8 * sizeof (std::int32_t))));
    constexpr std::size_t lanes = 8;

    // x where it is finite, else 0: x - x is 0 exactly when x is finite.
    [[gnu::always_inline]] inline void keepFinite (Floats& x) noexcept
    {
        const Ints finite = x - x == Floats{};
        x = (Floats)((Ints)x & finite); // vector casts keep the bits
    }

    // The samples into the first voice, a non-finite one as 0.
    [[EXL_VECTOR_CLONES]] void copyFinite (const float* samples, std::size_t numSamples,
                                           float* destination) noexcept
    {
        std::size_t i = 0;
        for (; i + lanes <= numSamples; i += lanes)
        {
            Floats x;
            std::memcpy (&x, samples + i, sizeof x);
            keepFinite (x);
            std::memcpy (destination + i, &x, sizeof x);
        }
        for (; i < numSamples; ++i)
            destination[i] = std::isfinite (samples[i]) ? samples[i] : 0.0f;
    }
} // namespace

void BufferDuplicator::prepare (int blockSize)
{
    capacity = std::max (capacity, static_cast<std::size_t> (std::max (blockSize, 0)));
    for (auto& buffer : buffers)
        buffer.resize (capacity, 0.0f);
}

void BufferDuplicator::setVoiceCount (int count) noexcept
{
    voiceCount = static_cast<std::size_t> (std::clamp (count, 0, static_cast<int> (maxVoices)));
}

VoiceBuffers BufferDuplicator::duplicate (const float* samples, std::size_t numSamples) noexcept
{
    VoiceBuffers voices;
    voices.numVoices = voiceCount;
    voices.numSamples = std::min (numSamples, capacity);
    if (voiceCount == 0)
        return voices;

    for (std::size_t v = 0; v < voiceCount; ++v)
        voices.voices[v] = buffers[v].data();
    copyFinite (samples, voices.numSamples, voices[0]);
    for (std::size_t v = 1; v < voiceCount; ++v)
        std::memcpy (voices[v], voices[0], voices.numSamples * sizeof (float));
    return voices;
}
} // namespace cvl
