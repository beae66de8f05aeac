/*
 * Tests the processor's outer frame, apart from its effects. It covers the names and buses the
 * host sees, which bus layouts it accepts, the first block's change callbacks, bypass and its
 * reported latency, and the limiter that only stereo passes through. It also covers the beat
 * position taken from the play head, and blocks larger than prepared. Most tests drive a
 * ProcessorHarness and compare its output buffers sample by sample.
 */
#include "support/ProcessorHarness.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

using cvl::test::ProcessorHarness;

namespace
{
// Uniform noise in [-amplitude, amplitude), from a seeded juce::Random so every run gets the same
// samples.
juce::AudioBuffer<float> noiseBuffer (int channels, int samples, float amplitude, int seed = 3)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

// Exact equality, walked over a's channels and samples, so b must be at least as large as a.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (c, i) != b.getSample (c, i))
                return false;
    return true;
}
} // namespace

TEST (ProcessorFrame, AnswersTheHost)
{
    CorvaneAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Corvane");
    EXPECT_EQ (processor.getProgramName (0), "null");
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    auto* bypass = dynamic_cast<exl::Parameter*> (processor.getBypassParameter());
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getIdentifier().toString(), "Bypass");
    EXPECT_EQ (bypass->getName (100), "Bypass");
}

// Equal discrete input and output counts from 1 to 11 channels are accepted; 12 is the first that
// is refused.
TEST (ProcessorFrame, RefusesLayoutsWiderThanElevenChannels)
{
    CorvaneAudioProcessor processor;
    const auto layoutOf = [] (int channels)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::discreteChannels (channels));
        layout.outputBuses.add (juce::AudioChannelSet::discreteChannels (channels));
        return layout;
    };
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutOf (1)));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutOf (2)));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutOf (11)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutOf (12)));
}

// A strict-I/O mono track asks for stereo in and mono out; mono in and stereo out would leave the second
// output unprocessed. Both are refused so that the host falls back to a matching layout.
TEST (ProcessorFrame, AcceptsOnlyLayoutsWithAsManyOutputsAsInputs)
{
    CorvaneAudioProcessor processor;
    struct Case
    {
        juce::AudioChannelSet input, output;
        bool accepted;
    };
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto none = juce::AudioChannelSet::disabled();
    // A disabled bus on either side is refused, and so is any mismatch in channel count.
    const Case cases[] = {
        { mono, mono, true },    { stereo, stereo, true }, { stereo, mono, false }, { mono, stereo, false },
        { none, stereo, false }, { stereo, none, false },  { none, none, false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " in, " << c.output.getDescription() << " out";
    }
}

// As a VST3 the plug-in keeps to stereo, so that JUCE's wrapper never moves to a layout whose channel
// counts a host such as Ardour does not pass.
TEST (ProcessorFrame, AsAVst3AcceptsStereoOnly)
{
    // The wrapper type is read when the processor is built. It is reset straight after, so that
    // later processors in the same run are not built as VST3.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    CorvaneAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    const auto layoutOf = [] (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        return layout;
    };
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layoutOf (stereo, stereo)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutOf (mono, mono)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutOf (stereo, mono)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layoutOf (mono, stereo)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (
        layoutOf (juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1())));
}

// -1 marks a callback that has never been dispatched. After one block every parameter's dispatched
// value must equal its current value.
TEST (ProcessorFrame, FirstBlockFiresEveryChangeCallbackOnce)
{
    ProcessorHarness harness;
    const auto& registry = harness.processor().getParameterRegistry();
    for (const auto* parameter : registry.getOrderedParameters())
        ASSERT_EQ (parameter->getLastDispatchedValue(), -1.0f);
    harness.process (64, ProcessorHarness::silence);
    for (const auto* parameter : registry.getOrderedParameters())
        ASSERT_EQ (parameter->getLastDispatchedValue(), parameter->getValue())
            << parameter->getIdentifier().toString();
}

// Bypassed, the input passes unchanged but for the latency the host was told: the limiter's delay for
// stereo, none for a buffer the limiter does not see (a mono buffer comes back untouched).
TEST (ProcessorFrame, BypassPassesTheInputDelayedByTheReportedLatency)
{
    // Stereo runs through the limiter with 440 samples of latency at 44.1 kHz, about 10 ms; mono
    // runs without a limiter and has none.
    for (const auto channels : { 2, 1 })
    {
        ProcessorHarness harness (44100.0, 256, channels);
        const auto latency = harness.processor().getLatencySamples();
        EXPECT_EQ (latency, channels == 2 ? 440 : 0);
        harness.set ("Bypass", 1.0f);
        // The noise peaks at 4, above the limiter's ceiling, so a bypass that still limited would
        // show here.
        auto buffer = noiseBuffer (channels, 256, 4.0f);
        const auto original = buffer;
        juce::AudioBuffer<float> output (channels, 1024);
        // Each block starts again from the same 256 samples, so the expected output is the
        // original repeated, shifted by the latency. For example, sample 500 with a latency of 440
        // is original sample 60. The first 440 samples are zero.
        for (int block = 0; block < 4; ++block)
        {
            buffer.makeCopyOf (original);
            harness.processBlock (buffer);
            for (int c = 0; c < channels; ++c)
                output.copyFrom (c, block * 256, buffer, c, 0, 256);
        }
        EXPECT_TRUE (harness.processor().isBypassed());
        for (int c = 0; c < channels; ++c)
            for (int n = 0; n < 1024; ++n)
                ASSERT_EQ (output.getSample (c, n),
                           n < latency ? 0.0f : original.getSample (c, (n - latency) % 256))
                    << channels << " channels, channel " << c << ", sample " << n;

        // With bypass turned off, the same buffer is processed twice in place, so the second
        // block's input is the first block's output. The result must no longer equal the input.
        harness.set ("Bypass", 0.0f);
        buffer.makeCopyOf (original);
        harness.processBlock (buffer);
        harness.processBlock (buffer);
        EXPECT_FALSE (harness.processor().isBypassed());
        EXPECT_FALSE (sameSamples (buffer, original));
    }
}

