/*
 * Runs the distortion slot for one channel. For every distortion type it keeps one algorithm
 * instance per voice, all built up front in the constructor. Parameters registers Amount, Mix and
 * a Type choice. The Type callback switches every processor it drives, and calculateValues gives
 * each active voice its amount and mix. process then runs the current type's instance once per
 * voice. Stateful shapes such as sample-and-hold keep their state separately for each voice and
 * each type.
 */
#include "DistortionProcessor.h"

#include "effects/DistortionAlgorithms.h"
#include "effects/EffectParameterId.h"
#include "parameters/ParameterTextFunctions.h"

namespace cvl
{
namespace
{
    // The default for both Amount and Mix.
    constexpr float defaultValue = 0.5f;

    // Each voice slot gets its own object, so per-voice state is never shared between voices.
    template <typename Algorithm>
    DistortionProcessor::Instances createInstances()
    {
        DistortionProcessor::Instances instances;
        for (auto& instance : instances)
            instance = std::make_unique<Algorithm>();
        return instances;
    }
} // namespace

const juce::String DistortionProcessor::Parameters::Name{ "Distortion" };
const juce::String DistortionProcessor::Parameters::Type{ "Type" };
const juce::String DistortionProcessor::Parameters::Amount{ "Amount" };
const juce::String DistortionProcessor::Parameters::Mix{ "Mix" };

DistortionProcessor::Parameters::Parameters (int slot, ParameterDirector& director)
    : amount (director, makeEffectParameterId (Name, Amount, slot), defaultValue,
              ParameterTextFunctions::Percent),
      mix (director, makeEffectParameterId (Name, Mix, slot), defaultValue, ParameterTextFunctions::Percent)
{
    // The choice's options are the enum's names, and index 0 is the default.
    const auto typeId = makeEffectParameterId (Name, Type, slot);
    auto& typeOptions = director.external.addChoice (
        typeId.toIdentifier(), ParameterHelpers::enumToStringArray<DistortionType>(), 0);
    typeOptions.name = typeId.name;
    // The range value becomes a choice index and then an enum value. Every processor this
    // parameter set drives switches type.
    typeOptions.changeCallback = [this] (float value)
    {
        const auto newType =
            ParameterHelpers::enumFromIndex<DistortionType> (exl::choiceIndexFromRangeValue (value));
        for (auto& processor : view)
            processor.setType (newType);
    };
}

void DistortionProcessor::Parameters::calculateValues (const VectorSpaceProcessors& spaces) noexcept
{
    amount.calculateValues (spaces);
    mix.calculateValues (spaces);
    // Only the active voices are updated; the rest keep their last amount and mix.
    const auto voices = activeVoiceCount (spaces);
    for (auto& processor : view)
        for (std::size_t v = 0; v < voices; ++v)
            processor.setVoice (v, amount.getValues()[v], mix.getValues()[v]);
}

// Indexed by the enum's numeric value, so the order of the enum and the order of the map must
// agree.
DistortionProcessor::InstanceMap DistortionProcessor::CreateMap()
{
    InstanceMap map;
    map[static_cast<std::size_t> (DistortionType::Bitcrush)] = createInstances<BitCrush>();
    map[static_cast<std::size_t> (DistortionType::SampleAndHold)] = createInstances<SampleAndHold>();
    map[static_cast<std::size_t> (DistortionType::SoftClip)] = createInstances<SoftClip>();
    map[static_cast<std::size_t> (DistortionType::HardClip)] = createInstances<HardClip>();
    map[static_cast<std::size_t> (DistortionType::Sine)] = createInstances<Sine>();
    map[static_cast<std::size_t> (DistortionType::Rectify)] = createInstances<Rectify>();
    return map;
}

// All allocation happens here. Later type changes only pick another row.
DistortionProcessor::DistortionProcessor() : instances (CreateMap()) {}

void DistortionProcessor::setType (DistortionType newType) noexcept
{
    // A value outside the known types falls back to Bitcrush instead of indexing past the map.
    type = static_cast<std::size_t> (newType) < numTypes ? newType : DistortionType::Bitcrush;
}

// Only stores the values; they take effect on the next process call.
void DistortionProcessor::setVoice (std::size_t voice, float newAmount, float newMix) noexcept
{
    amounts[voice] = newAmount;
    mixes[voice] = newMix;
}

void DistortionProcessor::process (VoiceBuffers& voices) noexcept
{
    // The type is read once per call, so a change made during a block applies from the next block
    // on.
    auto& current = instances[static_cast<std::size_t> (type)];
    const auto numVoices = std::min (voices.numVoices, maxVoices);
    for (std::size_t v = 0; v < numVoices; ++v)
        if (current[v] != nullptr)
            current[v]->process (voices[v], voices.numSamples, amounts[v], mixes[v]);
}
} // namespace cvl
