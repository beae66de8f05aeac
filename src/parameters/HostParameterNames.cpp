/*
 * Derives the full and brief names hosts show for each parameter from its stored identifier.
 * forIdentifier splits the identifier into a name and a modulation class. An empty class goes to
 * the global rules; otherwise the macro, effect-slot, LFO and vector-space rules are tried in
 * turn. The parameter's own word is translated through the table. Anything no rule matches falls
 * back to the identifier's display words, and apply sets the resulting names on each parameter of
 * the library's own type.
 */
#include "HostParameterNames.h"

#include "effects/EffectTypes.h"
#include "parameters/ParameterId.h"

#include <exl_parameters/exl_parameters.h>

namespace cvl
{
namespace
{
    struct Words
    {
        const char* token;
        const char* full;
        const char* brief;
    };

    // Tokens of identifiers and the words hosts show for them. The LFOs' "Frequency" and "Scale" are
    // their rate and depth.
    constexpr Words parameterWords[] = {
        { "Frequency", "Rate", "Rate" },
        { "Scale", "Depth", "Dpt" },
        { "SyncType", "Sync", "Sync" },
        { "Enable", "On", "On" },
        { "Shape", "Shape", "Shp" },
        { "Type", "Type", "Type" },
        { "X", "X", "X" },
        { "Y", "Y", "Y" },
        { "Cutoff", "Cutoff", "Cut" },
        { "Order", "Order", "Ord" },
        { "Pan", "Pan", "Pan" },
        { "Gain", "Gain", "Gain" },
        { "Time", "Time", "Time" },
        { "DelayTime", "Time", "Time" },
        { "Feedback", "Feedback", "Fb" },
        { "Mix", "Mix", "Mix" },
        { "Amount", "Amount", "Amt" },
    };

    // Linear search over the table; it returns nullptr when no token matches the text exactly.
    const Words* findWords (const juce::String& token, const Words* begin, const Words* end)
    {
        for (auto* w = begin; w != end; ++w)
            if (token == w->token)
                return w;
        return nullptr;
    }

    HostParameterNames wordsFor (const juce::String& token)
    {
        if (const auto* w = findWords (token, std::begin (parameterWords), std::end (parameterWords)))
            return { w->full, w->brief };
        // An unknown token is shown as its display words for both names, so its brief name is not
        // shortened.
        const auto display = ParameterId::toDisplayString (token);
        return { display, display };
    }

    HostParameterNames joined (const juce::String& fullPrefix, const juce::String& briefPrefix,
                               const HostParameterNames& words)
    {
        return { fullPrefix + " " + words.full, briefPrefix + " " + words.brief };
    }

    // "Lfo3" with prefix "Lfo" gives 3; anything else gives 0.
    int numberAfter (const juce::String& text, const juce::String& prefix)
    {
        if (! text.startsWith (prefix))
            return 0;
        const auto rest = text.substring (prefix.length());
        // Only a non-empty run of digits counts, so "Lfo" and "Lfo3a" both give 0. Callers treat 0
        // as no match.
        return rest.containsOnly ("0123456789") && rest.isNotEmpty() ? rest.getIntValue() : 0;
    }

    // "DelayFeedback1" gives slot 2, effect "Delay" and parameter "Feedback".
    std::optional<HostParameterNames> effectNames (const juce::String& name)
    {
        // For "DelayFeedback1", firstDigit is 13, base is "DelayFeedback" and slot is "1". A name
        // with no digit gives -1 and one that starts with a digit gives 0; the check below rejects
        // both.
        const auto firstDigit = name.indexOfAnyOf ("0123456789");
        const auto base = name.substring (0, firstDigit);
        const auto slot = name.substring (firstDigit);
        if (firstDigit <= 0 || ! slot.containsOnly ("0123456789"))
            return std::nullopt;
        // The effect's name (the first token of an effect parameter's name) as the table spells it.
        for (const auto& effect : effectTypes())
        {
            const auto token = juce::String (effect.name.data(), effect.name.size());
            // Some text must follow the effect's token to name the parameter. The first table
            // entry that prefixes the base wins.
            if (base.startsWith (token) && base.length() > token.length())
            {
                // Effect slots are stored from 0 and shown from 1: the suffix 1 gives "Slot 2
                // Delay Feedback", and the brief name starts with "S2".
                const auto slotNumber = juce::String (slot.getIntValue() + 1);
                const auto words = wordsFor (base.substring (token.length()));
                return joined ("Slot " + slotNumber + " " + token,
                               "S" + slotNumber + " " +
                                   juce::String (effect.briefName.data(), effect.briefName.size()),
                               words);
            }
        }
        return std::nullopt;
    }

