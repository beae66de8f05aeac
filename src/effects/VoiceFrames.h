#pragma once

#include "effects/VoiceBuffers.h"
#include "effects/VoiceLanes.h"

#include <array>

namespace cvl
{
// The samples of a chunk of a sub-block turned side by side: frame i holds sample i of every lane,
// `Width` lanes apart, for the kernels that run the voices as vector lanes. Lanes without a voice
// read silence and write nowhere. Four samples of four voices move at a time, by shuffles.
namespace frames
{
    constexpr std::size_t chunkLength = 64;
    using Quad = Lanes<4>::Floats;

    template <std::size_t Width>
    using Chunk = std::array<float, chunkLength * Width>;

    template <std::size_t Width>
    [[gnu::always_inline]] inline void interleave (const VoiceBuffers& voices, std::size_t start,
                                                   std::size_t length, Chunk<Width>& chunk) noexcept
    {
        static constexpr std::array<float, chunkLength> silence{};
        for (std::size_t group = 0; group < Width; group += 4)
        {
            std::array<const float*, 4> in;
            for (std::size_t l = 0; l < 4; ++l)
                in[l] = group + l < voices.numVoices ? voices[group + l] + start : silence.data();
            std::size_t i = 0;
            for (; i + 4 <= length; i += 4)
            {
                const auto r0 = loadLanes<Quad> (in[0] + i), r1 = loadLanes<Quad> (in[1] + i),
                           r2 = loadLanes<Quad> (in[2] + i), r3 = loadLanes<Quad> (in[3] + i);
                const Quad t0 = __builtin_shufflevector (r0, r1, 0, 4, 1, 5);
                const Quad t1 = __builtin_shufflevector (r2, r3, 0, 4, 1, 5);
                const Quad t2 = __builtin_shufflevector (r0, r1, 2, 6, 3, 7);
                const Quad t3 = __builtin_shufflevector (r2, r3, 2, 6, 3, 7);
                storeLanes (Quad (__builtin_shufflevector (t0, t1, 0, 1, 4, 5)), &chunk[i * Width + group]);
                storeLanes (Quad (__builtin_shufflevector (t0, t1, 2, 3, 6, 7)),
                            &chunk[(i + 1) * Width + group]);
                storeLanes (Quad (__builtin_shufflevector (t2, t3, 0, 1, 4, 5)),
                            &chunk[(i + 2) * Width + group]);
                storeLanes (Quad (__builtin_shufflevector (t2, t3, 2, 3, 6, 7)),
                            &chunk[(i + 3) * Width + group]);
            }
            for (; i < length; ++i)
                for (std::size_t l = 0; l < 4; ++l)
                    chunk[i * Width + group + l] = in[l][i];
        }
    }

    template <std::size_t Width>
    [[gnu::always_inline]] inline void deinterleave (const Chunk<Width>& chunk, std::size_t start,
                                                     std::size_t length, VoiceBuffers& voices) noexcept
    {
        std::array<float, chunkLength> discard;
        for (std::size_t group = 0; group < Width; group += 4)
        {
            std::array<float*, 4> out;
            for (std::size_t l = 0; l < 4; ++l)
                out[l] = group + l < voices.numVoices ? voices[group + l] + start : discard.data();
            std::size_t i = 0;
            for (; i + 4 <= length; i += 4)
            {
                const auto c0 = loadLanes<Quad> (&chunk[i * Width + group]),
                           c1 = loadLanes<Quad> (&chunk[(i + 1) * Width + group]),
                           c2 = loadLanes<Quad> (&chunk[(i + 2) * Width + group]),
                           c3 = loadLanes<Quad> (&chunk[(i + 3) * Width + group]);
                const Quad t0 = __builtin_shufflevector (c0, c1, 0, 4, 1, 5);
                const Quad t1 = __builtin_shufflevector (c2, c3, 0, 4, 1, 5);
                const Quad t2 = __builtin_shufflevector (c0, c1, 2, 6, 3, 7);
                const Quad t3 = __builtin_shufflevector (c2, c3, 2, 6, 3, 7);
                storeLanes (Quad (__builtin_shufflevector (t0, t1, 0, 1, 4, 5)), out[0] + i);
                storeLanes (Quad (__builtin_shufflevector (t0, t1, 2, 3, 6, 7)), out[1] + i);
                storeLanes (Quad (__builtin_shufflevector (t2, t3, 0, 1, 4, 5)), out[2] + i);
                storeLanes (Quad (__builtin_shufflevector (t2, t3, 2, 3, 6, 7)), out[3] + i);
            }
            for (; i < length; ++i)
                for (std::size_t l = 0; l < 4; ++l)
                    out[l][i] = chunk[i * Width + group + l];
        }
    }
} // namespace frames
} // namespace cvl
