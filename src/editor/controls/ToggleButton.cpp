/*
 * Paints two parameter-bound toggles: a circle that fills when on, and the bypass button that
 * shows Bypassed or Active as text. BypassBytton also watches its own parameter in the model.
 * While that value is true, a timer flips blink every interval and each flip repaints, so the
 * shade over the text pulses. A false or void value stops the timer and clears the shade.
 */
#include "ToggleButton.h"

#include "editor/Colours.h"

namespace cvl
{
namespace
{
    constexpr float circleSize = 10.0f;
    constexpr float cornerRadius = 5.0f;
    constexpr juce::uint8 shadeAlpha = 0x26;
    constexpr const char* bypassedText = "Bypassed";
    constexpr const char* activeText = "Active";

    // Touch input has no hover, so on touch a pressed component counts as hovered.
    bool isHovered (const juce::Component& component)
    {
        const auto& source = juce::Desktop::getInstance().getMainMouseSource();
        if (source.isTouch())
            return component.isMouseButtonDown();
        return component.isMouseOver();
    }
} // namespace

ToggleButton::ToggleButton (IComponentData& data, const juce::Identifier& identifier)
    : exl::ToggleButtonVisualizer (data.getParameterModel(), identifier),
      toggleListener (*this, data.getParameter (identifier))
{
}

ToggleButton::~ToggleButton() = default;

void ToggleButton::paintToggle (juce::Graphics& g, bool on)
{
    // Highlighted colour while hovered, plain text colour otherwise; the circle outline is drawn
    // in both states.
    g.setColour (Colours::get (this, isHovered (*this) ? Colours::TextHighlighted : Colours::Text));
    const auto circle = getLocalBounds().toFloat().withSizeKeepingCentre (circleSize, circleSize);
    if (on)
        g.fillEllipse (circle);
    g.drawEllipse (circle, 1.0f);
}

BypassBytton::BypassBytton (IComponentData& data, const juce::Identifier& identifier)
    : ToggleButton (data, identifier), callbacks (data.getParameterModel())
{
    callbacks.addCallback (
        identifier,
        [this] (juce::var value)
        {
            // A void value counts as off, so the timer runs only once the property exists and is
            // true.
            if (! value.isVoid() && static_cast<bool> (value))
            {
                blink = true;
                startTimer (blinkIntervalMs);
            }
            else
            {
                blink = false;
                stopTimer();
            }
            // Repaint after every change so the shade matches the new blink state at once.
            repaint();
        },
        true);
}

BypassBytton::~BypassBytton() { stopTimer(); }

void BypassBytton::timerCallback()
{
    blink = ! blink;
    repaint();
}

// Both texts, since either may show.
std::vector<ShownText> BypassBytton::getShownTexts() const
{
    // The same area as paintToggle, inset by 2 on each side, so the measured lines match the drawn
    // one.
    const auto r = getLocalBounds().reduced (2).toFloat();
    std::vector<ShownText> lines;
    for (const auto* text : { bypassedText, activeText })
        lines.push_back ({ text, TextFit::fitDefault (text, r.getWidth()), r });
    return lines;
}

void BypassBytton::paintToggle (juce::Graphics& g, bool on)
{
    const auto r = getLocalBounds().reduced (2).toFloat();
    const auto colour = Colours::getTextColour (this);
    g.setColour (colour);
    const auto text = juce::String (on ? bypassedText : activeText);
    TextFit::draw (g, { text, TextFit::fitDefault (text, r.getWidth()), r }, juce::Justification::centred);
    // The shade shows while the button is pressed or in the on phase of a blink; the outline below
    // depends only on mouse-over, with no touch handling.
    if (isMouseButtonDown() || blink)
    {
        g.setColour (colour.withAlpha (shadeAlpha));
        g.fillRoundedRectangle (r, cornerRadius);
    }
    if (isMouseOver())
    {
        g.setColour (colour);
        g.drawRoundedRectangle (r, cornerRadius, 1.0f);
    }
}
} // namespace cvl
