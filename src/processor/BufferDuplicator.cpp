/*
 * Fans one channel's samples out into the voice buffers. prepare sizes each buffer to the largest
 * block seen and setVoiceCount picks how many buffers are used. duplicate writes a finite copy of
 * the input into the first voice, then copies that voice into the rest. The returned VoiceBuffers
 * points into buffers owned here.
 */
#include "BufferDuplicator.h"

#include <exl_dsp/exl_dsp.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cvl
{
namespace
{
    // The samples into the first voice, a non-finite one as 0. Eight lanes: the AVX2 variant compares
    // sixteen lane by lane, with a branch each.
    struct CopyFinite
    {
        template <typename Isa>
        [[gnu::always_inline]] static void run (const float* samples, std::size_t numSamples,
                                                float* destination) noexcept
        {
            using Floats = exl::dsp::Lanes<8>::Floats;
            constexpr auto lanes = exl::dsp::laneCountOf<Floats>;
            std::size_t i = 0;
            // Full groups of eight take the vector path and the last 0 ... 7 samples are checked
            // one by one: 20 samples give two groups and four singles.
            for (; i + lanes <= numSamples; i += lanes)
            {
                auto x = exl::dsp::loadLanes<Floats> (samples + i);
                exl::dsp::keepFinite (x);
                exl::dsp::storeLanes (x, destination + i);
            }
            for (; i < numSamples; ++i)
                destination[i] = std::isfinite (samples[i]) ? samples[i] : 0.0f;
        }
    };
} // namespace

void BufferDuplicator::prepare (int blockSize)
{
    // Capacity only grows, so a smaller block size after a larger one keeps the larger buffers. A
    // negative size counts as 0.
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
    // Samples beyond the capacity are dropped, so callers must split longer blocks, as
    // CorvaneProcessor does.
    voices.numSamples = std::min (numSamples, capacity);
    if (voiceCount == 0)
        return voices;

    for (std::size_t v = 0; v < voiceCount; ++v)
        voices.voices[v] = buffers[v].data();
    exl::dsp::runKernel<CopyFinite> (samples, voices.numSamples, voices[0]);
    for (std::size_t v = 1; v < voiceCount; ++v)
        std::memcpy (voices[v], voices[0], voices.numSamples * sizeof (float));
    return voices;
}
} // namespace cvl
