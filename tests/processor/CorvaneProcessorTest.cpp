/*
 * Checks the engine that runs three effect slots per channel over a number of voices, averages the
 * voices and blends the average with the dry input. Each test builds an Engine, sets parameters
 * through the director's change callbacks, writes voice positions straight into the first vector
 * space, and processes one channel's buffer in place. The tests cover the declared parameter order
 * and defaults, how slot types round, a sample-exact match with a plain model of the copy and mix,
 * per-slot state, the channel range, non-finite samples, and that nothing on the audio path
 * allocates after prepare.
 */
#include "processor/CorvaneProcessor.h"
#include "reference/ReferenceShapers.h"
#include "support/AllocationCounter.h"
#include "support/DirectorAccess.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace
{
// Passed to prepare; the 1300-sample cases process more than this in one call.
constexpr double sampleRate = 48000.0;
// The prepared block length; tests also process 100, 13 and 1300 samples in one call, so the
// engine must cope with lengths on both sides of it.
constexpr int blockSize = 512;

// An engine with its parameters, prepared for two channels; values are set through the change
// callbacks as the processor's dispatch would.
struct Engine
{
    cvl::ParameterDirector director;
    // Built from director, so director has to stay declared above it: members are initialised in
    // declaration order.
    cvl::CorvaneProcessor engine{ director };
    // Value-initialised. The fixture only touches spaces[0], whose per-voice X positions feed the
    // "_VectorSpace1X" modulation of the balance gain.
    cvl::VectorSpaceProcessors spaces{};

    // Prepares first, then sets the voice count, empties all three slots (type 0) and sets Mix to
    // 1. With these settings the output is the voice average alone until a test says otherwise.
    explicit Engine (int channels = 2, int voices = 1)
    {
        engine.prepare (channels, sampleRate, blockSize);
        setVoices (voices);
        setSlots (0, 0, 0);
        set ("Mix", 1.0f);
    }

    void set (const juce::String& identifier, float value)
    {
        cvl::test::change (director, identifier, value);
    }
    void setSlots (int type1, int type2, int type3)
    {
        set ("ProcessorType1", static_cast<float> (type1));
        set ("ProcessorType2", static_cast<float> (type2));
        set ("ProcessorType3", static_cast<float> (type3));
    }
    // Sets the engine's voice count and space 1's voiceCount together, so that both agree on how
    // many voice positions count.
    void setVoices (int count)
    {
        engine.setVoiceCount (count);
        spaces[0].voiceCount = static_cast<std::size_t> (count);
    }

    // Takes the samples by value and processes that copy in place, so the caller keeps its input
    // to compare with.
    std::vector<float> process (std::vector<float> samples, int channel = 0)
    {
        engine.processChannel (channel, samples.data(), static_cast<int> (samples.size()), spaces);
        return samples;
    }
};

// Indices into the slot type choice list that the first test checks: None 0, Allpass 1, Balance 2,
// Delay 3, Diffuser 4, Distortion 5, Filter 6.
constexpr int none = 0, balance = 2, delay = 3, distortion = 5, filter = 6;

// A sine with peak 0.8, with frequency in radians per sample: 0.031 is about 237 Hz at 48 kHz.
std::vector<float> signal (std::size_t length, float frequency = 0.031f)
{
    std::vector<float> samples (length);
    for (std::size_t i = 0; i < length; ++i)
        samples[i] = 0.8f * std::sin (frequency * static_cast<float> (i));
    return samples;
}
} // namespace

