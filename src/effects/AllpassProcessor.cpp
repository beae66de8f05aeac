/*
 * Designs and runs the all-pass slot. designVoice turns one voice's cutoff into a single
 * second-order all-pass, converts it to state-variable coefficients, gives it to every stage of
 * that voice in every channel's bank, and records the design so it is skipped until something
 * changes. setSampleRate sets the bank's glide length; process filters the voices in place.
 */
#include "AllpassProcessor.h"

#include "parameters/ChoiceLists.h"

namespace cvl
{
namespace
{
    // Highest order offered, passed to addOrder as the stage limit.
    constexpr std::size_t maximumStages = 4;
} // namespace

const juce::String AllpassProcessor::Parameters::Name{ "Allpass" };
const juce::String AllpassProcessor::Parameters::Cutoff{ "Cutoff" };
const juce::String AllpassProcessor::Parameters::Order{ "Order" };

AllpassProcessor::Parameters::Parameters (int slot, ParameterDirector& director)
    : SectionBankParameters (slot, director, Name, Cutoff)
{
    addOrder (director, Name, Order, slot, ChoiceLists::allpassOrders(), maximumStages);
}

// Every section of a voice is the same all-pass.
void AllpassProcessor::Parameters::designVoice (std::size_t voice, double rate) noexcept
{
    const auto value = cutoff.getValues()[voice];
    const auto [b, a] =
        exl::dsp::AllpassFilter::designSection (static_cast<double> (Frequency::toHz (value)), rate);
    const auto targets = exl::dsp::StateVariableCoefficients::fromDirectForm (b, a);
    for (auto& processor : view)
        for (std::size_t s = 0; s < stages; ++s)
            processor.bank.setTargets (voice, s, targets);
    designCache.designed (voice, value, rate);
}

void AllpassProcessor::setSampleRate (double newSampleRate)
{
    sampleRate = newSampleRate;
    bank.setGlideSteps (exl::dsp::CascadedIIRFilter::glideStepsAt (newSampleRate));
}

void AllpassProcessor::process (VoiceBuffers& voices) noexcept
{
    // Voices beyond maxVoices are left unfiltered.
    bank.process ({ voices.voices.data(), std::min (voices.numVoices, maxVoices) }, voices.numSamples);
}
} // namespace cvl
