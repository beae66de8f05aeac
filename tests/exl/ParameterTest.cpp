/*
 * Tests how the parameter library holds and reports values. A float parameter normalises its
 * default into 0 … 1 and clamps it, but setValue stores any value as given. Text and parse
 * functions passed at construction replace the default one-decimal formatting. dispatchChange
 * clamps, maps to the range and fires the change callback only when the result differs from the
 * last value sent, passing over NaN and infinity. Bool and choice parameters are checked for
 * texts, parsing and steps, and the director and factory for creation order and whole-number
 * ranges.
 */
#include <exl_parameters/exl_parameters.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// No text, parse or change function is given, so the parameter's own defaults are the ones under
// test.
exl::Parameter makeFloat (juce::NormalisableRange<float> range, float defaultValue)
{
    return exl::Parameter ("Float", "Float", "", "", range, defaultValue, {}, {}, {}, 1);
}

// Only the identifier and the default are set; every other option keeps the value the options
// struct starts with.
exl::BoolParameterOptions boolOptions (bool defaultValue)
{
    exl::BoolParameterOptions options;
    options.identifier = "Switch";
    options.defaultValue = defaultValue;
    return options;
}

// Without a default index the first choice is the default.
exl::ChoiceParameter makeChoice (const juce::StringArray& choices, int defaultIndex = 0)
{
    return exl::ChoiceParameter ("Choice", "", "", "", choices, defaultIndex, {}, 1);
}
} // namespace

TEST (Parameter, StoresTheDefaultNormalisedAndClamped)
{
    // The default is stored normalised: 0 in -1 … 1 is (0 + 1) / 2 = 0.5, 8 in 1 … 16 is 7 / 15,
    // and 3 lies above 0 … 1 so it clamps to 1.
    EXPECT_FLOAT_EQ (makeFloat ({ -1.0f, 1.0f }, 0.0f).getDefaultValue(), 0.5f);
    EXPECT_FLOAT_EQ (makeFloat ({ 1.0f, 16.0f }, 8.0f).getDefaultValue(), 7.0f / 15.0f);
    EXPECT_FLOAT_EQ (makeFloat ({ 0.0f, 1.0f }, 3.0f).getDefaultValue(), 1.0f);
    // A new parameter's current value starts at its normalised default.
    EXPECT_FLOAT_EQ (makeFloat ({ -1.0f, 1.0f }, 0.0f).getValue(), 0.5f);
}

TEST (Parameter, SetValueStoresAnyValueUnclamped)
{
    auto parameter = makeFloat ({ 0.0f, 1.0f }, 0.0f);
    // 1.5 lies outside 0 … 1 but is kept as written; clamping happens only when a change is
    // dispatched.
    parameter.setValue (1.5f);
    EXPECT_FLOAT_EQ (parameter.getValue(), 1.5f);
}

TEST (Parameter, DefaultTextHasOneDecimalAndDefaultParseReadsTheNumber)
{
    auto parameter = makeFloat ({ -1.0f, 1.0f }, 0.0f);
    // The default text prints the normalised value it is handed, not the range value: 0.5 reads
    // "0.5" though it maps to 0 in -1 … 1, and 0.26 rounds to "0.3".
    EXPECT_EQ (parameter.getText (0.5f, 100), "0.5");
    EXPECT_EQ (parameter.getText (0.26f, 100), "0.3");
    // The default parse reads the number back as a normalised value, with no mapping through the
    // range.
    EXPECT_FLOAT_EQ (parameter.getValueForText ("0.75"), 0.75f);
}

TEST (Parameter, TextAndParseFunctionsTakeOver)
{
    // The text function maps through the range itself (0.5 of 0 … 10 is 5), and the parse function
    // ignores its text and always answers 0.25.
    exl::Parameter parameter (
        "P", "P", "", "", { 0.0f, 10.0f }, 5.0f,
        [] (const exl::Parameter& p, float v)
        { return juce::String (p.getNormalisableRange().convertFrom0to1 (v)) + " units"; },
        [] (const exl::Parameter&, const juce::String&) { return 0.25f; }, {}, 1);
    EXPECT_EQ (parameter.getText (0.5f, 2), "5 units"); // the maximum length is not applied
    EXPECT_FLOAT_EQ (parameter.getValueForText ("anything"), 0.25f);
}

