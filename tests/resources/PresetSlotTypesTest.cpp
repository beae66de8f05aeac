#include "support/SlotTypes.h"

#include <gtest/gtest.h>

// The presets hold slot types as normalised values, which move whenever a type joins the effect table;
// their descriptions name the types. Each shipped preset must still select the types its description
// names, so a new type that was not followed by regenerating the presets fails here, not in a user's
// session.
namespace
{
const juce::File sourceRoot{ CORVANE_SOURCE_DIR };

// "ProcessorType2 = Delay" lines of a description, as slot-type identifier and type name.
std::map<juce::String, juce::String> describedSlotTypes (const juce::File& description)
{
    std::map<juce::String, juce::String> types;
    juce::StringArray lines;
    description.readLines (lines);
    for (const auto& line : lines)
    {
        const auto text = line.upToFirstOccurrenceOf ("#", false, false);
        const auto identifier = text.upToFirstOccurrenceOf ("=", false, false).trim();
        if (identifier.startsWith ("ProcessorType"))
            types[identifier] = text.fromFirstOccurrenceOf ("=", false, false).trim();
    }
    return types;
}

// The name of the type a stored slot-type value selects; "None" for an empty slot.
juce::String storedTypeName (const juce::XmlElement& state, const juce::String& identifier)
{
    for (const auto* param : state.getChildIterator())
        if (param->getStringAttribute ("id") == identifier)
        {
            const auto value = static_cast<float> (param->getDoubleAttribute ("val"));
            const auto index = juce::roundToInt (value * static_cast<float> (cvl::numSlotTypeChoices - 1));
            if (const auto* entry = cvl::findEffectType (cvl::effectTypeFromIndex (index)))
                return juce::String (entry->name.data(), entry->name.size());
            return "None";
        }
    return "(missing)";
}

void expectTypesAsDescribed (const juce::File& description, const juce::File& preset)
{
    const auto described = describedSlotTypes (description);
    const auto state = juce::parseXML (preset);
    ASSERT_NE (state, nullptr) << preset.getFullPathName();
    for (const auto& [identifier, name] : described)
        EXPECT_EQ (storedTypeName (*state, identifier), name)
            << preset.getFullPathName() << " " << identifier
            << ": regenerate with tools/starter-preset/make-starter-preset.py";
}
} // namespace

TEST (PresetSlotTypes, EveryShippedPresetSelectsTheTypesItsDescriptionNames)
{
    const auto tool = sourceRoot.getChildFile ("tools/starter-preset");
    expectTypesAsDescribed (tool.getChildFile ("StarterPreset.txt"),
                            sourceRoot.getChildFile ("resources/StarterPreset.corvane"));

    const auto descriptions =
        tool.getChildFile ("factory").findChildFiles (juce::File::findFiles, true, "*.txt");
    ASSERT_FALSE (descriptions.isEmpty());
    for (const auto& description : descriptions)
    {
        const auto relative = description.getRelativePathFrom (tool.getChildFile ("factory"));
        const auto preset =
            sourceRoot.getChildFile ("presets").getChildFile (relative).withFileExtension ("corvane");
        ASSERT_TRUE (preset.existsAsFile()) << preset.getFullPathName();
        expectTypesAsDescribed (description, preset);
    }
}
