/*
 * Keeps a parameter's label text in step with the parameter model. The constructor picks the
 * display name and registers model callbacks. Each callback stores the new normalised value or
 * sync type and rebuilds the text, and paint draws that text fitted to the bounds. A frequency
 * parameter also listens to its class's sync type: it shows hertz when the sync type is zero and a
 * note length otherwise.
 */
#include "SliderLabel.h"

#include "editor/Colours.h"
#include "modulation/TempoSyncUtility.h"

#include <exl_parameters/exl_parameters.h>

namespace cvl
{
namespace
{
    constexpr int lengthSteps = 9;
    constexpr int standardSync = 1;
    constexpr int tripletSync = 2;
    constexpr int syncTypeCount = static_cast<int> (ParameterHelpers::enumCount<TempoSyncUtility::Type>);

    // A void value, such as a property the model does not hold yet, reads as 0.
    float normalised (const juce::var& value) { return value.isVoid() ? 0.0f : static_cast<float> (value); }
} // namespace

SliderLabel::SliderLabel (IComponentData& data, const juce::Identifier& identifier)
    : parameter (data.getParameter (identifier)), callbacks (data.getParameterModel()),
      name (identifier.toString())
{
    // A non-empty caption from an exl::Parameter replaces the identifier text as the name; any
    // other parameter type or an empty caption keeps the identifier.
    if (const auto* own = dynamic_cast<exl::Parameter*> (parameter);
        own != nullptr && own->getCaption().isNotEmpty())
        name = own->getCaption();
    juce::Component::setName (name);
    initTextCallbacks (ParameterId::fromString (identifier.toString()));
}

void SliderLabel::setName (const juce::String& newName)
{
    name = newName;
    juce::Component::setName (newName);
    rebuildText();
}

void SliderLabel::initTextCallbacks (const ParameterId& id)
{
    frequency = id.name == "Frequency";
    if (frequency)
        callbacks.addCallback (
            juce::Identifier ("SyncType_" + id.modClass),
            [this] (juce::var value)
            {
                // The sync type is stored as a choice index, and only a repaint follows; the text
                // is rebuilt on the next value change.
                syncType = exl::choiceIndexFromNormalised (normalised (value), syncTypeCount);
                repaint();
            },
            true);
    callbacks.addCallback (
        id.toIdentifier(),
        [this] (juce::var value)
        {
            lastValue = normalised (value);
            rebuildText();
        },
        true);
}

void SliderLabel::rebuildText()
{
    if (! frequency)
    {
        const auto valueText =
            parameter != nullptr ? parameter->getText (lastValue, maximumTextLength) : juce::String();
        text = name + ": " + valueText;
    }
    else if (syncType == 0)
    {
        // Unsynced: the value goes through the hertz range and shows with two decimals.
        text = name + ": " + juce::String (TempoSyncUtility::HzRange.convertFrom0to1 (lastValue), 2) + "hz";
    }
    else
    {
        // Truncating 0 to 1 onto indices 0 to 9, then forcing even indices for standard sync and
        // odd for triplet. For example, 0.5 gives 4, which standard keeps and triplet raises to 5;
        // 0.35 gives 3, which standard lowers to 2.
        auto index = static_cast<int> (static_cast<float> (lengthSteps) * lastValue);
        if (syncType == standardSync && index % 2 != 0)
            --index;
        if (syncType == tripletSync && index % 2 == 0)
            ++index;
        // Values outside 0 to 1 would give indices beyond 0 to 9; the clamp keeps the cast to
        // Length in range.
        lengthIndex = std::clamp (index, 0, lengthSteps);
        text = name + ": " +
               TempoSyncUtility::LengthToString (static_cast<TempoSyncUtility::Length> (lengthIndex));
    }
    repaint();
}

std::vector<ShownText> SliderLabel::getShownTexts() const
{
    const auto area = getLocalBounds().toFloat();
    // One line covering the whole component with a font fitted to its width; paint draws this same
    // line.
    return { { text, TextFit::fitDefault (text, area.getWidth()), area } };
}

void SliderLabel::paint (juce::Graphics& g)
{
    g.setColour (Colours::get (this, Colours::Text));
    TextFit::draw (g, getShownTexts().front(), juce::Justification::centred);
}
} // namespace cvl
