/*
 * Moves parameter values between effect slots and between named parameters. Each new value is
 * written inside its own begin and end change gesture. swapProcessors exchanges two slots' type
 * choices, then every parameter of the two effects together with their poly-modulator amounts.
 * swapParameters and resetParameter act on one pair or one parameter and, on request, on its
 * mono-modulator amounts too.
 */
#include "ParameterSwap.h"

#include "effects/EffectTypes.h"
#include "modulation/Modulators.h"

#include <exl_parameters/exl_parameters.h>

#include <map>

namespace cvl
{
namespace
{
    void setInGesture (juce::RangedAudioParameter& parameter, float normalised)
    {
        // Begin, set and end bracket each write, so every value lands as its own complete gesture.
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalised);
        parameter.endChangeGesture();
    }

    juce::Identifier slotTypeId (int slot)
    {
        // Slot type parameters are numbered from one: slot 0 reads ProcessorType1.
        return juce::Identifier ("ProcessorType" + juce::String (slot + 1));
    }

    // The name of the effect a slot-type value selects (the first token of its parameters' names);
    // empty for an empty slot.
    juce::String typeName (float normalised)
    {
        const auto index = exl::choiceIndexFromNormalised (normalised, numSlotTypeChoices);
        if (const auto* entry = findEffectType (effectTypeFromIndex (index)))
            return juce::String (entry->name.data(), entry->name.size());
        return {};
    }
} // namespace

void swapProcessors (IComponentData& data, int slot, bool left)
{
    // left picks the slot below. If either slot has no type parameter, the call does nothing.
    const auto other = left ? slot - 1 : slot + 1;
    auto* typeA = data.getParameter (slotTypeId (slot));
    auto* typeB = data.getParameter (slotTypeId (other));
    if (typeA == nullptr || typeB == nullptr)
        return;
    const auto vs = typeA->getValue();
    const auto vo = typeB->getValue();
    // Both type values were read before either is set, so each slot takes the other's old type.
    setInGesture (*typeA, vo);
    setInGesture (*typeB, vs);

    // Names come from the values read before the swap, so each still names the effect that was in
    // its slot.
    const auto nameS = typeName (vs);
    const auto nameO = typeName (vo);
    const auto valueOf = [&data] (const juce::String& identifier) -> std::optional<float>
    {
        if (const auto* parameter = data.getParameter (identifier))
            return parameter->getValue();
        return std::nullopt;
    };

    // Everything is read before anything is written, so the exchange is symmetric.
    std::map<juce::String, float> values;
    const auto exchange = [&] (const juce::String& a, const juce::String& b)
    {
        const auto va = valueOf (a);
        const auto vb = valueOf (b);
        if (va && vb)
        {
            values[b] = *va;
            values[a] = *vb;
        }
    };
    // The effect suffix ends every per-slot parameter identifier built below.
    const auto effect = "_" + IEffectProcessor::EffectModClass;
    for (const auto& identifier : data.getParameterIds())
    {
        const auto text = identifier.toString();
        // An empty slot names no parameter; only real effect names select the parameters that move.
        const auto matches = [&text] (const juce::String& name)
        { return name.isNotEmpty() && text.contains (name); };
        // Only identifiers that contain one of the two effect names move. Identifiers from both
        // slots that give the same name build the same pair, so the map ends with one entry per
        // target.
        if (! matches (nameS) && ! matches (nameO))
            continue;
        const auto n = getParamName (text);
        if (n.isEmpty())
            continue;
        // For a name n with slot 2 and other 3, this pairs n followed by 2 with n followed by 3,
        // each ending in the effect suffix.
        const auto a = n + juce::String (slot) + effect;
        const auto b = n + juce::String (other) + effect;
        exchange (a, b);
        // Order and Type identifiers exchange only their base values, not per-modulator amounts.
        if (text.contains ("Order") || text.contains ("Type"))
            continue;
        for (const auto& [id, name] : PolyModulators::IdNameArray)
        {
            const auto m = "_" + PolyModulators::nameString (id);
            // Each poly modulator's amount on the pair is exchanged under the same rule: both
            // sides must exist.
            exchange (a + m, b + m);
        }
    }
    // Writes come last, in the map's key order; a pair with either side missing was never stored.
    for (const auto& [identifier, value] : values)
        if (auto* parameter = data.getParameter (identifier))
            setInGesture (*parameter, value);
}

void swapParameters (IComponentData& data, const juce::Identifier& x, const juce::Identifier& y)
{
    auto* px = data.getParameter (x);
    auto* py = data.getParameter (y);
    if (px == nullptr || py == nullptr)
        return;
    const auto vx = px->getValue();
    const auto vy = py->getValue();
    // Both values are read first, so each parameter takes the other's old value.
    setInGesture (*px, vy);
    setInGesture (*py, vx);
}

void swapParameters (IComponentData& data, const ParameterId& a, const ParameterId& b, bool withModulations)
{
    swapParameters (data, a.toIdentifier(), b.toIdentifier());
    // Modulator amounts follow only a base parameter: a pair that already names a modulator, or a
    // false withModulations, stops here.
    if (! withModulations || a.modulator.isNotEmpty())
        return;
    for (const auto& [id, name] : MonoModulators::IdNameArray)
    {
        const auto m = MonoModulators::nameString (id);
        // Each mono modulator's amount is exchanged between the two base parameters, keeping each
        // side's name and class.
        swapParameters (data, ParameterId{ a.name, a.modClass, m }.toIdentifier(),
                        ParameterId{ b.name, b.modClass, m }.toIdentifier());
    }
}

void resetParameter (IComponentData& data, const ParameterId& p, bool withModulations)
{
    const auto reset = [&data] (const juce::Identifier& identifier)
    {
        // An identifier with no parameter is skipped; the others return to their own defaults.
        if (auto* parameter = data.getParameter (identifier))
            setInGesture (*parameter, parameter->getDefaultValue());
    };
    reset (p.toIdentifier());
    // As with swapping, only a base parameter with withModulations set goes on to reset its
    // mono-modulator amounts.
    if (! withModulations || p.modulator.isNotEmpty())
        return;
    for (const auto& [id, name] : MonoModulators::IdNameArray)
        reset (ParameterId{ p.name, p.modClass, MonoModulators::nameString (id) }.toIdentifier());
}
} // namespace cvl
