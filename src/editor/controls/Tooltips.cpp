/*
 * Maps components to hover texts and pushes the one under the mouse into the UI model. On first
 * use, set adds this object as a deep mouse listener, so events from the component's children
 * arrive too. find walks up the parent chain to the nearest registered text. The destructor
 * detaches from registered components that still exist.
 */
#include "Tooltips.h"

#include "ModulatedParameterSlider.h"
#include "Slider.h"
#include "models/UiModel.h"

namespace cvl
{
const juce::Identifier Tooltips::TextProperty{ "CorvaneTooltip" };

Tooltips::Tooltips (juce::ValueTree uiModel) : ui (std::move (uiModel)) {}

Tooltips::~Tooltips()
{
    for (auto& component : listened)
        if (component != nullptr)
            component->removeMouseListener (this);
}

void Tooltips::set (juce::Component& component, const juce::String& text)
{
    // Only the first set for a component adds the listener, so later calls replace the text
    // without adding another listener.
    if (texts.find (&component) == texts.end())
    {
        component.addMouseListener (this, true);
        listened.emplace_back (&component);
    }
    texts[&component] = text;
    component.getProperties().set (TextProperty, text);
}

void Tooltips::set (ModulatedParameterSlider& slider, const juce::String& text)
{
    // A slider that has no knob gets no text.
    if (auto* knob = slider.getKnob())
        set (*knob, text);
}

juce::String Tooltips::get (const juce::Component& component) const
{
    const auto found = texts.find (&component);
    return found == texts.end() ? juce::String() : found->second;
}

const juce::String* Tooltips::find (const juce::Component* component) const
{
    // The nearest registered ancestor wins: a child with no text of its own shows its registered
    // parent's text.
    for (; component != nullptr; component = component->getParentComponent())
        if (const auto found = texts.find (component); found != texts.end())
            return &found->second;
    return nullptr;
}

void Tooltips::mouseEnter (const juce::MouseEvent& event)
{
    if (const auto* text = find (event.eventComponent))
        ui.setProperty (UiModel::Tooltip, *text, nullptr);
}

void Tooltips::mouseExit (const juce::MouseEvent& event)
{
    // Only registered components and their children reach this listener.
    if (find (event.eventComponent) != nullptr)
        ui.setProperty (UiModel::Tooltip, juce::String(), nullptr);
}
} // namespace cvl