// Float options come grouped by effect type in choice order, with slots 0 to 2 inside each type,
// and Mix last. Choices list each effect's choices first (default 0, named), then the three slot
// types with defaults 3, 5 and 6 (Delay, Distortion, Filter) and no name.
TEST (CorvaneProcessor, DeclaresItsParametersAfterTheSlotSetsInTypeOrder)
{
    Engine e;
    juce::StringArray floats, choices;
    for (const auto& options : e.director.external.getFloatOptions())
        floats.add (options.identifier.toString());
    for (const auto& options : e.director.external.getChoiceOptions())
        choices.add (options.identifier.toString() + "=" + juce::String (options.defaultIndex) +
                     (options.name.isEmpty() ? "" : "!"));
    EXPECT_EQ (
        floats.joinIntoString (","),
        "AllpassCutoff0_Effect,AllpassCutoff1_Effect,AllpassCutoff2_Effect,"
        "BalancePan0_Effect,BalanceGain0_Effect,BalancePan1_Effect,BalanceGain1_Effect,BalancePan2_Effect,"
        "BalanceGain2_Effect,DelayTime0_Effect,DelayFeedback0_Effect,DelayMix0_Effect,DelayTime1_Effect,"
        "DelayFeedback1_Effect,DelayMix1_Effect,DelayTime2_Effect,DelayFeedback2_Effect,DelayMix2_Effect,"
        "DiffuserDelayTime0_Effect,DiffuserFeedback0_Effect,DiffuserMix0_Effect,DiffuserDelayTime1_Effect,"
        "DiffuserFeedback1_Effect,DiffuserMix1_Effect,DiffuserDelayTime2_Effect,DiffuserFeedback2_Effect,"
        "DiffuserMix2_Effect,"
        "DistortionAmount0_Effect,DistortionMix0_Effect,DistortionAmount1_Effect,DistortionMix1_Effect,"
        "DistortionAmount2_Effect,DistortionMix2_Effect,"
        "FilterCutoff0_Effect,FilterCutoff1_Effect,FilterCutoff2_Effect,Mix");
    EXPECT_EQ (choices.joinIntoString (","),
               "AllpassOrder0_Effect=0!,AllpassOrder1_Effect=0!,AllpassOrder2_Effect=0!,"
               "DistortionType0_Effect=0!,DistortionType1_Effect=0!,DistortionType2_Effect=0!,"
               "FilterType0_Effect=0!,FilterOrder0_Effect=0!,FilterType1_Effect=0!,FilterOrder1_Effect=0!,"
               "FilterType2_Effect=0!,FilterOrder2_Effect=0!,"
               "ProcessorType1=3,ProcessorType2=5,ProcessorType3=6");

    const auto& type = cvl::test::findOptions (e.director.external.getChoiceOptions(), "ProcessorType2");
    EXPECT_EQ (type.choices.joinIntoString ("|"),
               " None| Allpass| Balance| Delay| Diffuser| Distortion| Filter");
    const auto& mix = cvl::test::findOptions (e.director.external.getFloatOptions(), "Mix");
    EXPECT_EQ (mix.name, "");
    EXPECT_EQ (mix.defaultValue, 1.0f);
    EXPECT_EQ (mix.range.start, 0.0f);
    EXPECT_EQ (mix.range.end, 1.0f);
    // Builds a parameter from the Mix options only to run its text function. 0.25 printing as
    // "025%" shows a percentage padded to three digits.
    const exl::Parameter mixParameter (mix.identifier, mix.name, mix.caption, mix.label, mix.range,
                                       mix.defaultValue, mix.textFunction, {}, {}, 1);
    EXPECT_EQ (mixParameter.getText (0.25f, 100), "025%");
}

// 4.6 rounds up to 5 (Distortion) and 0.4 rounds down to 0 (None). 9.0 lies past the last choice
// (6) and gives None, not Filter.
TEST (CorvaneProcessor, SlotTypesFollowTheNearestChoice)
{
    Engine e;
    const std::pair<float, cvl::IEffectProcessor::Type> cases[] = {
        { 3.0f, cvl::IEffectProcessor::Type::Delay }, { 4.6f, cvl::IEffectProcessor::Type::Distortion },
        { 0.4f, cvl::IEffectProcessor::Type::None },  { 6.0f, cvl::IEffectProcessor::Type::Filter },
        { 9.0f, cvl::IEffectProcessor::Type::None },
    };
    for (const auto& [value, expected] : cases)
    {
        e.set ("ProcessorType3", value);
        // Slots are indexed from 0 here, so slot 2 is the one that ProcessorType3 sets.
        EXPECT_EQ (e.engine.getSlotType (2), expected) << value;
    }
}

