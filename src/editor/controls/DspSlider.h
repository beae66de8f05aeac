#pragma once

#include "ModulatedParameterSlider.h"
#include "SliderLabel.h"

namespace cvl
{
// An effect slot's knob: the modulated knob with its name and value below. Message thread.
class DspSlider
{
public:
    static constexpr int labelHeight = 30;

    DspSlider (IComponentData& data, const juce::String& effectName, const juce::String& parameterName,
               int slot, const juce::String& scope);

    void addTo (juce::Component& parent);
    void setBounds (juce::Rectangle<int> area);

    // "DistortionAmount2_Effect" gives "Amount", "DiffuserDelayTime1_Effect" "Time".
    [[nodiscard]] static juce::String labelNameFor (const juce::String& identifier);

    [[nodiscard]] ModulatedParameterSlider& getSlider() noexcept { return slider; }
    [[nodiscard]] SliderLabel& getLabel() noexcept { return label; }

private:
    ParameterId id;
    ModulatedParameterSlider slider;
    SliderLabel label;

    JUCE_DECLARE_NON_COPYABLE (DspSlider)
};
} // namespace cvl
