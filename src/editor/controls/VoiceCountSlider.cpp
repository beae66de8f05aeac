/*
 * Shows the voice count as dots laid out in two rows of cellsPerRow, one dot per possible voice up
 * to the range's larger end. A click on a dot sets the count to that dot's one-based index, and
 * the wheel steps the choice by one. Each change is wrapped in its own gesture. Painting lights
 * the dots below the count and brightens unlit dots up to the hovered one.
 */
#include "VoiceCountSlider.h"

#include "editor/Colours.h"

namespace cvl
{
const juce::Identifier VoiceCountSlider::Identifier{ "VoiceCount" };

VoiceCountSlider::VoiceCountSlider (IComponentData& data)
    : exl::SliderVisualizerBase (data.getParameterModel(), Identifier),
      handler (data.getParameter (Identifier))
{
}

int VoiceCountSlider::getCellCount() const noexcept
{
    const auto range = handler.gestureGetRange();
    // The larger end of the range is used, rounded, whichever order the range is in.
    return juce::roundToInt (std::max (range.start, range.end));
}

juce::Rectangle<float> VoiceCountSlider::cellBounds (int index) const
{
    const auto w = static_cast<float> (getWidth()) / static_cast<float> (cellsPerRow);
    const auto h = static_cast<float> (getHeight()) / 2.0f;
    // Cells fill row by row: if cellsPerRow were 8, index 10 would land in column 2 of the second
    // row.
    return { static_cast<float> (index % cellsPerRow) * w, static_cast<float> (index / cellsPerRow) * h, w,
             h };
}

int VoiceCountSlider::cellAt (juce::Point<float> position) const
{
    for (int i = 0; i < getCellCount(); ++i)
        if (cellBounds (i).contains (position))
            return i;
    // -1 means the point is on no cell; mouseDown ignores it.
    return -1;
}

void VoiceCountSlider::mouseMove (const juce::MouseEvent& event)
{
    if (const auto cell = cellAt (event.position); cell >= 0)
        hovered = cell;
    repaint();
}

void VoiceCountSlider::mouseExit (const juce::MouseEvent&)
{
    hovered = -1;
    repaint();
}

void VoiceCountSlider::mouseDown (const juce::MouseEvent& event)
{
    const auto cell = cellAt (event.position);
    if (cell < 0)
        return;
    handler.gestureBegin();
    // Cell i selects i + 1 voices, so the first dot means one voice.
    handler.gestureSetRangedValue (static_cast<float> (cell + 1));
    handler.gestureEnd();
}

void VoiceCountSlider::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    handler.gestureBegin();
    // Wheel up steps the choice by one, wheel down by minus one.
    exl::ChoiceParameterGesture (handler).affectChoice (wheel.deltaY > 0.0f ? 1 : -1);
    handler.gestureEnd();
}

void VoiceCountSlider::paintValue (juce::Graphics& g, float value)
{
    const auto count = exl::choiceIndexFromNormalised (handler.gestureGetRange(), value);
    const auto colour = Colours::getTextColour (this);
    for (int i = 0; i < getCellCount(); ++i)
    {
        // Dots below the count use the text colour's own alpha; the others are dimmed, less so up
        // to the hovered index.
        const auto alpha =
            i < count ? colour.getAlpha() : (i <= hovered ? juce::uint8 (0x4c) : juce::uint8 (0x26));
        g.setColour (colour.withAlpha (alpha));
        g.fillEllipse (cellBounds (i).withSizeKeepingCentre (dotSize, dotSize));
    }
}
} // namespace cvl