// All slots empty: every voice is the input, so the average is the input at any voice count, also
// for a sub-block longer than the prepared block.
TEST (CorvaneProcessor, EmptySlotsGiveTheInputBack)
{
    // Voice counts up to 16, with a sub-block shorter and one longer than the prepared 512.
    for (const auto voices : { 1, 3, 16 })
        for (const auto length : { std::size_t{ 512 }, std::size_t{ 100 }, std::size_t{ 1300 } })
        {
            Engine e (2, voices);
            const auto input = signal (length);
            const auto output = e.process (input);
            for (std::size_t i = 0; i < length; ++i)
                ASSERT_NEAR (output[i], input[i], 1.0e-6f) << voices << " voices, sample " << i;
        }
}

// Each voice gets its own gain from its X position in space 1; the engine averages the voices and
// blends the average with the dry input.
TEST (CorvaneProcessor, AveragesTheVoicesAndMixesWithTheDryInput)
{
    struct Case
    {
        int voices;
        float mix;
    };
    // Includes mix 0 (only the dry input) and mix 1 (only the average), at 16 voices.
    for (const auto& c :
         { Case{ 1, 1.0f }, Case{ 4, 0.25f }, Case{ 16, 0.0f }, Case{ 3, 0.7f }, Case{ 16, 1.0f } })
    {
        Engine e (2, c.voices);
        e.setSlots (balance, none, none);
        e.set ("Mix", c.mix);
        // Base gain 0.4, moved by 0.5 times each voice's X in space 1.
        e.set ("BalanceGain0_Effect", 0.4f);
        e.set ("BalanceGain0_Effect_VectorSpace1X", 0.5f);
        std::vector<float> gains;
        for (int v = 0; v < c.voices; ++v)
        {
            // Spreads the voices from x = -1 at voice 0 in steps of 2/15, so voice 15 would sit at
            // +1.
            const auto x = -1.0f + 2.0f * static_cast<float> (v) / 15.0f;
            e.spaces[0].transformed.x[static_cast<std::size_t> (v)] = x;
            // The expected gain is the clamped value divided by 0.8, so a gain of 0.8 is unity.
            // Voice 0: 0.4 - 0.5 = -0.1, which clamps to 0 and gives silence. Voice 15: 0.9 / 0.8
            // = 1.125.
            gains.push_back (std::clamp (0.4f + 0.5f * x, 0.0f, 1.0f) / 0.8f);
        }
        const auto input = signal (blockSize);
        const auto output = e.process (input);
        for (std::size_t i = 0; i < input.size(); ++i)
        {
            auto sum = 0.0f;
            for (const auto gain : gains)
                sum += input[i] * gain;
            const auto expected = (1.0f - c.mix) * input[i] + c.mix * sum / static_cast<float> (c.voices);
            ASSERT_NEAR (output[i], expected, 1.0e-6f)
                << c.voices << " voices, mix " << c.mix << ", sample " << i;
        }
    }
}

