/*
 * Shows one choice of a choice parameter as an icon button that lights while the parameter holds
 * that choice. A callback on the parameter model turns each normalised value into a choice index
 * through the parameter's range and compares it with this button's value.
 */
#include "ParameterSetterButton.h"

#include "editor/Colours.h"

namespace cvl
{
namespace
{
    constexpr float cornerRadius = 5.0f;
    constexpr int iconHeight = 12;
} // namespace

ParameterSetterButton::ParameterSetterButton (IComponentData& data, const juce::Identifier& identifier,
                                              int buttonValue, const char* svg)
    : setListener (this, data.getParameter (identifier), buttonValue), callbacks (data.getParameterModel()),
      value (buttonValue), icon (svg, true)
{
    if (const auto* parameter = data.getParameter (identifier))
        range = parameter->getNormalisableRange();
    callbacks.addCallback (
        identifier,
        [this] (juce::var v)
        {
            // A void value reads as normalised 0.
            const auto normalised = v.isVoid() ? 0.0f : static_cast<float> (v);
            selected = value == exl::choiceIndexFromNormalised (range, normalised);
            repaint();
        },
        true);
}

ParameterSetterButton::~ParameterSetterButton() = default;

void ParameterSetterButton::paint (juce::Graphics& g)
{
    const auto c = Colours::getTextColour (this);
    if (selected || isMouseOver())
    {
        // Selected gets a stronger tint than a mere hover.
        g.setColour (c.withAlpha (selected ? juce::uint8 (0x40) : juce::uint8 (0x1a)));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
    }
    g.setColour (c.withAlpha (1.0f));
    icon.setBounds (
        juce::Rectangle<int> (0, (getHeight() - iconHeight) / 2, getWidth(), iconHeight).toFloat());
    icon.paint (g);
}
} // namespace cvl
