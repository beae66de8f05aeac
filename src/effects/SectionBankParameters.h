#pragma once

#include "effects/DesignCache.h"
#include "effects/EffectParameterId.h"
#include "modulation/Frequency.h"
#include "parameters/DspParameter.h"
#include "parameters/ParameterTextFunctions.h"

#include <span>

namespace cvl
{
// What the slot parameter sets of the bank-based effects (the all-pass and the filter) share: a per-voice
// Cutoff, an Order of one to a maximum of sections that every processor's state-variable bank runs, and
// the voices designed again only when their cutoff, the rate or anything else shaping the design
// changed. The set itself (Derived) designs one voice for every processor in
// `designVoice (voice, sampleRate)` and reports it to `designCache`.
// Change callbacks and calculateValues run on the audio thread.
template <typename Processor, typename Derived>
class SectionBankParameters
{
public:
    // The processors of this slot that receive the values; they take the current order.
    void setProcessors (std::span<Processor> processors) noexcept
    {
        view = processors;
        applyOrder();
    }

    // An unchanged cutoff would give the same design, whose targets the bank would ignore; so only
    // changed voices are designed, once for every channel.
    void calculateValues (const VectorSpaceProcessors& spaces) noexcept
    {
        cutoff.calculateValues (spaces);
        if (view.empty() || view.front().getSampleRate() <= 0.0)
            return;
        const auto rate = view.front().getSampleRate();
        const auto voices = activeVoiceCount (spaces);
        for (std::size_t v = 0; v < voices; ++v)
            if (designCache.needsDesign (v, cutoff.getValues()[v], rate))
                static_cast<Derived*> (this)->designVoice (v, rate);
    }

protected:
    static constexpr float defaultCutoff = 1.0f;

    SectionBankParameters (int slot, ParameterDirector& director, const juce::String& effectName,
                           const juce::String& cutoffName)
        : cutoff (director, makeEffectParameterId (effectName, cutoffName, slot), defaultCutoff,
                  ParameterTextFunctions::Frequency)
    {
    }

    // Declares the Order choice; the caller decides where it stands among the slot's parameters.
    void addOrder (ParameterDirector& director, const juce::String& effectName, const juce::String& orderName,
                   int slot, const juce::StringArray& orders, std::size_t maximumStages)
    {
        auto& options = addEffectChoice (director, effectName, orderName, slot, orders);
        options.changeCallback = [this, maximumStages] (float value)
        {
            stages = stageCountFromChoice (value, maximumStages);
            applyOrder();
        };
    }

    DspParameter cutoff;
    std::span<Processor> view;
    std::size_t stages = 1;
    DesignCache designCache;

private:
    void applyOrder() noexcept
    {
        for (auto& processor : view)
            processor.getBank().setNumStages (stages);
        designCache.invalidate();
    }

    JUCE_DECLARE_NON_COPYABLE (SectionBankParameters)
};
} // namespace cvl
