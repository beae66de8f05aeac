#pragma once

#include "effects/IEffectBank.h"
#include "effects/IEffectProcessor.h"
#include "parameters/ParameterDirector.h"

#include <memory>
#include <span>

namespace cvl
{
// The bank of one effect type: Processor is the effect, Parameters its parameter set of one slot
// (constructed with the slot and the director, handed its processors through setProcessors, and asked
// for per-voice values through calculateValues). Everything here exists for the engine's whole life,
// so switching a slot to another type and back resumes each processor from its own state.
template <typename Processor, typename Parameters = typename Processor::Parameters>
class EffectBank final : public IEffectBank
{
public:
    // Declares the parameter sets of slots 0, 1 and 2, in this order. A processor that works
    // differently per channel (the balance: left or right) learns its channel here.
    explicit EffectBank (ParameterDirector& director)
    {
        for (std::size_t slot = 0; slot < numSlots; ++slot)
            parameters[slot] = std::make_unique<Parameters> (static_cast<int> (slot), director);
        if constexpr (requires (Processor & p) { p.setChannel (0); })
            for (auto& row : processors)
                for (std::size_t channel = 0; channel < numChannels; ++channel)
                    row[channel].setChannel (static_cast<int> (channel));
    }

    void bind (std::size_t channels) noexcept override
    {
        const auto count = std::min (channels, numChannels);
        for (std::size_t slot = 0; slot < numSlots; ++slot)
            parameters[slot]->setProcessors (std::span<Processor> (processors[slot].data(), count));
    }

    void setSampleRate (double sampleRate) override
    {
        for (auto& row : processors)
            for (auto& processor : row)
                processor.setSampleRate (sampleRate);
    }

    void calculateValues (std::size_t slot, const VectorSpaceProcessors& spaces) noexcept override
    {
        parameters[slot]->calculateValues (spaces);
    }

    void process (std::size_t slot, std::size_t channel, VoiceBuffers& voices) noexcept override
    {
        processors[slot][channel].process (voices);
    }

    [[nodiscard]] Processor& processor (std::size_t slot, std::size_t channel) noexcept
    {
        return processors[slot][channel];
    }

private:
    std::array<std::array<Processor, numChannels>, numSlots> processors{};
    std::array<std::unique_ptr<Parameters>, numSlots> parameters;
};

// The processor factory of an effect type's table entry.
template <typename Processor, typename Parameters = typename Processor::Parameters>
[[nodiscard]] std::unique_ptr<IEffectBank> makeEffectBank (ParameterDirector& director)
{
    return std::make_unique<EffectBank<Processor, Parameters>> (director);
}
} // namespace cvl
