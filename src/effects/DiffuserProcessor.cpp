#include "DiffuserProcessor.h"

#include "effects/EffectParameterId.h"
#include "parameters/ParameterTextFunctions.h"

namespace cvl
{
namespace
{
    constexpr float msPerSecond = 1000.0f;
    constexpr float secondsPerMs = 0.001f;

    std::unordered_map<std::uint64_t, Hadamard> makeMatrices()
    {
        std::unordered_map<std::uint64_t, Hadamard> matrices;
        for (const std::size_t order : { 1u, 2u, 4u, 8u, 16u })
            matrices.emplace (order, Hadamard::sylvester (order));
        return matrices;
    }

    // The smallest power of two not below the voice count (1 for a single voice).
    std::size_t networkOrder (std::size_t voices) noexcept
    {
        std::size_t order = 1;
        while (order < voices)
            order *= 2;
        return order;
    }
} // namespace

Hadamard Hadamard::sylvester (std::size_t order)
{
    Hadamard h;
    h.order = order;
    h.entries[0][0] = 1.0f;
    for (std::size_t size = 1; size < order; size *= 2)
        for (std::size_t row = 0; row < size; ++row)
            for (std::size_t column = 0; column < size; ++column)
            {
                const auto value = h.entries[row][column];
                h.entries[row][column + size] = value;
                h.entries[row + size][column] = value;
                h.entries[row + size][column + size] = -value;
            }
    return h;
}

const std::unordered_map<std::uint64_t, Hadamard> DiffuserProcessor::m_hadamard = makeMatrices();

const juce::String DiffuserProcessor::Parameters::Name{ "Diffuser" };
const juce::String DiffuserProcessor::Parameters::DelayTime{ "DelayTime" };
const juce::String DiffuserProcessor::Parameters::Feedback{ "Feedback" };
const juce::String DiffuserProcessor::Parameters::Mix{ "Mix" };

void DiffuserProcessor::setSampleRate (double sampleRate)
{
    const auto rate = static_cast<float> (sampleRate);
    minimumDelay = 1.0f;
    delaySpan = rate / msPerSecond * DelayProcessor::maxDelayMs;
    // The lines keep their history across preparations; new room is silent.
    lines.resize (static_cast<std::size_t> (
        juce::nextPowerOfTwo (static_cast<int> (rate / msPerSecond * DelayProcessor::lineLengthMs))));
    voiceRate = rate;
    for (std::size_t j = 0; j < maxVoices; ++j)
        lanes.step[j] = rampStep (lanes.current[j], lanes.target[j]);
}

float DiffuserProcessor::rampStep (float from, float to) const noexcept
{
    return std::abs (to - from) / (voiceRate * secondsPerMs * rampTimeMs);
}

void DiffuserProcessor::setVoice (std::size_t voice, float newTime, float newFeedback, float newMix) noexcept
{
    const auto newTarget = newTime * delaySpan + minimumDelay;
    if (newTarget != lanes.target[voice])
    {
        lanes.target[voice] = newTarget;
        lanes.step[voice] = rampStep (lanes.current[voice], newTarget);
    }
    lanes.feedback[voice] = newFeedback;
    lanes.mix[voice] = newMix;
}

DiffuserProcessor::DelayParameters DiffuserProcessor::getVoice (std::size_t voice) const noexcept
{
    DelayParameters state;
    state.writeIndex = lanes.writeIndex[voice];
    state.mask = lines.empty() ? 0 : lines.getMask();
    state.sampleRate = voiceRate;
    state.currentDelay = lanes.current[voice];
    state.targetDelay = lanes.target[voice];
    state.step = lanes.step[voice];
    state.rampTime = rampTimeMs;
    state.feedback = lanes.feedback[voice];
    state.mix = lanes.mix[voice];
    return state;
}

namespace
{
    using Columns = std::array<std::array<float, maxVoices>, maxVoices>;