TEST (ProcessorFrame, StereoPassesTheLimiterAndReportsItsDelay)
{
    ProcessorHarness harness (44100.0, 512);
    // An impulse of 5 at sample 10 comes out 440 samples later, at 450. It is held to the
    // limiter's ceiling of 2.8183830, and nothing remains at sample 10.
    harness.set ("Mix", 0.0f); // the dry signal alone, so the frame's own work shows
    EXPECT_EQ (harness.processor().getLatencySamples(), 440);
    const auto output = harness.process (2048, [] (int, juce::int64 n) { return n == 10 ? 5.0f : 0.0f; });
    EXPECT_FLOAT_EQ (output.getSample (0, 450), 2.8183830f);
    EXPECT_FLOAT_EQ (output.getSample (1, 450), 2.8183830f);
    EXPECT_EQ (output.getSample (0, 10), 0.0f);
}

TEST (ProcessorFrame, OtherChannelCountsSkipTheLimiter)
{
    for (const auto channels : { 1, 3 })
    {
        // With 1 or 3 channels the impulse stays at sample 10 at full height, and nothing appears
        // 440 samples later.
        ProcessorHarness harness (44100.0, 512, channels);
        harness.set ("Mix", 0.0f);
        EXPECT_EQ (harness.processor().getLatencySamples(), 0);
        const auto output = harness.process (2048, [] (int, juce::int64 n) { return n == 10 ? 5.0f : 0.0f; });
        for (int c = 0; c < channels; ++c)
        {
            EXPECT_FLOAT_EQ (output.getSample (c, 10), 5.0f) << channels << " channels";
            EXPECT_EQ (output.getSample (c, 450), 0.0f);
        }
    }
}

TEST (ProcessorFrame, BeatPositionFollowsThePlayHead)
{
    ProcessorHarness harness (48000.0, 480);
    harness.process (480 * 3, ProcessorHarness::silence);
    EXPECT_EQ (harness.processor().getBeatPosition(), 0.0); // no play head

    // While the host gives a beat position, that position is taken as it stands: 7.25 here,
    // whatever came before.
    cvl::test::TestPlayHead playHead;
    harness.processor().setPlayHead (&playHead);
    playHead.bpm = 120.0;
    playHead.ppq = 7.25;
    harness.process (480, ProcessorHarness::silence);
    EXPECT_DOUBLE_EQ (harness.processor().getBeatPosition(), 7.25);

    // Without a host beat position the running position counts on at the reported tempo (or 120).
    playHead.ppq.reset();
    playHead.bpm.reset();
    harness.process (480, ProcessorHarness::silence);
    const auto afterOne = harness.processor().getBeatPosition();
    harness.process (480, ProcessorHarness::silence);
    // With no tempo reported, the position counts on at 120 bpm. That is 2 beats per second times
    // 480/48000 seconds, or 0.02 beats per block.
    EXPECT_NEAR (harness.processor().getBeatPosition() - afterOne, 120.0 / 60.0 * 480.0 / 48000.0, 1e-12);
    harness.processor().setPlayHead (nullptr);
}

TEST (ProcessorFrame, BlocksLongerThanPromisedArePlayedInPiecesOfThePreparedSize)
{
    // A host that sends more samples than it prepared for gets the same output as one that keeps
    // its word, instead of overrunning buffers sized in preparation.
    ProcessorHarness keeps (48000.0, 64);
    // Both processors are prepared for 64-sample blocks. The second is then handed all 4096
    // samples at once, which must be split into 64 pieces of 64 and produce output identical to
    // the first processor's.
    ProcessorHarness breaks (48000.0, 64);
    const auto signal = cvl::test::sine (220.0, 0.5f, 48000.0);
    const auto expected = keeps.process (4096, signal);

    juce::AudioBuffer<float> block (2, 4096);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4096; ++i)
            block.setSample (c, i, signal (c, i));
    breaks.processBlock (block);
    EXPECT_TRUE (sameSamples (block, expected));
}