TEST (Parameter, FrameworkAttributes)
{
    // Arguments are identifier, name, caption and an empty label; the last four assertions pin the
    // base class answers every parameter gives.
    exl::Parameter parameter ("Mix", "Mix name", "Caption", "", { 0.0f, 1.0f }, 1.0f, {}, {}, {}, 1);
    EXPECT_EQ (parameter.getParameterID(), "Mix");
    EXPECT_EQ (parameter.getName (100), "Mix name");
    EXPECT_EQ (parameter.getCaption(), "Caption");
    EXPECT_EQ (parameter.getLabel(), "");
    EXPECT_TRUE (parameter.isAutomatable());
    EXPECT_FALSE (parameter.isMetaParameter());
    EXPECT_EQ (parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);
}

TEST (Parameter, DispatchFiresOnChangeWithTheClampedDenormalisedValue)
{
    std::vector<float> received;
    // Traced: the default 0 of -1 … 1 is sent as 0 on the first dispatch, 1.5 clamps to 1 and maps
    // to +1, and 0.25 maps to -1 + 0.25 × 2 = -0.5.
    exl::Parameter parameter (
        "P", "P", "", "", { -1.0f, 1.0f }, 0.0f, {}, {}, [&] (float v) { received.push_back (v); }, 1);
    parameter.dispatchChange(); // first visit: fires with the default
    parameter.dispatchChange(); // unchanged: silent
    parameter.setValue (1.5f);  // clamped to 1, mapped to +1
    parameter.dispatchChange();
    parameter.setValue (0.25f);
    parameter.dispatchChange();
    ASSERT_EQ (received.size(), 3u);
    EXPECT_FLOAT_EQ (received[0], 0.0f);
    EXPECT_FLOAT_EQ (received[1], 1.0f);
    EXPECT_FLOAT_EQ (received[2], -0.5f);
}

TEST (Parameter, DispatchDoesNotSnapToTheInterval)
{
    float received = -1.0f;
    // The range 0 … 6 has an interval of 1, yet 0.3 is sent as 0.3 × 6 = 1.8, not snapped to 2.
    exl::Parameter parameter (
        "P", "P", "", "", { 0.0f, 6.0f, 1.0f }, 0.0f, {}, {}, [&] (float v) { received = v; }, 1);
    parameter.setValue (0.3f);
    parameter.dispatchChange();
    EXPECT_FLOAT_EQ (received, 1.8f);
}

TEST (Parameter, DispatchIgnoresValuesThatAreNotNumbers)
{
    int calls = 0;
    exl::Parameter parameter (
        "P", "P", "", "", { 0.0f, 1.0f }, 0.0f, {}, {}, [&] (float) { ++calls; }, 1);
    parameter.dispatchChange();
    parameter.setValue (std::numeric_limits<float>::quiet_NaN());
    parameter.dispatchChange();
    parameter.setValue (std::numeric_limits<float>::infinity());
    parameter.dispatchChange();
    EXPECT_EQ (calls, 1);
}