    // The network while no delay moves and none is shorter than N samples: what a batch of N samples
    // reads was written before it, so each voice reads its batch at once, straight from its line
    // (which runs backwards, hence the reversals; a batch that would wrap around the line's end
    // gathers instead), and each voice's feedback sums the matrix row times every voice's batch of
    // delayed samples, in column order, a vector of samples at a time. The same arithmetic as the voices
    // side by side, sample for sample.
    template <std::size_t N>
    [[gnu::always_inline]] inline void
    runSteady (VoiceDelayLines& lines, LineLanes& lanes, const Columns& columns, VoiceBuffers& voices,
               std::size_t from, std::size_t to, lineKernel::WrittenPeaks& peaks) noexcept
    {
        using Floats = typename Lanes<N>::Floats;
        using Ints = typename Lanes<N>::Ints;
        using Indices = typename Lanes<N>::Indices;
        constexpr auto span = static_cast<std::uint32_t> (N - 1);
        const auto descending = laneNumbersOf<Indices>();

        const auto count = voices.numVoices;
        const auto mask = lines.getMask();
        std::array<std::uint32_t, maxVoices> whole;
        std::array<Floats, maxVoices> fractions;
        for (std::size_t j = 0; j < count; ++j)
        {
            whole[j] = static_cast<std::uint32_t> (lanes.current[j]);
            fractions[j] = Floats{} + (lanes.current[j] - static_cast<float> (whole[j]));
        }

        std::array<Floats, maxVoices> delayed;
        std::array<Ints, maxVoices> writtenPeaks{};
        for (auto i = from; i < to; i += N)
        {
            for (std::size_t j = 0; j < count; ++j)
            {
                const auto* line = lines.base() + lines.offsetOf (j);
                const auto newer = (lanes.writeIndex[j] + whole[j]) & mask;
                Floats a, b;
                if (newer >= span && newer < mask)
                {
                    a = reversedLanes (loadLanes<Floats> (line + newer - span));
                    b = reversedLanes (loadLanes<Floats> (line + newer + 1 - span));
                }
                else
                {
                    a = gatherLanes<Floats> (line, Indices ((newer - descending) & mask));
                    b = gatherLanes<Floats> (line, Indices ((newer + 1u - descending) & mask));
                }
                delayed[j] = interpolateLanes (a, b, fractions[j]);
            }
            for (std::size_t j = 0; j < count; ++j)
            {
                auto* line = lines.base() + lines.offsetOf (j);
                const auto x = loadLanes<Floats> (voices[j] + i);
                Floats sums = x;
                for (std::size_t k = 0; k < count; ++k)
                    sums += columns[k][j] * delayed[k];
                const Floats written = lanes.feedback[j] * sums + x;
                lineKernel::notePeak (writtenPeaks[j], written);
                const auto write = lanes.writeIndex[j] & mask;
                if (write >= span)
                    storeLanes (reversedLanes (written), line + write - span);
                else
                    scatterLanes (line, Indices ((write - descending) & mask), written);
                const auto wet = lanes.mix[j];
                storeLanes (Floats (x * (1.0f - wet) + wet * delayed[j]), voices[j] + i);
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
                                                 const Columns& columns, VoiceBuffers& voices,
                                                 lineKernel::WrittenPeaks& peaks) noexcept
    {
        const auto sideBySide = [&](std::size_t from, std::size_t to) __attribute__ ((always_inline))
        {
            lineKernel::withLayout<Native> (
                voices.numVoices, [&]<std::size_t N, std::size_t Groups>() __attribute__ ((always_inline)) {
                    using Floats = typename Lanes<N>::Floats;
                    std::array<Floats, Groups> feedbacks;
                    std::array<std::array<Floats, Groups>, maxVoices> matrix;
                    for (std::size_t g = 0; g < Groups; ++g)
                    {
                        feedbacks[g] = loadLanes<Floats> (lanes.feedback.data() + g * N);
                        for (std::size_t k = 0; k < voices.numVoices; ++k)
                            matrix[k][g] = loadLanes<Floats> (columns[k].data() + g * N);
                    }
                    lineKernel::run<N, Groups> (
                        lines, lanes, voices, from, to, peaks,
                        [&](const auto& x, const auto& delayed, auto& written)
                            __attribute__ ((always_inline)) {
                                alignas (sizeof (Floats)) std::array<float, N * Groups> outputs;
                                for (std::size_t g = 0; g < Groups; ++g)
                                    storeLanes (delayed[g], outputs.data() + g * N);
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

    // Once for each instruction set, at its register width.
    [[EXL_TARGET_AVX512]] void runVoices (VoiceDelayLines& lines, LineLanes& lanes, const Columns& columns,
                                          VoiceBuffers& voices, lineKernel::WrittenPeaks& peaks) noexcept
    {
        runLanes<16> (lines, lanes, columns, voices, peaks);
    }

    [[EXL_TARGET_AVX2]] void runVoices (VoiceDelayLines& lines, LineLanes& lanes, const Columns& columns,
                                        VoiceBuffers& voices, lineKernel::WrittenPeaks& peaks) noexcept
    {
        runLanes<8> (lines, lanes, columns, voices, peaks);
    }

    [[EXL_TARGET_BASELINE]] void runVoices (VoiceDelayLines& lines, LineLanes& lanes, const Columns& columns,
                                            VoiceBuffers& voices, lineKernel::WrittenPeaks& peaks) noexcept
    {
        runLanes<4> (lines, lanes, columns, voices, peaks);
    }
} // namespace

void DiffuserProcessor::process (VoiceBuffers& voices) noexcept
{
    const auto numVoices = std::min (voices.numVoices, maxVoices);
    if (numVoices == 0 || lines.empty())
        return;

    // Column k of the normalised matrix, for every voice at once; entries are +-1/sqrt(order) exactly,
    // so each product is the one a row-by-row sum would form. Rebuilt only when the voice count changes.
    if (numVoices != columnsVoiceCount)
    {
        const auto& hadamard = m_hadamard.at (networkOrder (numVoices));
        const auto normaliser = 1.0f / std::sqrt (static_cast<float> (hadamard.order));
        for (std::size_t k = 0; k < maxVoices; ++k)
            for (std::size_t j = 0; j < maxVoices; ++j)
                columns[k][j] = j < numVoices && k < numVoices ? hadamard.entries[j][k] * normaliser : 0.0f;
        columnsVoiceCount = numVoices;
    }

    VoiceBuffers active = voices;
    active.numVoices = numVoices;
    lineKernel::WrittenPeaks peaks{};
    runVoices (lines, lanes, columns, active, peaks);
    // A line that has run away (or holds what is not a number) would keep the whole network that way:
    // it starts again from silence before the next sub-block. What it has already spread to the others
    // shows in their own peaks.
    for (std::size_t v = 0; v < numVoices; ++v)
        if (lineKernel::hasRunAway (peaks[v]))
            lines.clear (v);
}

} // namespace cvl
