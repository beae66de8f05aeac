/*
 * Runs the voice engine. The slot-type and mix parameters are declared here and written by their
 * callbacks. prepare binds each effect bank to the channel count and sample rate. Processing
 * computes each active slot's per-voice values from the vector spaces. Then, for each channel, it
 * duplicates the samples into voices, runs the three slots in order and mixes the voice average
 * back in. One bank exists per effect type, each slot that picks it uses the same bank, and the
 * slot index is passed along with every call.
 */
#include "CorvaneProcessor.h"

#include "parameters/ParameterTextFunctions.h"
#include "processor/VoiceMix.h"

#include <exl_dsp/exl_dsp.h>

#include <cmath>
#include <cstring>

namespace cvl
{
namespace
{
    constexpr std::array<IEffectProcessor::Type, CorvaneProcessor::numSlots> defaultSlotTypes{
        IEffectProcessor::Type::Delay, IEffectProcessor::Type::Distortion, IEffectProcessor::Type::Filter
    };
    constexpr float defaultMix = 1.0f;
    // The engine's slot and channel limits must match the bank interface's, so arrays indexed by
    // slot or channel agree on both sides.
    static_assert (CorvaneProcessor::numSlots == IEffectBank::numSlots &&
                   CorvaneProcessor::maxChannels == IEffectBank::numChannels);

    std::array<std::unique_ptr<IEffectBank>, numEffectTypes> makeBanks (ParameterDirector& director)
    {
        std::array<std::unique_ptr<IEffectBank>, numEffectTypes> banks;
        for (std::size_t i = 0; i < numEffectTypes; ++i)
            banks[i] = effectTypes()[i].makeBank (director);
        return banks;
    }

} // namespace

const juce::Identifier CorvaneProcessor::ProcessorType1{ "ProcessorType1" };
const juce::Identifier CorvaneProcessor::ProcessorType2{ "ProcessorType2" };
const juce::Identifier CorvaneProcessor::ProcessorType3{ "ProcessorType3" };
const juce::Identifier CorvaneProcessor::Mix{ "Mix" };

CorvaneProcessor::CorvaneProcessor (ParameterDirector& director) : banks (makeBanks (director))
{
    declareParameters (director);
}

void CorvaneProcessor::declareParameters (ParameterDirector& director)
{
    // Slot indices 0 ... 2 map to the identifiers ending in 1 ... 3.
    const juce::Identifier* typeIds[] = { &ProcessorType1, &ProcessorType2, &ProcessorType3 };
    for (std::size_t slot = 0; slot < numSlots; ++slot)
    {
        auto& options = director.external.addChoice (*typeIds[slot], effectTypeChoices(),
                                                     static_cast<int> (defaultSlotTypes[slot]));
        // The callback only stores the type. The newly chosen bank is first used at the next
        // calculateSlotValues.
        options.changeCallback = [this, slot] (float value)
        { slotTypes[slot] = effectTypeFromIndex (exl::choiceIndexFromRangeValue (value)); };
    }

    auto& mixOptions = director.external.addFloat (Mix, { 0.0f, 1.0f }, defaultMix);
    mixOptions.textFunction = ParameterTextFunctions::Percent;
    mixOptions.changeCallback = [this] (float value) { mix = value; };
}

void CorvaneProcessor::prepare (int channels, double sampleRate, int blockSize)
{
    // A negative count gives 0 and counts above 11 are capped, so 16 host channels prepare 11.
    // Channels past that stay unprocessed.
    preparedChannels = std::min (static_cast<std::size_t> (std::max (channels, 0)), maxChannels);
    for (auto& bank : banks)
    {
        bank->bind (preparedChannels);
        bank->setSampleRate (sampleRate);
    }
    voices.prepare (blockSize);
}

void CorvaneProcessor::setVoiceCount (int count) noexcept { voices.setVoiceCount (count); }

IEffectBank* CorvaneProcessor::slotBank (std::size_t slot) const noexcept
{
    const auto index = static_cast<std::size_t> (slotTypes[slot]);
    // Index 0 and any value past the table give nullptr, which skips the slot; type 2 selects
    // banks[1].
    return index >= 1 && index <= banks.size() ? banks[index - 1].get() : nullptr;
}

void CorvaneProcessor::calculateSlotValues (const VectorSpaceProcessors& spaces) noexcept
{
    for (std::size_t slot = 0; slot < numSlots; ++slot)
        if (auto* bank = slotBank (slot))
            bank->calculateValues (slot, spaces);
}

void CorvaneProcessor::processSlot (std::size_t slot, std::size_t channel, VoiceBuffers& buffers) noexcept
{
    if (auto* bank = slotBank (slot))
        bank->process (slot, channel, buffers);
}

// samples[i] = (1 - mix) dry + mix (the voices' sum) / N, with 1 / N rounded to a float.
void CorvaneProcessor::mixVoices (float* samples, const VoiceBuffers& buffers) const noexcept
{
    // With no voices the reciprocal is 0, so the wet sum adds nothing. With 3 voices it is 1/3
    // rounded to a float.
    const auto reciprocal = buffers.numVoices > 0 ? 1.0f / static_cast<float> (buffers.numVoices) : 0.0f;
    mixVoicesInto (samples, buffers.numSamples, buffers, reciprocal, 1.0f - mix, mix);
}

void CorvaneProcessor::processChannel (int channel, float* samples, int numSamples,
                                       const VectorSpaceProcessors& spaces) noexcept
{
    if (channel < 0 || static_cast<std::size_t> (channel) >= preparedChannels || samples == nullptr)
        return;
    // Unlike process, each call recomputes the slot values, so processing several channels this
    // way repeats that work.
    calculateSlotValues (spaces);
    processPreparedChannel (static_cast<std::size_t> (channel), samples, numSamples);
}

void CorvaneProcessor::processPreparedChannel (std::size_t channel, float* samples, int numSamples) noexcept
{
    const auto capacity = voices.getCapacity();
    if (capacity == 0)
        return;

    // A sub-block longer than the prepared block goes through in pieces the voice buffers can hold.
    const auto total = static_cast<std::size_t> (std::max (numSamples, 0));
    // With a capacity of 512, 1200 samples run as pieces of 512, 512 and 176, each through every
    // slot before it is mixed.
    for (std::size_t start = 0; start < total; start += capacity)
    {
        auto* piece = samples + start;
        auto buffers = voices.duplicate (piece, std::min (capacity, total - start));
        for (std::size_t slot = 0; slot < numSlots; ++slot)
            processSlot (slot, channel, buffers);
        mixVoices (piece, buffers);
    }
}

void CorvaneProcessor::process (juce::AudioBuffer<float>& buffer,
                                const VectorSpaceProcessors& spaces) noexcept
{
    calculateSlotValues (spaces);
    const auto channels =
        std::min (static_cast<std::size_t> (std::max (buffer.getNumChannels(), 0)), preparedChannels);
    for (std::size_t channel = 0; channel < channels; ++channel)
        if (auto* samples = buffer.getWritePointer (static_cast<int> (channel)))
            processPreparedChannel (channel, samples, buffer.getNumSamples());
}
} // namespace cvl
