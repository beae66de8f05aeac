/*
 * Builds an effect slot's knob and its label from one parameter id joined from effect name,
 * parameter name and slot number. The label is named from the parameter's caption, or else from
 * the id. The label is laid out under a square knob.
 */
#include "DspSlider.h"

#include "effects/EffectTypes.h"

#include <exl_parameters/exl_parameters.h>

namespace cvl
{
DspSlider::DspSlider (IComponentData& data, const juce::String& effectName, const juce::String& parameterName,
                      int slot, const juce::String& scope)
    : id{ effectName + parameterName + juce::String (slot), scope, {} }, slider (data, id),
      label (data, id.toIdentifier())
{
    // A non-empty caption on an exl::Parameter wins over the name derived from the id.
    auto name = labelNameFor (id.toString());
    if (const auto* own = dynamic_cast<exl::Parameter*> (data.getParameter (id.toIdentifier()));
        own != nullptr && own->getCaption().isNotEmpty())
        name = own->getCaption();
    label.setName (name);
}

juce::String DspSlider::labelNameFor (const juce::String& identifier)
{
    // Every effect name goes, so the Diffuser's "DiffuserDelayTime" reads "Time" as the Delay's does.
    auto text = identifier.replaceFirstOccurrenceOf ("_Effect", {});
    for (const auto& entry : effectTypes())
        text = text.replaceFirstOccurrenceOf (juce::String (entry.name.data(), entry.name.size()), {});
    // Digits go after the effect names, e.g. "DistortionAmount2_Effect" becomes "Amount2" and then
    // "Amount".
    text = text.removeCharacters ("0123456789");
    juce::String spaced;
    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];
        // A space goes before every letter but the first that changes under lowercasing, e.g.
        // "DelayTime" reads "Delay Time".
        if (i > 0 && c != juce::CharacterFunctions::toLowerCase (c))
            spaced << ' ';
        spaced << juce::String::charToString (c);
    }
    return spaced;
}

void DspSlider::addTo (juce::Component& parent)
{
    slider.addTo (parent);
    parent.addAndMakeVisible (label);
}

void DspSlider::setBounds (juce::Rectangle<int> area)
{
    // The label takes up to 30 pixels off the bottom, less when the area is shorter. The knob is
    // the largest square centred in what remains.
    label.setBounds (area.removeFromBottom (std::min (labelHeight, area.getHeight())));
    const auto q = std::min (area.getWidth(), area.getHeight());
    const auto square = juce::Rectangle<int> (q, q).withCentre (area.getCentre());
    slider.setBounds (square);
}
} // namespace cvl
