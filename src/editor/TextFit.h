#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace cvl
{
// One line of text as a component paints it: the words, the font and the room they get.
struct ShownText
{
    juce::String text;
    juce::Font font;
    juce::Rectangle<float> area;
};

// Components that paint text tell what they paint, so that a layout can be checked for texts that do
// not fit their room. The fonts returned are the ones painted. Message thread.
class ITextOwner
{
public:
    virtual ~ITextOwner() = default;
    [[nodiscard]] virtual std::vector<ShownText> getShownTexts() const = 0;
};

// Texts are never cut while a smaller font still reads: a text too wide for its room is painted in a
// smaller font, down to a legible minimum, and only below that is it shortened with an ellipsis.
namespace TextFit
{
    // The height the editor's texts start from (the graphics context's default).
    inline constexpr float defaultHeight = 14.0f;
    // Below this the embedded typeface is no longer comfortable to read at zoom 1.
    inline constexpr float minimumHeight = 10.0f;

    [[nodiscard]] bool fits (const juce::Font& font, const juce::String& text, float width);
    // `font`, or the largest smaller height (in half-pixel steps, not below the minimum) in which the
    // text fits `width`.
    [[nodiscard]] juce::Font fit (const juce::Font& font, const juce::String& text, float width);
    // The default font, fitted.
    [[nodiscard]] juce::Font fitDefault (const juce::String& text, float width);
    // Paints the line in its font, in the current colour.
    void draw (juce::Graphics& g, const ShownText& line, juce::Justification justification);
} // namespace TextFit

// A label whose font shrinks (down to the legible minimum) when its text would not fit its width.
class FittedLabel : public juce::Label
{
public:
    FittedLabel();

    void resized() override;

protected:
    void textWasChanged() override;

private:
    void refit();

    juce::Font baseFont;

    JUCE_DECLARE_NON_COPYABLE (FittedLabel)
};
} // namespace cvl