// The copy into the voices and the mix, bit for bit against a plain model: each voice scaled by its
// balance gain, the voices added in voice order, times 1/N as a float, mixed with the dry input; a
// non-finite input sample counts as 0 and a non-finite output becomes 0. Lengths with vector tails,
// one longer than the voice buffers, and no voice at all.
TEST (CorvaneProcessor, CopyAndMixAreSampleExactWithAPlainModel)
{
    // Cases include lengths that are not multiples of a vector width (13, 77, 519), one longer
    // than the prepared block (1300), mix 0, and 0 voices.
    const auto infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        int voices;
        float mix;
        std::size_t length;
    };
    for (const auto& c :
         { Case{ 1, 1.0f, 512 }, Case{ 4, 0.25f, 13 }, Case{ 16, 0.7f, 1300 }, Case{ 3, 0.5f, 519 },
           Case{ 7, 1.0f, 100 }, Case{ 5, 0.0f, 64 }, Case{ 11, 0.35f, 77 }, Case{ 0, 0.6f, 37 } })
    {
        Engine e (2, c.voices);
        e.setSlots (balance, none, none);
        e.set ("Mix", c.mix);
        e.set ("BalanceGain0_Effect", 0.4f);
        e.set ("BalanceGain0_Effect_VectorSpace1X", 0.5f);
        std::vector<float> factors;
        for (int v = 0; v < c.voices; ++v)
        {
            const auto x = -1.0f + 2.0f * static_cast<float> (v) / 15.0f;
            e.spaces[0].transformed.x[static_cast<std::size_t> (v)] = x;
            factors.push_back (
                cvl::reference::ReferenceBalance::factor (0, 0.5f, std::clamp (0.4f + 0.5f * x, 0.0f, 1.0f)));
        }
        auto input = signal (c.length);
        // Every fifth sample is replaced: NaN when i % 3 is 0, infinity when it is 1, and
        // otherwise 3e38. For example, i = 0 is NaN, i = 5 is 3e38 and i = 10 is infinity. The
        // value 3e38 is finite but can overflow once scaled and summed.
        for (std::size_t i = 0; i < c.length; i += 5)
            input[i] =
                i % 3 == 0 ? std::numeric_limits<float>::quiet_NaN() : (i % 3 == 1 ? infinity : 3.0e38f);
        const auto output = e.process (input);

        // With no voices the reciprocal and the wet signal are 0, so the output is (1 - mix) times
        // the dry input.
        const auto reciprocal = c.voices > 0 ? 1.0f / static_cast<float> (c.voices) : 0.0f;
        for (std::size_t i = 0; i < c.length; ++i)
        {
            const auto dry = std::isfinite (input[i]) ? input[i] : 0.0f;
            auto wet = 0.0f;
            if (c.voices > 0)
            {
                // Starts from voice 0 and adds in voice order. Float addition is not associative,
                // so any other order could change the last bit.
                auto sum = dry * factors[0];
                for (std::size_t v = 1; v < factors.size(); ++v)
                    sum += dry * factors[v];
                wet = sum * reciprocal;
            }
            const auto out = (1.0f - c.mix) * dry + c.mix * wet;
            // A finite input such as 3e38 can overflow to infinity in the sum; the model then
            // expects 0, as the engine must give.
            const auto expected = std::isfinite (out) ? out : 0.0f;
            // Compares bit patterns, so -0 against 0 or a one-ulp difference fails where a
            // tolerance would pass.
            ASSERT_EQ (std::bit_cast<std::uint32_t> (output[i]), std::bit_cast<std::uint32_t> (expected))
                << c.voices << " voices, mix " << c.mix << ", sample " << i << ": " << output[i] << " vs "
                << expected;
        }
    }
}

