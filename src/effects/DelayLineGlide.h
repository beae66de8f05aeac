#pragma once

#include <exl_dsp/exl_dsp.h>

#include <cstdint>
#include <type_traits>

namespace cvl
{
// The glide of a delay line: the delay moves one step towards its target per sample, never past it, and
// the line (written backwards, so that position w + n holds the sample written n samples before w) is
// read at the delay, interpolated between the samples written n and n + 1 samples ago. Written once for
// plain floats and for vectors, whether the lanes are voices (each at its own position) or a batch of
// one voice's samples (at consecutive positions), so that every kernel rounds alike.
namespace glide
{
    // A delay's whole samples and the fraction between them. Delays are at least one sample and far
    // below 2^31, so a signed conversion truncates alike.
    template <typename Delays>
    struct Split
    {
        using Positions = exl::dsp::IndicesFor<Delays>;
        Positions whole;
        Delays fraction;
    };

    template <typename Delays>
    [[gnu::always_inline]] inline Split<Delays> split (const Delays& delay) noexcept
    {
        using Positions = typename Split<Delays>::Positions;
        Split<Delays> parts;
        if constexpr (std::is_same_v<Delays, float>)
        {
            parts.whole = static_cast<std::uint32_t> (delay);
            parts.fraction = delay - static_cast<float> (parts.whole);
        }
        else
        {
            using Ints = exl::dsp::LaneBits<Delays>;
            parts.whole = __builtin_convertvector(__builtin_convertvector(delay, Ints), Positions);
            parts.fraction = delay - __builtin_convertvector(parts.whole, Delays);
        }
        return parts;
    }

    // The delayed sample from fetch (0), the newer neighbour, and fetch (1), the older one.
    template <typename Samples, typename Fetch>
    [[gnu::always_inline]] inline Samples read (const Samples& fraction, const Fetch& fetch) noexcept
    {
        return exl::dsp::interpolate (fetch (0u), fetch (1u), fraction);
    }

    // One voice's samples at line positions newer, newer - 1, ... (a batch runs towards the newer end)
    // and their older neighbours: a plain float, or a vector of them straight from the line, reversed,
    // unless the batch would wrap around the line's end.
    template <typename Samples>
    [[gnu::always_inline]] inline Samples readBatch (const float* line, std::uint32_t newer,
                                                     std::uint32_t mask, const Samples& fraction) noexcept
    {
        if constexpr (std::is_same_v<Samples, float>)
        {
            return read (fraction, [&] (std::uint32_t older) { return line[(newer + older) & mask]; });
        }
        else
        {
            using Indices = exl::dsp::IndicesFor<Samples>;
            constexpr auto span = static_cast<std::uint32_t> (exl::dsp::laneCountOf<Samples> - 1);
            const auto descending = exl::dsp::laneNumbersOf<Indices>();
            const auto contiguous = newer >= span && newer < mask;
            return read (
                fraction, [&](std::uint32_t older) __attribute__ ((always_inline)) {
                    return contiguous ? exl::dsp::reversedLanes (
                                            exl::dsp::loadLanes<Samples> (line + newer + older - span))
                                      : exl::dsp::gatherLanes<Samples> (
                                            line, Indices ((newer + older - descending) & mask));
                });
        }
    }

    // The way in: a batch written at positions write, write - 1, ...
    template <typename Samples>
    [[gnu::always_inline]] inline void writeBatch (float* line, std::uint32_t write, std::uint32_t mask,
                                                   const Samples& written) noexcept
    {
        if constexpr (std::is_same_v<Samples, float>)
        {
            line[write] = written;
        }
        else
        {
            using Indices = exl::dsp::IndicesFor<Samples>;
            constexpr auto span = static_cast<std::uint32_t> (exl::dsp::laneCountOf<Samples> - 1);
            if (write >= span)
                exl::dsp::storeLanes (exl::dsp::reversedLanes (written), line + write - span);
            else
                exl::dsp::scatterLanes (line, Indices ((write - exl::dsp::laneNumbersOf<Indices>()) & mask),
                                        written);
        }
    }
} // namespace glide
} // namespace cvl