    std::optional<HostParameterNames> globalNames (const juce::String& name)
    {
        if (name == "VoiceCount")
            return HostParameterNames{ "Voices", "Voices" };
        if (name == "Mix" || name == "Bypass")
            return HostParameterNames{ name, name };
        // ProcessorType identifiers are already numbered from 1, so no offset is added here.
        if (const auto slot = numberAfter (name, "ProcessorType"); slot > 0)
            return HostParameterNames{ "Slot " + juce::String (slot) + " Type",
                                       "S" + juce::String (slot) + " Type" };
        return std::nullopt;
    }

    std::optional<HostParameterNames> ownedNames (const ParameterId& id)
    {
        if (id.name == "Macro" && id.modClass.containsOnly ("0123456789"))
            return HostParameterNames{ "Macro " + id.modClass, "M" + id.modClass };
        if (id.modClass == "Effect")
            return effectNames (id.name);
        if (const auto lfo = numberAfter (id.modClass, "Lfo"); lfo > 0)
            return joined ("LFO " + juce::String (lfo), "L" + juce::String (lfo), wordsFor (id.name));

        // A vector-space class looks like "VectorSpace1" or "VectorSpace1Transform2". The part
        // before "Transform" gives the space number and the part from it gives the transform
        // number, so the brief name becomes "V1T2 X".
        const auto transformAt = id.modClass.indexOf ("Transform");
        const auto spaceClass = transformAt < 0 ? id.modClass : id.modClass.substring (0, transformAt);
        const auto space = numberAfter (spaceClass, "VectorSpace");
        if (space <= 0)
            return std::nullopt;
        const auto spaceText = juce::String (space);
        if (transformAt < 0)
            return joined ("Space " + spaceText, "V" + spaceText, wordsFor (id.name));
        const auto transform = numberAfter (id.modClass.substring (transformAt), "Transform");
        if (transform <= 0)
            return std::nullopt;
        const auto transformText = juce::String (transform);
        return joined ("Space " + spaceText + " Transform " + transformText,
                       "V" + spaceText + "T" + transformText, wordsFor (id.name));
    }
} // namespace

HostParameterNames HostParameterNames::forIdentifier (const juce::String& identifier)
{
    const auto id = ParameterId::fromString (identifier);
    auto names = id.modClass.isEmpty() ? globalNames (id.name) : ownedNames (id);
    if (names.has_value())
        return *names;
    // An identifier without a rule of its own still gets a readable, unique name: its words.
    auto display = ParameterId::toDisplayString (identifier);
    // Replacing is repeated until no double space is left, so a run of any length shrinks to one
    // space.
    while (display.contains ("  "))
        display = display.replace ("  ", " ");
    return { display, display };
}

void HostParameterNames::apply (juce::AudioProcessor& processor)
{
    // Only parameters of the library's own type get names; any other parameter keeps the names it
    // already had.
    for (auto* parameter : processor.getParameters())
        if (auto* ours = dynamic_cast<exl::Parameter*> (parameter))
        {
            const auto names = forIdentifier (ours->getIdentifier().toString());
            ours->setHostNames (names.full, names.brief);
        }
}
} // namespace cvl