// Slot 1 and 2 both hold a balance and both a delay: each slot has its own parameters and its own
// processors, so the gains multiply and the one-sample delays add up.
TEST (CorvaneProcessor, TwoSlotsOfOneTypeUseTheirOwnProcessorsAndParameters)
{
    // Two balance slots in series: 0.4 gives a factor of 0.5 and 1.0 gives 1.25, so the expected
    // product is 0.625.
    Engine gains;
    gains.setSlots (balance, balance, none);
    gains.set ("BalanceGain0_Effect", 0.4f);
    gains.set ("BalanceGain1_Effect", 1.0f);
    const auto input = signal (blockSize);
    const auto scaled = gains.process (input);
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (scaled[i], input[i] * 0.5f * 1.25f, 1.0e-6f);

    Engine delays;
    delays.setSlots (delay, delay, none);
    for (const auto* slot : { "0", "1" })
    {
        // Delay time 0, no feedback and full wet in both slots. Per the test's premise each slot
        // then delays by one sample, so the impulse at sample 0 should come out at sample 2.
        delays.set (juce::String ("DelayTime") + slot + "_Effect", 0.0f);
        delays.set (juce::String ("DelayFeedback") + slot + "_Effect", 0.0f);
        delays.set (juce::String ("DelayMix") + slot + "_Effect", 1.0f);
    }
    (void)delays.process (std::vector<float> (blockSize)); // the first glide to the new length
    std::vector<float> impulse (16);
    impulse[0] = 1.0f;
    const auto output = delays.process (impulse);
    for (std::size_t i = 0; i < output.size(); ++i)
        EXPECT_NEAR (output[i], i == 2 ? 1.0f : 0.0f, 1.0e-6f) << "sample " << i;
}

// A delay left for two blocks continues with the contents it had: an impulse sent before the
// switch comes out 2353 delay samples after it went in.
TEST (CorvaneProcessor, ASlotThatSwitchesBackResumesTheOldState)
{
    // Maximum delay time with full wet. The impulse enters at sample 0 of block 0.
    Engine e;
    e.setSlots (delay, none, none);
    e.set ("DelayTime0_Effect", 1.0f);
    e.set ("DelayFeedback0_Effect", 0.0f);
    e.set ("DelayMix0_Effect", 1.0f);
    std::vector<float> output;
    for (int block = 0; block < 8; ++block)
    {
        // Blocks 1 and 2 put a filter into slot 1. The delay's stored contents must survive until
        // block 3 selects it again.
        e.setSlots (block == 1 || block == 2 ? filter : delay, none, none);
        std::vector<float> input (blockSize);
        if (block == 0)
            input[0] = 1.0f;
        const auto out = e.process (input);
        // Output from the two filter blocks is left out, so indices in output count only blocks
        // the delay ran in.
        if (block != 1 && block != 2)
            output.insert (output.end(), out.begin(), out.end());
    }
    const auto peak =
        static_cast<std::size_t> (std::max_element (output.begin(), output.end()) - output.begin());
    EXPECT_EQ (peak, 2353u);
    EXPECT_FLOAT_EQ (output[peak], 1.0f);
}

TEST (CorvaneProcessor, ChannelsAboveThePreparedCountAreUntouched)
{
    // Prepared for one channel with four voices, so only channel 0 may be processed.
    Engine e (1, 4);
    e.setSlots (distortion, delay, balance);
    e.set ("Mix", 0.5f);
    const auto input = signal (blockSize);
    // Channels at or past the prepared count, and the negative channel -1, must come back
    // unchanged.
    for (const auto channel : { 1, 2, 10, 11, -1 })
        EXPECT_EQ (e.process (input, channel), input) << "channel " << channel;
    // Distortion, delay and balance at half mix change channel 0, so the equal results above are
    // not a chain that passes everything through.
    EXPECT_NE (e.process (input, 0), input);
}

