#pragma once

#include "effects/DelayLineGlide.h"
#include "effects/VoiceDelayLines.h"
#include "effects/VoiceFrames.h"

#include <exl_dsp/exl_dsp.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace cvl
{
// The narrowest lane count that holds this many voices.
[[nodiscard]] constexpr std::size_t laneWidthFor (std::size_t voices) noexcept
{
    return voices <= 4 ? 4 : (voices <= 8 ? 8 : 16);
}

// What every voice slot of a line-based effect (the delay, the diffuser) keeps from sample to sample,
// side by side so that a vector of lanes loads at once.
struct LineLanes
{
    std::array<std::uint32_t, maxVoices> writeIndex{}; // next write; moves down one slot per sample
    std::array<float, maxVoices> current{};            // delay of the next output, in samples
    std::array<float, maxVoices> target{};             // samples
    std::array<float, maxVoices> step{};               // samples per sample
    std::array<float, maxVoices> feedback{};           // 0 ... 1
    std::array<float, maxVoices> mix{};                // 0 = dry only, 1 = delayed only
};

namespace lineKernel
{
    // The largest magnitude each voice wrote in a sub-block, as the bits of a float's magnitude (which
    // order as the magnitudes do, with the infinities and NaN above every finite value): one vector
    // operation per sample tells whether a line has run away.
    using WrittenPeaks = std::array<std::int32_t, maxVoices>;

    [[nodiscard]] inline bool hasRunAway (std::int32_t peak) noexcept
    {
        return peak > std::bit_cast<std::int32_t> (exl::dsp::runawayLevel);
    }

    template <typename Ints, typename Floats>
    [[gnu::always_inline]] inline void notePeak (Ints& peak, const Floats& written) noexcept
    {
        const Ints magnitude = (Ints)written & std::numeric_limits<std::int32_t>::max();
        peak = magnitude > peak ? magnitude : peak;
    }

    [[gnu::always_inline]] inline void notePeak (std::int32_t& peak, float written) noexcept
    {
        peak =
            std::max (peak, std::bit_cast<std::int32_t> (written) & std::numeric_limits<std::int32_t>::max());
    }

    // Runs `kernel.template operator()<N, Groups>()` with the lane layout for this many voices: the
    // 4, 8 or 16 lanes that hold them, as Groups vectors of N lanes, N at most `Native`, the width of
    // the instruction set's registers. Wider vectors would have their selections taken apart into
    // scalar code.
    template <std::size_t Native, typename Kernel>
    [[gnu::always_inline]] inline void withLayout (std::size_t voices, Kernel&& kernel) noexcept
    {
        constexpr auto forFour = std::min<std::size_t> (Native, 4);
        constexpr auto forEight = std::min<std::size_t> (Native, 8);
        switch (laneWidthFor (voices))
        {
            case 4:
                kernel.template operator()<forFour, 4 / forFour>();
                break;
            case 8:
                kernel.template operator()<forEight, 8 / forEight>();
                break;
            default:
                kernel.template operator()<Native, maxVoices / Native>();
                break;
        }
    }

    // Per sample and lane: the delay moves one step towards its target, the line is read at the delay
    // (interpolated between the samples written n and n + 1 samples ago), `feed` forms what each lane
    // writes from the inputs and the delayed samples of all lanes, and the output mixes the input with
    // the delayed sample. Lanes beyond the voice count compute along but keep their state and write
    // only into the sink. Runs the samples from `from` up to `to`; `peaks` takes the largest magnitude
    // each lane wrote.
    template <std::size_t N, std::size_t Groups, typename Feed>
    [[gnu::always_inline]] inline void run (VoiceDelayLines& lines, LineLanes& lanes, VoiceBuffers& voices,
                                            std::size_t from, std::size_t to, WrittenPeaks& peaks,
                                            Feed&& feed) noexcept
    {
        constexpr auto width = N * Groups;
        using Floats = typename exl::dsp::Lanes<N>::Floats;
        using Ints = typename exl::dsp::Lanes<N>::Ints;
        using Indices = typename exl::dsp::Lanes<N>::Indices;
        using Vectors = std::array<Floats, Groups>;

        const auto mask = lines.getMask();
        const auto voiceCount = static_cast<std::int32_t> (voices.numVoices);
        // Where each lane reads and writes, and its number, worked out lane by lane first.
        std::array<std::uint32_t, width> readAt, writeMaskAt, writeAt;
        std::array<std::int32_t, width> numberAt;
        for (std::size_t lane = 0; lane < width; ++lane)
        {
            const auto isVoice = lane < voices.numVoices;
            numberAt[lane] = static_cast<std::int32_t> (lane);
            readAt[lane] = lines.offsetOf (lane);
            writeMaskAt[lane] = isVoice ? mask : 0u;
            writeAt[lane] = isVoice ? lines.offsetOf (lane) : lines.sinkOffset();
        }

        Vectors delays, targets, steps, wets, dries;
        std::array<Indices, Groups> writes, readOffsets, writeMasks, writeOffsets;
        std::array<Ints, Groups> laneNumbers, writtenPeaks;
        for (std::size_t g = 0; g < Groups; ++g)
        {
            const auto first = g * N;
            writtenPeaks[g] = exl::dsp::loadLanes<Ints> (peaks.data() + first);
            delays[g] = exl::dsp::loadLanes<Floats> (lanes.current.data() + first);
            targets[g] = exl::dsp::loadLanes<Floats> (lanes.target.data() + first);
            steps[g] = exl::dsp::loadLanes<Floats> (lanes.step.data() + first);
            wets[g] = exl::dsp::loadLanes<Floats> (lanes.mix.data() + first);
            dries[g] = 1.0f - wets[g];
            writes[g] = exl::dsp::loadLanes<Indices> (lanes.writeIndex.data() + first);
            laneNumbers[g] = exl::dsp::loadLanes<Ints> (numberAt.data() + first);
            readOffsets[g] = exl::dsp::loadLanes<Indices> (readAt.data() + first);
            writeMasks[g] = exl::dsp::loadLanes<Indices> (writeMaskAt.data() + first);
            writeOffsets[g] = exl::dsp::loadLanes<Indices> (writeAt.data() + first);
        }
        auto* line = lines.base();

        frames::Chunk<width> chunk;
        for (auto start = from; start < to; start += frames::chunkLength)
        {
            const auto length = std::min (frames::chunkLength, to - start);
            frames::interleave<width> (voices, start, length, chunk);
            for (std::size_t i = 0; i < length; ++i)
            {
                auto* frame = &chunk[i * width];
                Vectors x, delayed, written;
                for (std::size_t g = 0; g < Groups; ++g)
                {
                    x[g] = exl::dsp::loadLanes<Floats> (frame + g * N);
                    const auto moved = exl::dsp::rampTowards (delays[g], targets[g], steps[g]);
                    delays[g] = laneNumbers[g] < voiceCount ? moved : delays[g];

                    const auto parts = glide::split (delays[g]);
                    const Indices at = writes[g] + parts.whole;
                    delayed[g] = glide::read (
                        parts.fraction, [&](std::uint32_t older) __attribute__ ((always_inline)) {
                            return exl::dsp::gatherLanes<Floats> (
                                line, Indices (((at + older) & mask) + readOffsets[g]));
                        });
                }

                feed (x, delayed, written);

                for (std::size_t g = 0; g < Groups; ++g)
                {
                    exl::dsp::scatterLanes (line, Indices ((writes[g] & writeMasks[g]) + writeOffsets[g]),
                                            written[g]);
                    notePeak (writtenPeaks[g], written[g]);
                    exl::dsp::storeLanes (Floats (x[g] * dries[g] + wets[g] * delayed[g]), frame + g * N);
                    writes[g] = laneNumbers[g] < voiceCount ? writes[g] - 1u : writes[g];
                }
            }
            frames::deinterleave<width> (chunk, start, length, voices);
        }

        for (std::size_t g = 0; g < Groups; ++g)
        {
            exl::dsp::storeLanes (delays[g], lanes.current.data() + g * N);
            exl::dsp::storeLanes (writes[g], lanes.writeIndex.data() + g * N);
            exl::dsp::storeLanes (writtenPeaks[g], peaks.data() + g * N);
        }
    }

    // Whether no active voice's delay moves and none is shorter than `batch` samples.
    [[nodiscard]] inline bool holdsStill (const LineLanes& lanes, std::size_t voices,
                                          std::size_t batch) noexcept
    {
        for (std::size_t v = 0; v < voices; ++v)
            if (lanes.current[v] != lanes.target[v] || lanes.current[v] < static_cast<float> (batch))
                return false;
        return true;
    }

    // One voice whose delay stays where it is, N samples at a time. With a delay of at least N samples,
    // what a batch reads was written before it, so the batch reads, writes and mixes a vector at a
    // time, straight from and to the line; the last few samples go one at a time. `feed` forms what is
    // written from the input and the delayed sample, for vectors and plain floats alike. The same
    // arithmetic as run, sample for sample. `peak` takes the largest magnitude written.
    template <std::size_t N, typename Feed>
    [[gnu::always_inline]] inline void
    runSteady (float* line, std::uint32_t mask, std::uint32_t& writeIndex, float delay, float mix,
               float* samples, std::size_t numSamples, std::int32_t& peak, Feed&& feed) noexcept
    {
        using Floats = typename exl::dsp::Lanes<N>::Floats;
        using Ints = typename exl::dsp::Lanes<N>::Ints;
        Ints peaks{};

        const auto parts = glide::split (delay);
        const Floats fractions = Floats{} + parts.fraction;
        const Floats wets = Floats{} + mix;
        const Floats dries = 1.0f - wets;
        auto w = writeIndex;
        std::size_t i = 0;
        for (; i + N <= numSamples; i += N, w -= static_cast<std::uint32_t> (N))
        {
            const auto x = exl::dsp::loadLanes<Floats> (samples + i);
            const auto delayed = glide::readBatch (line, (w + parts.whole) & mask, mask, fractions);
            const Floats written = feed (x, delayed);
            notePeak (peaks, written);
            glide::writeBatch (line, w & mask, mask, written);
            exl::dsp::storeLanes (Floats (x * dries + wets * delayed), samples + i);
        }
        for (; i < numSamples; ++i, --w)
        {
            const auto x = samples[i];
            const auto delayed = glide::readBatch (line, (w + parts.whole) & mask, mask, parts.fraction);
            const float written = feed (x, delayed);
            glide::writeBatch (line, w & mask, mask, written);
            notePeak (peak, written);
            samples[i] = x * (1.0f - mix) + mix * delayed;
        }
        writeIndex = w;
        for (std::size_t lane = 0; lane < N; ++lane)
            peak = std::max (peak, peaks[lane]);
    }
} // namespace lineKernel
} // namespace cvl
