/*
 * Draws a juce::Button in the shared drop-down style; getShownTexts and paintButton use the same
 * bounds and text, so they agree on the line.
 */
#include "TextButton.h"

#include "editor/Colours.h"
#include "editor/DropDownButton.h"

namespace cvl
{
TextButton::TextButton() : juce::Button ("TextButton") {}

std::vector<ShownText> TextButton::getShownTexts() const
{
    return { DropDownButton::lineFor (getLocalBounds(), getButtonText()) };
}

void TextButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.setColour (Colours::getTextColour (this));
    DropDownButton::paint (g, getLocalBounds(), getButtonText());
}
} // namespace cvl