TEST (BoolParameter, DefaultTextsParseAndSteps)
{
    exl::BoolParameter off (boolOptions (false));
    exl::BoolParameter on (boolOptions (true));
    EXPECT_FLOAT_EQ (off.getDefaultValue(), 0.0f);
    EXPECT_FLOAT_EQ (on.getDefaultValue(), 1.0f);
    // Only values above 0.5 read as "true": 0.6 does, 0.5 does not.
    EXPECT_EQ (off.getText (0.6f, 100), "true");
    EXPECT_EQ (off.getText (0.5f, 100), "false");
    // Parsing matches "true" exactly and case by case; "True", "yes" and any other text give 0.
    EXPECT_FLOAT_EQ (off.getValueForText ("true"), 1.0f);
    EXPECT_FLOAT_EQ (off.getValueForText ("True"), 0.0f);
    EXPECT_FLOAT_EQ (off.getValueForText ("yes"), 0.0f);
    // These assertions fix one step and neither boolean nor discrete for this type.
    EXPECT_EQ (off.getNumSteps(), 1);
    EXPECT_FALSE (off.isBoolean());
    EXPECT_FALSE (off.isDiscrete());
}

TEST (ChoiceParameter, TextsByNearestIndexAndMaximumLength)
{
    // The normalised value is scaled by count − 1 and rounded: 0.24 × 2 = 0.48 gives index 0 and
    // 0.25 × 2 = 0.5 gives index 1.
    auto choice = makeChoice ({ " None", " Allpass", " Balance" });
    EXPECT_EQ (choice.getText (0.0f, 1000), " None");
    EXPECT_EQ (choice.getText (0.24f, 1000), " None");
    EXPECT_EQ (choice.getText (0.25f, 1000), " Allpass"); // index 0.5 rounds away from zero
    EXPECT_EQ (choice.getText (1.0f, 1000), " Balance");
    // A maximum length of n keeps n − 1 characters: 4 gives " Ba" and 1 gives nothing.
    EXPECT_EQ (choice.getText (1.0f, 1), "");
    EXPECT_EQ (choice.getText (1.0f, 4), " Ba");
    // The text function handed out gives the same text as getText, without a length limit.
    EXPECT_EQ (choice.getTextFunction() (choice, 0.5f), " Allpass");
}

