#pragma once

#include "Slider.h"

#include <optional>

namespace cvl
{
// A modulation amount as a pie: one half is no modulation, above fills clockwise from 12 o'clock,
// below anticlockwise; either end of the range fills the whole disc. Besides the knob's drag, wheel
// and menu, a double-click sets the amount back to none. Message thread.
class ModulationSlider : public Slider
{
public:
    using Slider::Slider;

    void mouseDown (const juce::MouseEvent& event) override;

    // A typed amount in -1 to 1: "0.25", "-0.5", "+1", or percent ("25%", "-40 %"); clamped; nothing
    // for text that is not a number.
    [[nodiscard]] static std::optional<float> parseAmount (const juce::String& text);
    // An amount as it is offered for typing: "0.25", "-0.5", "0".
    [[nodiscard]] static juce::String amountText (float amount);

protected:
    void paintValue (juce::Graphics& g, float value) override;
};

// The name under an amount in the modulation popup ("V1X", "L3"); a click on it turns it into a text
// field holding the amount, and the typed value becomes the amount. Message thread.
class ModulationAmountLabel : public juce::Label
{
public:
    ModulationAmountLabel (juce::RangedAudioParameter* amount, const juce::String& modulatorLabel);

    void paint (juce::Graphics& g) override;

protected:
    void editorShown (juce::TextEditor* field) override;
    void textWasEdited() override;

private:
    juce::RangedAudioParameter* amount;
    juce::String modulatorLabel;
    juce::String shownText;

    JUCE_DECLARE_NON_COPYABLE (ModulationAmountLabel)
};
} // namespace cvl
