/*
 * A header row that flips a boolean tree property on a left click and repaints whenever that
 * property changes, whether this button or anything else changed it. The arrow icon shows the
 * property's state, and the text sits right of a square as tall as the component. A rule runs from
 * just after the text to the right edge.
 */
#include "TogglePropertyButton.h"

#include "editor/Colours.h"

#include <CorvaneImages.h>

namespace cvl
{
TogglePropertyButton::TogglePropertyButton (juce::ValueTree treeToToggle,
                                            const juce::Identifier& propertyToToggle,
                                            const juce::String& buttonText)
    : tree (treeToToggle), property (propertyToToggle), text (buttonText),
      collapsed (CorvaneImages::arrow_right_svg, false), expanded (CorvaneImages::arrow_down_svg, false),
      callbacks (treeToToggle)
{
    setName (buttonText);
    // Only the left button toggles; a missing property casts to false, so the first click sets it
    // true.
    clickListener.onClick = [this] (const juce::ModifierKeys& mods)
    {
        if (mods.isLeftButtonDown())
            tree.setProperty (property, ! static_cast<bool> (tree[property]), nullptr);
    };
    callbacks.addCallback (
        property, [this] (juce::var) { repaint(); }, false);
}

TogglePropertyButton::~TogglePropertyButton() = default;

std::vector<ShownText> TogglePropertyButton::getShownTexts() const
{
    // The square at the left holds the arrow, and the text fits the remaining width. Its area is
    // only as wide as the text, so paint can start the rule after it. For example, 200 by 20 gives
    // a square of 20 and 180 for the text.
    const auto s = std::min (getWidth(), getHeight());
    const auto space = static_cast<float> (std::max (getWidth() - s, 0));
    const auto font = TextFit::fitDefault (text, space);
    const auto textWidth = std::min (std::ceil (font.getStringWidthFloat (text)), space);
    return { { text, font,
               juce::Rectangle<float> (static_cast<float> (s), 0.0f, textWidth,
                                       static_cast<float> (getHeight())) } };
}

void TogglePropertyButton::paint (juce::Graphics& g)
{
    const auto& source = juce::Desktop::getInstance().getMainMouseSource();
    const auto hovered = source.isTouch() ? isMouseButtonDown() : isMouseOver();
    g.setColour (Colours::get (this, hovered ? Colours::TextHighlighted : Colours::Text));

    const auto s = std::min (getWidth(), getHeight());
    auto& icon = static_cast<bool> (tree[property]) ? expanded : collapsed;
    // The icon is inset by 5 inside the square; max keeps the sizes non-negative for components
    // under 10 pixels.
    icon.setBounds (
        juce::Rectangle<int> (5, 5, std::max (s - 10, 0), std::max (getHeight() - 10, 0)).toFloat());
    icon.paint (g);

    const auto line = getShownTexts().front();
    TextFit::draw (g, line, juce::Justification::centredLeft);
    const auto textWidth = juce::roundToInt (line.area.getWidth());
    // The rule starts ruleGap after the text but never past the right edge: with a square of 20
    // and text 60 wide, it runs from 86.
    const auto ruleStart = static_cast<float> (std::min (s + textWidth + ruleGap, getWidth()));
    g.drawHorizontalLine (getHeight() / 2, ruleStart, static_cast<float> (getWidth()));
}
} // namespace cvl