TEST (CorvaneProcessor, NonFiniteInputCountsAsSilenceAndTheOutputStaysFinite)
{
    const auto infinity = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The first chain is all empty slots. The other two put distortion and delay at maximum
    // feedback in different orders, across 20 blocks so that the feedback keeps circulating.
    const std::array<int, 3> chains[] = { { none, none, none },
                                          { distortion, delay, balance },
                                          { delay, distortion, none } };
    for (const auto& chain : chains)
    {
        Engine e (2, 5);
        e.setSlots (chain[0], chain[1], chain[2]);
        e.set ("DistortionType0_Effect", 2.0f); // soft clip, which grows without bound for huge input
        e.set ("DistortionType1_Effect", 2.0f);
        // Full feedback keeps recirculating what reaches the delay, so any non-finite value that
        // got in would not die out over the 20 blocks.
        e.set ("DelayFeedback0_Effect", 1.0f);
        e.set ("DelayFeedback1_Effect", 1.0f);
        e.set ("Mix", 0.6f);
        for (int block = 0; block < 20; ++block)
        {
            auto input = signal (blockSize);
            input[3] = nan;
            input[7] = infinity;
            input[11] = -infinity;
            input[13] = 3.0e38f;
            const auto output = e.process (input);
            for (std::size_t i = 0; i < output.size(); ++i)
                ASSERT_TRUE (std::isfinite (output[i])) << "block " << block << ", sample " << i;
            // Only the all-empty chain is checked this way: every voice is the input, so NaN
            // treated as 0 must give exactly 0.
            if (chain[0] == none)
            {
                EXPECT_EQ (output[3], 0.0f);
            }
        }
    }
}

// Everything the audio thread does with the engine after prepare, without one heap allocation or free.
// The change callbacks are looked up beforehand: finding them by name is the test's work, not the engine's.
TEST (CorvaneProcessor, ProcessingVoiceCountChangesAndTypeSwitchesAllocateNothing)
{
    // Eight voices at the start; the seeded Random makes every run take the same path.
    Engine e (2, 8);
    juce::Random random (5);
    std::vector<float> left (blockSize), right (blockSize);
    const auto& floats = e.director.external.getFloatOptions();
    // The internal float options, which are set below with values from -1 to 1.
    const auto& amounts = e.director.internal.getFloatOptions();
    // The effects' choices (all-pass orders, distortion types, filter types and orders), then the slot types.
    const auto& choices = e.director.external.getChoiceOptions();
    // The first twelve choices are the effects' choices; indices 12 to 14 are the three slot
    // types, as in the order the first test checks.
    ASSERT_EQ (choices.size(), 15u);

    // Counting starts only here, so the fixture's setup and the lookups above are not counted.
    cvl::test::ScopedAllocationCounter counter;
    for (int block = 0; block < 3000; ++block)
    {
        if (block % 7 == 0)
            e.setVoices (1 + random.nextInt (16));
        if (block % 5 == 0)
            for (std::size_t slot = 12; slot < 15; ++slot)
                choices[slot].changeCallback (static_cast<float> (random.nextInt (cvl::numSlotTypeChoices)));
        if (block % 11 == 0)
            choices[static_cast<std::size_t> (random.nextInt (12))].changeCallback (
                static_cast<float> (random.nextInt (4)));
        floats[static_cast<std::size_t> (random.nextInt (static_cast<int> (floats.size())))].changeCallback (
            random.nextFloat());
        amounts[static_cast<std::size_t> (random.nextInt (static_cast<int> (amounts.size())))]
            .changeCallback (random.nextFloat() * 2.0f - 1.0f);
        // Fills every maxVoices position in every space, including those past the current voice
        // count.
        for (auto& space : e.spaces)
            for (std::size_t v = 0; v < cvl::maxVoices; ++v)
                space.transformed.x[v] = random.nextFloat() * 2.0f - 1.0f;
        // Each block has a random length from 1 to blockSize.
        const auto length = 1 + random.nextInt (blockSize);
        for (int i = 0; i < length; ++i)
        {
            left[static_cast<std::size_t> (i)] = random.nextFloat() * 2.0f - 1.0f;
            right[static_cast<std::size_t> (i)] = random.nextFloat() * 2.0f - 1.0f;
        }
        e.engine.processChannel (0, left.data(), length, e.spaces);
        e.engine.processChannel (1, right.data(), length, e.spaces);
    }
    EXPECT_EQ (counter.getAllocations(), 0u);
    EXPECT_EQ (counter.getDeallocations(), 0u);
}
