/*
 * A small panel for one modulation amount parameter: a knob, a caption and a Remove button. The
 * owner's changed callback runs both when Remove is clicked and whenever the amount parameter
 * changes in the parameter model, so the owner's curve can follow either.
 */
#include "ModulationAmountEditor.h"

#include "editor/Colours.h"
#include "models/ModulationsModel.h"

namespace cvl
{
namespace
{
    constexpr float cornerRadius = 5.0f;
} // namespace

ModulationAmountEditor::ModulationAmountEditor (IComponentData& data, const juce::Identifier& amountId,
                                                const juce::String& title, std::function<void()> changed)
    : knob (data, amountId), amount (data.getParameter (amountId)), callbacks (data.getParameterModel())
{
    setName ("Modulation Amount Editor");
    caption.setText (title, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setInterceptsMouseClicks (false, false);
    caption.setColour (juce::Label::textColourId, Colours::get (this, Colours::Text));
    removeButton.setButtonText ("Remove");
    // changed is captured by value, so the lambda keeps its own copy. When the parameter lookup
    // failed, amount is null and Remove only notifies.
    removeButton.onClick = [this, changed]
    {
        if (amount != nullptr)
            ModulationsModel::remove (*amount);
        // The curve goes at once, not at the next poll of the values.
        if (changed)
            changed();
    };
    addAndMakeVisible (knob);
    addAndMakeVisible (caption);
    addAndMakeVisible (removeButton);
    // The new value is ignored; any change to the amount notifies the owner.
    callbacks.addCallback (
        amountId,
        [changed] (juce::var)
        {
            if (changed)
                changed();
        },
        false);
}

void ModulationAmountEditor::paint (juce::Graphics& g)
{
    Colours::paintPopupBackground (g, this, getLocalBounds().toFloat(), cornerRadius);
}

// At 150x70 the content area is 138x58 at (6,6). The knob takes a 36x36 square centred in the left
// 36 px column. After a 6 px gap, the caption takes the top 29 px of the remaining 96 px width and
// the button takes the bottom 29 px.
void ModulationAmountEditor::resized()
{
    auto area = getLocalBounds().reduced (pad);
    knob.setBounds (area.removeFromLeft (knobSize).withSizeKeepingCentre (knobSize, knobSize));
    area.removeFromLeft (pad);
    caption.setBounds (area.removeFromTop (area.getHeight() / 2));
    removeButton.setBounds (area);
}
} // namespace cvl
