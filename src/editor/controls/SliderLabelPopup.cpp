/*
 * Wraps a SliderLabel in a rounded popup backing that leaves a clear strip at the bottom, and
 * clicks pass through the label to the popup.
 */
#include "SliderLabelPopup.h"

#include "editor/Colours.h"

namespace cvl
{
SliderLabelPopup::SliderLabelPopup (IComponentData& data, const juce::Identifier& identifier)
    : label (data, identifier)
{
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

juce::Rectangle<int> SliderLabelPopup::getBackingArea() const
{
    // A height at or under the gap gives an empty area rather than a negative height.
    return { 0, 0, getWidth(), getHeight() > bottomGap ? getHeight() - bottomGap : 0 };
}

void SliderLabelPopup::resized() { label.setBounds (getBackingArea()); }

void SliderLabelPopup::paint (juce::Graphics& g)
{
    Colours::paintPopupBackground (g, this, getBackingArea().toFloat(), 5.0f);
}
} // namespace cvl
