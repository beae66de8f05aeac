#include "DiffuserProcessor.h"

#include "effects/DiffuserNetwork.h"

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
    runDiffuserNetwork (lines, lanes, columns, active, peaks);
    // A line that has run away (or holds what is not a number) would keep the whole network that way:
    // it starts again from silence before the next sub-block. What it has already spread to the others
    // shows in their own peaks.
    for (std::size_t v = 0; v < numVoices; ++v)
        if (lineKernel::hasRunAway (peaks[v]))
            lines.clear (v);
}

} // namespace cvl
