#include "DiffuserNetwork.h"

#include <exl_dsp/exl_dsp.h>

#include <algorithm>

namespace cvl
{
namespace
{
    // The network while no delay moves and none is shorter than N samples: what a batch of N samples
    // reads was written before it, so each voice reads its batch at once, straight from its line
    // (which runs backwards, hence the reversals; a batch that would wrap around the line's end
    // gathers instead), and each voice's feedback sums the matrix row times every voice's batch of
    // delayed samples, in column order, a vector of samples at a time. The same arithmetic as the voices
    // side by side, sample for sample.
    template <std::size_t N>
    [[gnu::always_inline]] inline void
    runSteady (VoiceDelayLines& lines, LineLanes& lanes, const NetworkColumns& columns, VoiceBuffers& voices,
               std::size_t from, std::size_t to, lineKernel::WrittenPeaks& peaks) noexcept
    {
        using Floats = typename exl::dsp::Lanes<N>::Floats;
        using Ints = typename exl::dsp::Lanes<N>::Ints;

        const auto count = voices.numVoices;
        const auto mask = lines.getMask();
        std::array<std::uint32_t, maxVoices> whole;
        std::array<Floats, maxVoices> fractions;
        for (std::size_t j = 0; j < count; ++j)
        {
            const auto parts = glide::split (lanes.current[j]);
            whole[j] = parts.whole;
            fractions[j] = Floats{} + parts.fraction;
        }

        std::array<Floats, maxVoices> delayed;
        std::array<Ints, maxVoices> writtenPeaks{};
        for (auto i = from; i < to; i += N)
        {
            for (std::size_t j = 0; j < count; ++j)
                delayed[j] = glide::readBatch (lines.base() + lines.offsetOf (j),
                                               (lanes.writeIndex[j] + whole[j]) & mask, mask, fractions[j]);
            for (std::size_t j = 0; j < count; ++j)
            {
                const auto x = exl::dsp::loadLanes<Floats> (voices[j] + i);
                Floats sums = x;
                for (std::size_t k = 0; k < count; ++k)
                    sums += columns[k][j] * delayed[k];
                const Floats written = lanes.feedback[j] * sums + x;
                lineKernel::notePeak (writtenPeaks[j], written);
                glide::writeBatch (lines.base() + lines.offsetOf (j), lanes.writeIndex[j] & mask, mask,
                                   written);
                const auto wet = lanes.mix[j];
                exl::dsp::storeLanes (Floats (x * (1.0f - wet) + wet * delayed[j]), voices[j] + i);
                lanes.writeIndex[j] -= static_cast<std::uint32_t> (N);
            }
        }
        for (std::size_t j = 0; j < count; ++j)
            for (std::size_t lane = 0; lane < N; ++lane)
                peaks[j] = std::max (peaks[j], writtenPeaks[j][lane]);
    }

    // Each lane writes its input plus feedback times (its input plus its matrix row times every lane's
    // delayed sample, summed in column order). The voices run side by side a sample at a time, chunk
    // by chunk, until no delay moves; from there on the network runs a vector of samples at a time.
    template <std::size_t Native>
    [[gnu::always_inline]] inline void runLanes (VoiceDelayLines& lines, LineLanes& lanes,
                                                 const NetworkColumns& columns, VoiceBuffers& voices,
                                                 lineKernel::WrittenPeaks& peaks) noexcept
    {
        const auto sideBySide = [&](std::size_t from, std::size_t to) __attribute__ ((always_inline))
        {
            lineKernel::withLayout<Native> (
                voices.numVoices, [&]<std::size_t N, std::size_t Groups>() __attribute__ ((always_inline)) {
                    using Floats = typename exl::dsp::Lanes<N>::Floats;
                    std::array<Floats, Groups> feedbacks;
                    std::array<std::array<Floats, Groups>, maxVoices> matrix;
                    for (std::size_t g = 0; g < Groups; ++g)
                    {
                        feedbacks[g] = exl::dsp::loadLanes<Floats> (lanes.feedback.data() + g * N);
                        for (std::size_t k = 0; k < voices.numVoices; ++k)
                            matrix[k][g] = exl::dsp::loadLanes<Floats> (columns[k].data() + g * N);
                    }
                    lineKernel::run<N, Groups> (
                        lines, lanes, voices, from, to, peaks,
                        [&](const auto& x, const auto& delayed, auto& written)
                            __attribute__ ((always_inline)) {
                                alignas (sizeof (Floats)) std::array<float, N * Groups> outputs;
                                for (std::size_t g = 0; g < Groups; ++g)
                                    exl::dsp::storeLanes (delayed[g], outputs.data() + g * N);
                                for (std::size_t g = 0; g < Groups; ++g)
                                {
                                    Floats sums = x[g];
                                    for (std::size_t k = 0; k < voices.numVoices; ++k)
                                        sums += matrix[k][g] * outputs[k];
                                    written[g] = feedbacks[g] * sums + x[g];
                                }
                            });
                });
        };

        const auto numSamples = voices.numSamples;
        for (std::size_t done = 0; done < numSamples;)
        {
            if (lineKernel::holdsStill (lanes, voices.numVoices, Native))
            {
                const auto batches = done + (numSamples - done) / Native * Native;
                runSteady<Native> (lines, lanes, columns, voices, done, batches, peaks);
                if (batches < numSamples)
                    sideBySide (batches, numSamples);
                return;
            }
            const auto end = std::min (done + frames::chunkLength, numSamples);
            sideBySide (done, end);
            done = end;
        }
    }

    // At the register width of the instruction set.
    struct RunVoices
    {
        template <typename Isa>
        [[gnu::always_inline]] static void run (VoiceDelayLines& lines, LineLanes& lanes,
                                                const NetworkColumns& columns, VoiceBuffers& voices,
                                                lineKernel::WrittenPeaks& peaks) noexcept
        {
            runLanes<Isa::floatLanes> (lines, lanes, columns, voices, peaks);
        }
    };
} // namespace

void runDiffuserNetwork (VoiceDelayLines& lines, LineLanes& lanes, const NetworkColumns& columns,
                         VoiceBuffers& voices, lineKernel::WrittenPeaks& peaks) noexcept
{
    exl::dsp::runKernel<RunVoices> (lines, lanes, columns, voices, peaks);
}
} // namespace cvl
