/*
 * Checks the effect type table against the parameter system and the slot type menu. The first test
 * builds each type's bank in its own director and walks every float and choice parameter it
 * declares. For each one it checks the parsed identifier, the slot number and the names the host
 * shows. The second test checks that the menu is "None" followed by the table in order, and that
 * indices and types map to each other in both directions.
 */
#include "effects/EffectTypes.h"
#include "parameters/HostParameterNames.h"
#include "parameters/ParameterId.h"

#include <gtest/gtest.h>

// Each type's bank declares the host parameters of slots 0 to 2, every one named after the type's
// entry: the name is what the host names, the editor's slot moves and the state rely on.
TEST (EffectTypes, EveryTypeDeclaresItsSlotsParametersUnderItsName)
{
    for (const auto& entry : cvl::effectTypes())
    {
        // The name is built from its data and size, so only the entry's own characters are used.
        const auto name = juce::String (entry.name.data(), entry.name.size());
        // A fresh director for each type means only this bank's parameters are walked below.
        cvl::ParameterDirector director;
        const auto bank = entry.makeBank (director);
        ASSERT_NE (bank, nullptr) << name;

        // Counts the parameters found per slot, so that the three slots can be compared after the
        // walk.
        std::array<int, cvl::IEffectBank::numSlots> perSlot{};
        const auto check = [&] (const juce::Identifier& identifier)
        {
            const auto id = cvl::ParameterId::fromString (identifier.toString());
            EXPECT_TRUE (id.name.startsWith (name)) << identifier.toString();
            EXPECT_EQ (id.modClass, "Effect") << identifier.toString();
            // The slot is the number at the end of the parameter name, e.g. a name ending in "2"
            // gives slot 2. Anything outside 0 to 2 stops this type's checks before the counter is
            // indexed.
            const auto slot = id.name.getTrailingIntValue();
            ASSERT_TRUE (slot >= 0 && slot < 3) << identifier.toString();
            ++perSlot[static_cast<std::size_t> (slot)];
            const auto hostNames = cvl::HostParameterNames::forIdentifier (identifier.toString());
            // Host names number slots from 1, so slot 0 must read "Slot 1 " followed by the type's
            // name, and "S1 " followed by its brief name in the short form.
            EXPECT_TRUE (hostNames.full.startsWith ("Slot " + juce::String (slot + 1) + " " + name))
                << hostNames.full;
            EXPECT_TRUE (
                hostNames.brief.startsWith ("S" + juce::String (slot + 1) + " " +
                                            juce::String (entry.briefName.data(), entry.briefName.size())))
                << hostNames.brief;
        };
        for (const auto& options : director.external.getFloatOptions())
            check (options.identifier);
        for (const auto& options : director.external.getChoiceOptions())
            check (options.identifier);
        // Every slot must declare at least one parameter, and all three slots the same number.
        EXPECT_GT (perSlot[0], 0) << name;
        EXPECT_EQ (perSlot[0], perSlot[1]) << name;
        EXPECT_EQ (perSlot[0], perSlot[2]) << name;
    }
}

TEST (EffectTypes, SlotTypeChoicesAreNoneAndTheTableInOrder)
{
    // Menu index 0 is None and index i is table entry i - 1, so there is one more choice than
    // there are table entries.
    const auto choices = cvl::effectTypeChoices();
    ASSERT_EQ (choices.size(), cvl::numSlotTypeChoices);
    EXPECT_EQ (choices[0], " None");
    EXPECT_EQ (cvl::effectTypeFromIndex (0), cvl::IEffectProcessor::Type::None);
    // None has no table entry, so looking it up gives null rather than an entry.
    EXPECT_EQ (cvl::findEffectType (cvl::IEffectProcessor::Type::None), nullptr);
    for (int index = 1; index < cvl::numSlotTypeChoices; ++index)
    {
        const auto& entry = cvl::effectTypes()[static_cast<std::size_t> (index - 1)];
        EXPECT_EQ (cvl::effectTypeFromIndex (index), entry.type);
        EXPECT_EQ (cvl::findEffectType (entry.type), &entry);
        // Spaces are stripped before comparing, so padding in the menu text does not affect the
        // match.
        EXPECT_EQ (choices[index].removeCharacters (" "),
                   juce::String (entry.name.data(), entry.name.size()));
    }
    // Indices below 0 or past the last choice fall back to None instead of reaching into the
    // table.
    for (const auto outside : { -1, cvl::numSlotTypeChoices, 1000 })
        EXPECT_EQ (cvl::effectTypeFromIndex (outside), cvl::IEffectProcessor::Type::None) << outside;
}
