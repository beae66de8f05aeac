/*
 * Shrinks a font in half-pixel steps until a text fits a width, never going below the minimum
 * height. FittedLabel refits its construction font whenever its size or text changes.
 */
#include "TextFit.h"

namespace cvl::TextFit
{
namespace
{
    constexpr float heightStep = 0.5f;
} // namespace

bool fits (const juce::Font& font, const juce::String& text, float width)
{
    return font.getStringWidthFloat (text) <= width;
}

juce::Font fit (const juce::Font& font, const juce::String& text, float width)
{
    auto fitted = font;
    // A 14 px font whose text never fits stops at 10 px, since 10 − 0.5 would fall below the
    // minimum. A font already at or below 10 is returned unchanged.
    while (! fits (fitted, text, width) && fitted.getHeight() - heightStep >= minimumHeight)
        fitted.setHeight (fitted.getHeight() - heightStep);
    return fitted;
}

juce::Font fitDefault (const juce::String& text, float width)
{
    return fit (juce::Font (defaultHeight), text, width);
}

void draw (juce::Graphics& g, const ShownText& line, juce::Justification justification)
{
    g.setFont (line.font);
    g.drawText (line.text, line.area, justification, true);
}
} // namespace cvl::TextFit

namespace cvl
{
FittedLabel::FittedLabel() : baseFont (getFont()) {}

void FittedLabel::resized()
{
    juce::Label::resized();
    refit();
}

void FittedLabel::textWasChanged() { refit(); }

void FittedLabel::refit()
{
    // Each refit starts from the font the label had when constructed, so after a long text a
    // shorter one grows back to full size.
    const auto room = getBorderSize().subtractedFrom (getLocalBounds()).getWidth();
    setFont (TextFit::fit (baseFont, getText(), static_cast<float> (room)));
}
} // namespace cvl
