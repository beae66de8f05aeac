/*
 * Mixes a channel's voice buffers into its samples in place: each sample becomes dryGain times the
 * dry sample plus mix times the voices' sum scaled by reciprocal. mixVoicesInto hands its
 * arguments to exl::dsp::runKernel with MixVoices, whose run is templated on an Isa type. run
 * works through eight floats at a time, then finishes the remainder with a scalar loop that takes
 * the same steps in the same order. That way both parts round alike, and a non-finite dry sample
 * or result comes out as 0.
 */
#include "VoiceMix.h"

#include <exl_dsp/exl_dsp.h>

#include <cmath>
#include <cstring>

namespace cvl
{
namespace
{
    // Every step rounded as in the scalar tail. Eight lanes: the AVX2 variant compares sixteen lane by
    // lane, with a branch each.
    struct MixVoices
    {
        template <typename Isa>
        [[gnu::always_inline]] static void run (float* samples, std::size_t numSamples,
                                                const VoiceBuffers& buffers, float reciprocal, float dryGain,
                                                float mix) noexcept
        {
            using Floats = exl::dsp::Lanes<8>::Floats;
            constexpr auto lanes = exl::dsp::laneCountOf<Floats>;
            const Floats zeros{};
            const auto numVoices = buffers.numVoices;
            std::size_t i = 0;
            // Written as i + lanes <= numSamples so that a count below eight skips the block loop.
            // For 20 samples, the blocks start at 0 and 8 and the tail covers 16 to 19.
            for (; i + lanes <= numSamples; i += lanes)
            {
                Floats dry;
                // Copied with memcpy rather than cast, so the sample and voice pointers need no
                // particular alignment.
                std::memcpy (&dry, samples + i, sizeof dry);
                exl::dsp::keepFinite (dry);
                auto wet = zeros;
                // With no voices, wet stays zero and the output is dryGain times the dry sample.
                if (numVoices > 0)
                {
                    Floats sum;
                    // The sum starts from voice 0 and adds the rest in voice order, as the tail
                    // does, because float addition in another order could round differently.
                    std::memcpy (&sum, buffers[0] + i, sizeof sum);
                    for (std::size_t v = 1; v < numVoices; ++v)
                    {
                        Floats voice;
                        std::memcpy (&voice, buffers[v] + i, sizeof voice);
                        sum = sum + voice;
                    }
                    wet = sum * reciprocal;
                }
                Floats out = dryGain * dry + mix * wet;
                exl::dsp::keepFinite (out);
                std::memcpy (samples + i, &out, sizeof out);
            }
            for (; i < numSamples; ++i)
            {
                // A NaN or infinite dry sample counts as 0, so it cannot reach the sum.
                const auto dry = std::isfinite (samples[i]) ? samples[i] : 0.0f;
                auto wet = 0.0f;
                if (numVoices > 0)
                {
                    auto sum = buffers[0][i];
                    for (std::size_t v = 1; v < numVoices; ++v)
                        sum = sum + buffers[v][i];
                    wet = sum * reciprocal;
                }
                const auto out = dryGain * dry + mix * wet;
                samples[i] = std::isfinite (out) ? out : 0.0f;
            }
        }
    };
} // namespace

void mixVoicesInto (float* samples, std::size_t numSamples, const VoiceBuffers& buffers, float reciprocal,
                    float dryGain, float mix) noexcept
{
    exl::dsp::runKernel<MixVoices> (samples, numSamples, buffers, reciprocal, dryGain, mix);
}
} // namespace cvl
