/*
 * Tests the host-facing names of parameters. HostParameterNames::forIdentifier turns an identifier
 * into a full name and a brief name, with one rule for each kind: global controls, slot types,
 * macros, LFO controls, vector space transforms and effect controls. Identifiers that match no
 * rule are split into words. The processor reports these names through getName, giving the full
 * name when it fits the host's limit and otherwise the brief name cut to length. The declared
 * names and the identifiers themselves stay as they were.
 */
#include "parameters/HostParameterNames.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
TEST (HostParameterNames, NamesEachKindOfParameterFromItsIdentifier)
{
    struct Case
    {
        const char* identifier;
        const char* full;
        const char* brief;
    };
    // Effect identifiers carry a zero-based slot number, which the names show one higher:
    // DelayTime1_Effect becomes Slot 2.
    const Case cases[] = {
        { "Mix", "Mix", "Mix" },
        { "VoiceCount", "Voices", "Voices" },
        { "Bypass", "Bypass", "Bypass" },
        { "ProcessorType1", "Slot 1 Type", "S1 Type" },
        { "ProcessorType3", "Slot 3 Type", "S3 Type" },
        { "Macro_4", "Macro 4", "M4" },
        { "Frequency_Lfo3", "LFO 3 Rate", "L3 Rate" },
        { "Scale_Lfo6", "LFO 6 Depth", "L6 Dpt" },
        { "SyncType_Lfo1", "LFO 1 Sync", "L1 Sync" },
        { "Enable_Lfo2", "LFO 2 On", "L2 On" },
        { "Shape_Lfo5", "LFO 5 Shape", "L5 Shp" },
        { "Shape_VectorSpace2", "Space 2 Shape", "V2 Shp" },
        { "X_VectorSpace1Transform2", "Space 1 Transform 2 X", "V1T2 X" },
        { "Y_VectorSpace3Transform4", "Space 3 Transform 4 Y", "V3T4 Y" },
        { "Type_VectorSpace2Transform1", "Space 2 Transform 1 Type", "V2T1 Type" },
        { "Enable_VectorSpace1Transform3", "Space 1 Transform 3 On", "V1T3 On" },
        { "DelayTime1_Effect", "Slot 2 Delay Time", "S2 Dly Time" },
        { "DelayFeedback0_Effect", "Slot 1 Delay Feedback", "S1 Dly Fb" },
        { "DiffuserDelayTime2_Effect", "Slot 3 Diffuser Time", "S3 Dif Time" },
        { "AllpassOrder0_Effect", "Slot 1 Allpass Order", "S1 AP Ord" },
        { "BalancePan1_Effect", "Slot 2 Balance Pan", "S2 Bal Pan" },
        { "DistortionAmount2_Effect", "Slot 3 Distortion Amount", "S3 Dist Amt" },
        { "FilterCutoff0_Effect", "Slot 1 Filter Cutoff", "S1 Flt Cut" },
        // Identifiers without a rule of their own keep their words.
        { "SomethingNew", "Something New", "Something New" },
        { "WobbleDepth0_Effect", "Wobble Depth 0 Effect", "Wobble Depth 0 Effect" },
    };
    for (const auto& c : cases)
    {
        const auto names = cvl::HostParameterNames::forIdentifier (c.identifier);
        EXPECT_EQ (names.full, c.full) << c.identifier;
        EXPECT_EQ (names.brief, c.brief) << c.identifier;
    }
}

// Hosts list the parameters by these names in automation lanes, so each must be there and say which one.
TEST (HostParameterNames, EveryHostVisibleParameterHasAUniqueNameInFullAndBrief)
{
    CorvaneAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // All 139 parameters are checked. The dynamic_cast to a reference throws if any of them is not
    // an exl::Parameter.
    ASSERT_EQ (parameters.size(), 139);
    constexpr int briefLength = 12;
    std::set<juce::String> full, brief;
    for (const auto* parameter : parameters)
    {
        const auto id = dynamic_cast<const exl::Parameter&> (*parameter).getIdentifier().toString();
        // A limit of 1024 yields the full name and a limit of 12 yields the brief one. Each of the
        // two sets must stay free of duplicates.
        const auto name = parameter->getName (1024);
        EXPECT_TRUE (name.isNotEmpty()) << id;
        EXPECT_TRUE (full.insert (name).second) << id << ": " << name << " twice";
        const auto shortName = parameter->getName (briefLength);
        EXPECT_TRUE (shortName.isNotEmpty()) << id;
        EXPECT_TRUE (brief.insert (shortName).second) << id << ": " << shortName << " twice";
    }
}

TEST (HostParameterNames, HostsGetTheFullNameWhenItFitsElseTheBriefOneCutToFit)
{
    CorvaneAudioProcessor processor;
    const auto* time = processor.findParameter ("DelayTime1_Effect");
    ASSERT_NE (time, nullptr);
    struct Case
    {
        int maximumLength;
        const char* expected;
    };
    // "Slot 2 Delay Time" has 17 characters, so it fits at 17. At 16 the brief "S2 Dly Time" (11
    // characters) takes its place, and at 8 the brief name is cut to "S2 Dly T".
    const Case cases[] = {
        { 128, "Slot 2 Delay Time" }, { 17, "Slot 2 Delay Time" }, { 16, "S2 Dly Time" },
        { 11, "S2 Dly Time" },        { 8, "S2 Dly T" },           { 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (time->getName (c.maximumLength), c.expected) << c.maximumLength;
}

// Saved projects, presets and the editor rely on these; only what hosts list changes.
TEST (HostParameterNames, LeaveTheIdentifiersAndTheDeclaredNamesAsTheyWere)
{
    CorvaneAudioProcessor processor;
    struct Case
    {
        const char* identifier;
        const char* declaredName;
    };
    // Mix and ProcessorType1 keep an empty declared name. Their host names come from the
    // identifier rules instead.
    const Case cases[] = {
        { "Mix", "" },
        { "ProcessorType1", "" },
        { "X_VectorSpace1Transform2", "X" },
        { "FilterCutoff2_Effect", "FilterCutoff2" },
        { "VoiceCount", "Voices" },
    };
    for (const auto& c : cases)
    {
        const auto* parameter = processor.findParameter (c.identifier);
        ASSERT_NE (parameter, nullptr) << c.identifier;
        EXPECT_EQ (parameter->getParameterID(), c.identifier);
        EXPECT_EQ (parameter->name, c.declaredName) << c.identifier;
    }
}
} // namespace
