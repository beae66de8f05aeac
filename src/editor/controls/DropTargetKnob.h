/*
 * Layers drop handling over any knob type built from component data and a parameter id. It accepts
 * only drags whose description names a modulator. On entry it asks the served slider whether it
 * can take that modulator, and on drop it hands the modulator over. The hover state drives
 * paintOverChildren and is cleared on exit and on drop.
 */
#pragma once

#include "ModulatedParameterSlider.h"
#include "ModulatorDragSource.h"
#include "editor/Colours.h"

namespace cvl
{
// A modulated knob that takes modulators dropped on it. While a modulator is dragged over it, it
// shows whether it can take it: a ring when it can, a struck-out ring when it cannot.
template <typename Knob>
class DropTargetKnob : public Knob, public juce::DragAndDropTarget
{
public:
    DropTargetKnob (IComponentData& componentData, const juce::Identifier& parameterId,
                    ModulatedParameterSlider& sliderToServe)
        : Knob (componentData, parameterId), slider (sliderToServe)
    {
    }

    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        // An empty modulator name means the drag carries no modulator, and the knob ignores it.
        return ModulatorDragSource::modulatorOf (details.description).isNotEmpty();
    }

    void itemDragEnter (const SourceDetails& details) override
    {
        const auto modulator = ModulatorDragSource::modulatorOf (details.description);
        // The slider is asked once, on entry; the answer is not re-checked while the drag moves
        // over the knob.
        hovering = slider.canTake (modulator) ? Hover::Accepts : Hover::Refuses;
        this->repaint();
    }

    void itemDragExit (const SourceDetails&) override
    {
        hovering = Hover::None;
        this->repaint();
    }

    void itemDropped (const SourceDetails& details) override
    {
        // The mark is cleared before the hand-over, so the ring is gone even when taking the
        // modulator changes the knob.
        hovering = Hover::None;
        this->repaint();
        slider.takeModulator (ModulatorDragSource::modulatorOf (details.description));
    }

    void paintOverChildren (juce::Graphics& g) override
    {
        if (hovering == Hover::None)
            return;
        const auto side = static_cast<float> (std::min (this->getWidth(), this->getHeight()));
        // The ring is the largest centred square, inset by 1 pixel so the stroke stays inside the
        // bounds.
        const auto ring = this->getLocalBounds().toFloat().withSizeKeepingCentre (side, side).reduced (1.0f);
        if (hovering == Hover::Accepts)
        {
            g.setColour (Colours::get (this, Colours::TextHighlighted));
            g.drawEllipse (ring, 3.0f);
            return;
        }
        g.setColour (Colours::get (this, Colours::TextDisabled));
        g.drawEllipse (ring, 2.0f);
        // For a 60-pixel side the diagonal is about 60 × 0.5 × 1.414 / 2 ≈ 21.2. The strike
        // therefore runs about 30 pixels each way from the centre, out to roughly the ring.
        const auto diagonal = side * 0.5f * juce::MathConstants<float>::sqrt2 / 2.0f;
        const auto c = ring.getCentre();
        g.drawLine (c.x - diagonal, c.y + diagonal, c.x + diagonal, c.y - diagonal, 2.0f);
    }

    [[nodiscard]] bool isShowingDrop() const noexcept { return hovering != Hover::None; }

private:
    enum class Hover
    {
        None,
        Accepts,
        Refuses
    };

    ModulatedParameterSlider& slider;
    Hover hovering = Hover::None;
};
} // namespace cvl
