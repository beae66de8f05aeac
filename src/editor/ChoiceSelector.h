#pragma once

#include "TextFit.h"

#include <exl_gui/exl_gui.h>

namespace cvl
{
// The editor's look of a column of option buttons for a choice parameter: text in the text colour,
// a faint rounded highlight when hovered or selected. Message thread.
class ChoiceSelector : public exl::ChoiceSelector, public ITextOwner
{
public:
    static constexpr int buttonGap = 6;

    explicit ChoiceSelector (juce::RangedAudioParameter* parameter);

    void paintBackground (juce::Graphics& g, juce::Rectangle<float> bounds) override;
    void paintSelectorButton (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& text,
                              bool hovered, bool selected) override;
    // One line per option, in the selector's coordinates.
    [[nodiscard]] std::vector<ShownText> getShownTexts() const override;

private:
    [[nodiscard]] static ShownText lineFor (juce::Rectangle<float> bounds, const juce::String& text);
};
} // namespace cvl