// The rule every reader of a choice shares: nearest index, halves away from zero (2.5 is 3, where
// rounding halves to even would give 2), values outside 0 ... 1 clamped, a value that is not a number
// naming no choice.
TEST (ChoiceIndex, NearestIndexWithHalvesAwayFromZero)
{
    struct Case
    {
        float normalised;
        int count;
        int index;
    };
    // Traced with six choices (range value = normalised × 5): 0.5 is 2.5 so 3, just below 0.5
    // stays under 2.5 so 2, 0.3 is 1.5 so 2, 0.7 is 3.5 so 4, 0.9 is 4.5 so 5; 1.5 and -0.2 clamp
    // to the ends, one choice is always index 0, and NaN gives -1.
    const Case cases[] = {
        { 0.0f, 6, 0 },
        { 0.5f, 6, 3 },
        { std::nextafter (0.5f, 0.0f), 6, 2 },
        { 0.3f, 6, 2 },
        { 0.7f, 6, 4 },
        { 0.9f, 6, 5 },
        { 1.0f, 6, 5 },
        { 1.5f, 6, 5 },
        { -0.2f, 6, 0 },
        { 0.25f, 3, 1 },
        { 0.75f, 3, 2 },
        { 0.5f, 2, 1 },
        { 0.5f, 1, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 6, -1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (exl::choiceIndexFromNormalised (c.normalised, c.count), c.index)
            << c.normalised << " of " << c.count;
        // The same index must come from a range 0 … count − 1 with step 1 as from the count alone.
        const juce::NormalisableRange<float> range (0.0f, static_cast<float> (c.count - 1), 1.0f);
        EXPECT_EQ (exl::choiceIndexFromNormalised (range, c.normalised), c.index);
    }
    EXPECT_EQ (exl::choiceIndexFromRangeValue (2.5f), 3);
    EXPECT_EQ (exl::choiceIndexFromRangeValue (1.5f), 2);
    // A range value far beyond int is capped at 1000000 instead of overflowing.
    EXPECT_EQ (exl::choiceIndexFromRangeValue (1.0e30f), 1000000);

    auto choice = makeChoice ({ "a", "b", "c", "d", "e", "f" });
    // With six choices 0.5 is index 3, "d", so getText follows the same rounding rule.
    EXPECT_EQ (choice.getText (0.5f, 1000), "d");
}

TEST (ChoiceParameter, ParsesExactChoicesAndFallsBackToTheFirst)
{
    auto choice = makeChoice ({ " None", " Allpass", " Balance" });
    // A parsed choice maps its index back over count − 1: index 2 of 3 is 1.0 and index 1 is 0.5;
    // unmatched text, case differences included, gives the first choice, 0.
    EXPECT_FLOAT_EQ (choice.getValueForText (" Balance"), 1.0f);
    EXPECT_FLOAT_EQ (choice.getValueForText (" Allpass"), 0.5f);
    EXPECT_FLOAT_EQ (choice.getValueForText ("Delay"), 0.0f);
    EXPECT_FLOAT_EQ (choice.getValueForText (" balance"), 0.0f);
}

TEST (ChoiceParameter, RangeDefaultAndSteps)
{
    auto choice = makeChoice ({ "a", "b", "c", "d", "e", "f", "g" }, 3);
    // Default index 3 of seven choices normalises to 3 / 6 = 0.5, and the step count equals the
    // number of choices.
    EXPECT_FLOAT_EQ (choice.getDefaultValue(), 0.5f);
    EXPECT_TRUE (choice.isDiscrete());
    EXPECT_EQ (choice.getNumSteps(), 7);
    EXPECT_FLOAT_EQ (choice.getNormalisableRange().interval, 1.0f);
}

TEST (ParameterDirector, KeepsEachKindInDeclarationOrderAndCreatesKindByKind)
{
    // Declared choice, bool, float, float, int, yet created floats first, then ints, bools and
    // choices, each kind in declaration order.
    exl::ParameterDirector director;
    director.addChoice ("C1", { "a", "b" }, 1);
    director.addBool ("B1", true);
    // addFloat returns a reference to the stored options, so setting the name afterwards reaches
    // the stored copy.
    director.addFloat ("F1", { 0.0f, 1.0f }, 0.5f).name = "First";
    director.addFloat ("F2", { 0.0f, 1.0f }, 0.5f);
    auto& whole = director.getIntOptions().emplace_back();
    whole.identifier = "I1";
    whole.minimum = 1;
    whole.maximum = 16;
    whole.defaultValue = 8;

    // Records each identifier in the order the director calls its handler, whatever the kind.
    struct Recorder final : exl::IParameterCreationHandler
    {
        juce::StringArray order;
        void createParameter (const exl::FloatParameterOptions& o) override
        {
            order.add (o.identifier.toString());
        }
        void createParameter (const exl::IntParameterOptions& o) override
        {
            order.add (o.identifier.toString());
        }
        void createParameter (const exl::BoolParameterOptions& o) override
        {
            order.add (o.identifier.toString());
        }
        void createParameter (const exl::ChoiceParameterOptions& o) override
        {
            order.add (o.identifier.toString());
        }
    } recorder;
    director.createParameters (recorder);

    EXPECT_EQ (recorder.order.joinIntoString (","), "F1,F2,I1,B1,C1");
    EXPECT_EQ (director.getFloatOptions().front().name, "First");
    // Options added through addFloat carry a version hint of 1 without it being set.
    EXPECT_EQ (director.getFloatOptions().front().versionHint, 1);
}

TEST (ParameterFactory, WholeNumbersAreContinuous)
{
    exl::IntParameterOptions options;
    options.identifier = "VoiceCount";
    options.minimum = 1;
    options.maximum = 16;
    options.defaultValue = 8;
    const auto parameter = exl::ParameterFactory::create (options);
    // An int parameter gets a continuous range (interval 0), and its default 8 of 1 … 16
    // normalises to 7 / 15 ≈ 0.466667.
    EXPECT_FLOAT_EQ (parameter->getNormalisableRange().interval, 0.0f);
    EXPECT_NEAR (parameter->getDefaultValue(), 0.466667f, 1e-6f);
}
