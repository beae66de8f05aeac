/*
 * Scales each voice of one channel by its balance and gain. The parameter set computes pan and
 * gain per voice from the modulation spaces and hands them to every channel's processor through
 * setVoice, which maps pan from 0..1 to -1..1. process folds each voice's pair into one factor and
 * multiplies the voice's samples by it with a vector kernel run for the instruction set.
 */
#include "BalanceProcessor.h"

#include "effects/EffectParameterId.h"
#include "parameters/ParameterTextFunctions.h"

#include <exl_dsp/exl_dsp.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <cstring>

namespace cvl
{
namespace
{
    // Pan 0.5 is the centre, which setVoice maps to balance 0.
    constexpr float defaultPan = 0.5f;
    constexpr float panTextMinimum = -100.0f;
    constexpr float panTextMaximum = 100.0f;

    // Every voice times its factor, all voices in one call; sixteen lanes on every instruction set.
    struct ScaleVoices
    {
        template <typename Isa>
        [[gnu::always_inline]] static void run (const VoiceBuffers& voices, const float* factors,
                                                std::size_t numVoices) noexcept
        {
            using Floats = exl::dsp::Lanes<16>::Floats;
            constexpr auto lanes = exl::dsp::laneCountOf<Floats>;
            const auto numSamples = voices.numSamples;
            for (std::size_t v = 0; v < numVoices; ++v)
            {
                auto* samples = voices[v];
                const auto factor = factors[v];
                // Single samples up to a 64-byte boundary first: a vector across two cache lines costs two.
                const auto misalignment = reinterpret_cast<std::uintptr_t> (samples) % sizeof (Floats);
                // Capped at numSamples so that a short buffer's head stays inside it.
                const auto head = std::min (numSamples, misalignment == 0 ? std::size_t{ 0 }
                                                                          : (sizeof (Floats) - misalignment) /
                                                                                sizeof (float));
                std::size_t i = 0;
                for (; i < head; ++i)
                    samples[i] = samples[i] * factor;
                // Whole vectors from the aligned position; the loop below takes the last fewer
                // than sixteen samples.
                for (; i + lanes <= numSamples; i += lanes)
                {
                    auto x = exl::dsp::loadLanes<Floats> (samples + i);
                    x = x * factor;
                    exl::dsp::storeLanes (x, samples + i);
                }
                for (; i < numSamples; ++i)
                    samples[i] = samples[i] * factor;
            }
        }
    };
} // namespace

const juce::String BalanceProcessor::Parameters::Name{ "Balance" };
const juce::String BalanceProcessor::Parameters::Pan{ "Pan" };
const juce::String BalanceProcessor::Parameters::Gain{ "Gain" };

BalanceProcessor::Parameters::Parameters (int slot, ParameterDirector& director)
    : pan (director, makeEffectParameterId (Name, Pan, slot), defaultPan,
           ParameterTextFunctions::percentWithRange (panTextMinimum, panTextMaximum)),
      gain (director, makeEffectParameterId (Name, Gain, slot), unityGain, ParameterTextFunctions::Percent)
{
}

void BalanceProcessor::Parameters::calculateValues (const VectorSpaceProcessors& spaces) noexcept
{
    pan.calculateValues (spaces);
    gain.calculateValues (spaces);
    // Only active voices are updated; the others keep their last pan and gain.
    const auto voices = activeVoiceCount (spaces);
    for (auto& processor : view)
        for (std::size_t v = 0; v < voices; ++v)
            processor.setVoice (v, pan.getValues()[v], gain.getValues()[v]);
}

void BalanceProcessor::setVoice (std::size_t voice, float panValue, float gainValue) noexcept
{
    // Pan 0 gives -1, 0.5 gives 0 and 1 gives 1.
    pans[voice] = 2.0f * panValue - 1.0f;
    gains[voice] = gainValue;
}

// A linear balance law: the centre leaves both sides at full level, each side fades out towards the
// other one.
float BalanceProcessor::balanceFactor (float balance) const noexcept
{
    // Channel 0 stays at 1 for negative balance and falls to 0 at +1, so balance 0.5 gives 0.5.
    // Any other channel mirrors it: balance -0.5 gives 0.5, and -1 or below gives 0.
    if (channel == 0)
        return balance < 0.0f ? 1.0f : 1.0f - std::min (balance, 1.0f);
    return balance < -1.0f ? 0.0f : 1.0f + std::min (balance, 0.0f);
}

void BalanceProcessor::process (VoiceBuffers& voices) noexcept
{
    const auto numVoices = std::min (voices.numVoices, maxVoices);
    // Only the first numVoices entries are filled and read.
    std::array<float, maxVoices> factors;
    for (std::size_t v = 0; v < numVoices; ++v)
        factors[v] = balanceFactor (pans[v]) * (gains[v] / unityGain);
    // Voices beyond maxVoices are not scaled.
    exl::dsp::runKernel<ScaleVoices> (voices, factors.data(), numVoices);
}
} // namespace cvl
