/*
 * Converts between per-voice sample buffers and frames, in both directions, for up to 64 samples
 * at a time. Element i * Width + lane holds sample i of that lane. Lanes are handled in groups of
 * four. Each group loads four samples from each of four voices and transposes the 4x4 block, so
 * that each vector then holds one sample of four lanes, and stores that vector into its frame.
 * deinterleave uses the same layout and undoes interleave for every lane that holds a voice.
 */
#pragma once

#include "effects/VoiceBuffers.h"

#include <exl_dsp/exl_dsp.h>

#include <array>

namespace cvl
{
// The samples of a chunk of a sub-block turned side by side: frame i holds sample i of every lane,
// `Width` lanes apart, for the kernels that run the voices as vector lanes. Lanes without a voice
// read silence and write nowhere. Four samples of four voices move at a time, by shuffles.
namespace frames
{
    constexpr std::size_t chunkLength = 64;
    using Quad = exl::dsp::Lanes<4>::Floats;

    // Width must be a multiple of four. Length may not exceed chunkLength, and start + length must
    // lie within each voice's buffer.
    template <std::size_t Width>
    using Chunk = std::array<float, chunkLength * Width>;

    template <std::size_t Width>
    [[gnu::always_inline]] inline void interleave (const VoiceBuffers& voices, std::size_t start,
                                                   std::size_t length, Chunk<Width>& chunk) noexcept
    {
        // Lanes past numVoices read this zero array, which has enough entries for any length up to
        // chunkLength.
        static constexpr std::array<float, chunkLength> silence{};
        for (std::size_t group = 0; group < Width; group += 4)
        {
            std::array<const float*, 4> in;
            for (std::size_t l = 0; l < 4; ++l)
                in[l] = group + l < voices.numVoices ? voices[group + l] + start : silence.data();
            std::size_t i = 0;
            for (; i + 4 <= length; i += 4)
            {
                auto r0 = exl::dsp::loadLanes<Quad> (in[0] + i), r1 = exl::dsp::loadLanes<Quad> (in[1] + i),
                     r2 = exl::dsp::loadLanes<Quad> (in[2] + i), r3 = exl::dsp::loadLanes<Quad> (in[3] + i);
                exl::dsp::transposeQuads (r0, r1, r2, r3);
                // With Width 8, group 4 and i 0, r0 holds sample 0 of lanes 4 to 7 and goes to
                // chunk[4..7], while r1 holds sample 1 and goes to chunk[12..15].
                exl::dsp::storeLanes (r0, &chunk[i * Width + group]);
                exl::dsp::storeLanes (r1, &chunk[(i + 1) * Width + group]);
                exl::dsp::storeLanes (r2, &chunk[(i + 2) * Width + group]);
                exl::dsp::storeLanes (r3, &chunk[(i + 3) * Width + group]);
            }
            // The leftover samples, at most three (for example 60 to 62 when length is 63), go one
            // float per lane.
            for (; i < length; ++i)
                for (std::size_t l = 0; l < 4; ++l)
                    chunk[i * Width + group + l] = in[l][i];
        }
    }

    template <std::size_t Width>
    [[gnu::always_inline]] inline void deinterleave (const Chunk<Width>& chunk, std::size_t start,
                                                     std::size_t length, VoiceBuffers& voices) noexcept
    {
        // Lanes past numVoices write into this scratch array, which is never read, so their
        // results are dropped.
        std::array<float, chunkLength> discard;
        for (std::size_t group = 0; group < Width; group += 4)
        {
            std::array<float*, 4> out;
            for (std::size_t l = 0; l < 4; ++l)
                out[l] = group + l < voices.numVoices ? voices[group + l] + start : discard.data();
            std::size_t i = 0;
            for (; i + 4 <= length; i += 4)
            {
                auto c0 = exl::dsp::loadLanes<Quad> (&chunk[i * Width + group]),
                     c1 = exl::dsp::loadLanes<Quad> (&chunk[(i + 1) * Width + group]),
                     c2 = exl::dsp::loadLanes<Quad> (&chunk[(i + 2) * Width + group]),
                     c3 = exl::dsp::loadLanes<Quad> (&chunk[(i + 3) * Width + group]);
                exl::dsp::transposeQuads (c0, c1, c2, c3);
                exl::dsp::storeLanes (c0, out[0] + i);
                exl::dsp::storeLanes (c1, out[1] + i);
                exl::dsp::storeLanes (c2, out[2] + i);
                exl::dsp::storeLanes (c3, out[3] + i);
            }
            for (; i < length; ++i)
                for (std::size_t l = 0; l < 4; ++l)
                    out[l][i] = chunk[i * Width + group + l];
        }
    }
} // namespace frames
} // namespace cvl
