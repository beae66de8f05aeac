/*
 * Implements the filter effect's slot parameters and processor. The slot's Type and Order choices
 * change shared design state, and designVoice turns one voice's cutoff into state-variable targets
 * for every bound channel's bank. The processors themselves only keep the rate and run their bank
 * over the voices.
 */
#include "FilterProcessor.h"

#include "parameters/ChoiceLists.h"

namespace cvl
{
namespace
{
    // The Order choice yields 1 or 2 sections; stageCountFromChoice clamps higher indices to 2.
    constexpr std::size_t maximumStages = 2;
} // namespace

const juce::String FilterProcessor::Parameters::Name{ "Filter" };
const juce::String FilterProcessor::Parameters::Type{ "Type" };
const juce::String FilterProcessor::Parameters::Cutoff{ "Cutoff" };
const juce::String FilterProcessor::Parameters::Order{ "Order" };

// The type stands between the cutoff and the order among the slot's parameters.
FilterProcessor::Parameters::Parameters (int slot, ParameterDirector& director)
    : SectionBankParameters (slot, director, Name, Cutoff)
{
    using FilterType = exl::dsp::CascadedIIRFilter::Type;
    // The base constructor has already declared Cutoff, and addOrder follows, which gives the
    // parameter order Cutoff, Type, Order.
    auto& typeOptions =
        addEffectChoice (director, Name, Type, slot, ParameterHelpers::enumToStringArray<FilterType>());
    typeOptions.changeCallback = [this] (float value)
    {
        type = ParameterHelpers::enumFromIndex<FilterType> (exl::choiceIndexFromRangeValue (value));
        // A type change leaves every cutoff unchanged, so the cache must be cleared or no voice
        // would be redesigned.
        designCache.invalidate();
    };
    addOrder (director, Name, Order, slot, ChoiceLists::filterOrders(), maximumStages);
}

void FilterProcessor::Parameters::designVoice (std::size_t voice, double rate) noexcept
{
    auto& design = designs[voice];
    // setSampleRate is called only when the rate differs from the design's current one.
    if (design.getSampleRate() != rate)
        design.setSampleRate (rate);
    design.setFilterType (type);
    design.setNumStages (stages);
    design.calculateCoefficients (static_cast<double> (Frequency::toHz (cutoff.getValues()[voice])), designQ);
    // Records the cutoff and rate just designed, so later sub-blocks skip this voice until they
    // change.
    designCache.designed (voice, cutoff.getValues()[voice], rate);

    // Each section's coefficients go to the same voice and section of every channel's bank.
    for (std::size_t s = 0; s < stages; ++s)
    {
        const auto& stage = design.getStage (s);
        const auto targets = exl::dsp::StateVariableCoefficients::fromDirectForm (stage.b, stage.a);
        for (auto& processor : view)
            processor.bank.setTargets (voice, s, targets);
    }
}

FilterProcessor::FilterProcessor() noexcept { bank.setGlideSteps (initialGlideSteps); }

void FilterProcessor::setSampleRate (double newSampleRate)
{
    sampleRate = newSampleRate;
    // Keeps the glide near 5 ms at any rate: 240 steps at 48 kHz is 240 / 48000 = 5 ms.
    bank.setGlideSteps (exl::dsp::CascadedIIRFilter::glideStepsAt (newSampleRate));
}

void FilterProcessor::process (VoiceBuffers& voices) noexcept
{
    // At most maxVoices voice buffers are handed to the bank.
    bank.process ({ voices.voices.data(), std::min (voices.numVoices, maxVoices) }, voices.numSamples);
}
} // namespace cvl
