/*
 * Paints each option of the exl selector as text with a rounded highlight, and reports the same
 * text lines through getShownTexts.
 */
#include "ChoiceSelector.h"

#include "Colours.h"

namespace cvl
{
namespace
{
    constexpr float highlightInset = 2.0f;
    constexpr float textInset = 8.0f;
    constexpr float cornerRadius = 5.0f;
    constexpr juce::uint8 hoverAlpha = 0x1a;
    constexpr juce::uint8 selectedAlpha = 0x40;
} // namespace

ChoiceSelector::ChoiceSelector (juce::RangedAudioParameter* parameter) : exl::ChoiceSelector (parameter)
{
    setGap (buttonGap);
    setMargin (0);
}

// Left empty so that nothing is drawn behind the buttons.
void ChoiceSelector::paintBackground (juce::Graphics&, juce::Rectangle<float>) {}

void ChoiceSelector::paintSelectorButton (juce::Graphics& g, juce::Rectangle<float> bounds,
                                          const juce::String& text, bool hovered, bool selected)
{
    // The button component under the pointer decides the text colour; the selector stands in for it.
    const auto colour = Colours::getTextColour (this);
    if (hovered || selected)
    {
        // A hovered but unselected button gets the fainter hoverAlpha; a selected one gets
        // selectedAlpha, hovered or not.
        g.setColour (colour.withAlpha (hovered && ! selected ? hoverAlpha : selectedAlpha));
        g.fillRoundedRectangle (bounds.reduced (highlightInset), cornerRadius);
    }
    g.setColour (colour);
    TextFit::draw (g, lineFor (bounds, text), juce::Justification::centred);
}

// Shared by painting and getShownTexts, so the lines reported match those drawn: the text fitted
// to the bounds reduced by 8 pixels on each side.
ShownText ChoiceSelector::lineFor (juce::Rectangle<float> bounds, const juce::String& text)
{
    const auto inner = bounds.reduced (textInset);
    return { text, TextFit::fitDefault (text, inner.getWidth()), inner };
}

std::vector<ShownText> ChoiceSelector::getShownTexts() const
{
    std::vector<ShownText> lines;
    // A null button is skipped, so the result can hold fewer lines than getNumButtons.
    for (int i = 0; i < getNumButtons(); ++i)
        if (const auto* button = getButton (i))
            lines.push_back (lineFor (button->getBoundsInParent().toFloat(), button->getName()));
    return lines;
}
} // namespace cvl
