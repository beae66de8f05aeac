#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"
#include "support/SlotTypes.h"

#include <exl_processor/exl_processor.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocksPerToggle = 7;
constexpr int numBlocks = 12 * blocksPerToggle;
constexpr juce::int64 numSamples = static_cast<juce::int64> (numBlocks) * blockSize;

// How the bypass is switched in a run.
enum class Switching
{
    never,
    always,
    parameterEveryFewBlocks,
    hostCallEveryFewBlocks
};

bool bypassedInBlock (Switching switching, int block)
{
    switch (switching)
    {
        case Switching::never:
            return false;
        case Switching::always:
            return true;
        case Switching::parameterEveryFewBlocks:
        case Switching::hostCallEveryFewBlocks:
            return (block / blocksPerToggle) % 2 == 1;
    }
    return false;
}

// One processor with every modulation amount at its default (none), so that two runs of the same
// input give the same processed sound whatever the LFOs' random starting phases.
struct BypassRun
{
    cvl::test::ProcessorHarness harness{ sampleRate, blockSize };

    explicit BypassRun (const std::vector<std::pair<juce::String, float>>& settings)
    {
        if (auto* dummy = harness.processor().getDummyProcessor())
            for (auto* parameter : dummy->getParameters())
                parameter->setValue (parameter->getDefaultValue());
        for (const auto& [identifier, value] : settings)
            harness.set (identifier, value);
    }

    juce::AudioBuffer<float> run (Switching switching, const cvl::test::ProcessorHarness::Signal& signal)
    {
        auto& processor = harness.processor();
        juce::AudioBuffer<float> output (2, static_cast<int> (numSamples));
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < numBlocks; ++b)
        {
            const auto bypassed = bypassedInBlock (switching, b);
            const auto start = static_cast<juce::int64> (b) * blockSize;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    block.setSample (c, i, signal (c, start + i));
            if (switching == Switching::hostCallEveryFewBlocks)
            {
                if (bypassed)
                    processor.processBlockBypassed (block, midi);
                else
                    processor.processBlock (block, midi);
            }
            else
            {
                harness.parameter ("Bypass").setValue (bypassed ? 1.0f : 0.0f);
                processor.processBlock (block, midi);
            }
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, static_cast<int> (start), block, c, 0, blockSize);
        }
        return output;
    }
};

float impulses (int, juce::int64 n) { return n % 300 == 17 ? 0.5f : 0.0f; }

// Slots empty: the processed path is the input itself, so every impulse must come out once, whole,
// and at the same place whatever the bypass does.
const std::vector<std::pair<juce::String, float>> transparent{
    { "ProcessorType1", 0.0f }, { "ProcessorType2", 0.0f }, { "ProcessorType3", 0.0f }, { "Mix", 1.0f },
    { "VoiceCount", 0.0f },
};

// One hard-clipping distortion driven hard: the processed sound is far from the input.
const std::vector<std::pair<juce::String, float>> distorted{
    { "ProcessorType1", cvl::test::slotTypeValue (cvl::IEffectProcessor::Type::Distortion) },
    { "ProcessorType2", 0.0f },
    { "ProcessorType3", 0.0f },
    { "Mix", 1.0f },
    { "VoiceCount", 0.0f },
    { "DistortionType0_Effect", 0.6f },
    { "DistortionAmount0_Effect", 1.0f },
    { "DistortionMix0_Effect", 1.0f },
};
// A low pass far below the sine: the processed sound is smooth but far from the input, so a switch
// without a fade would jump by nearly the whole input level.
const std::vector<std::pair<juce::String, float>> filtered{
    { "ProcessorType1", cvl::test::slotTypeValue (cvl::IEffectProcessor::Type::Filter) },
    { "ProcessorType2", 0.0f },
    { "ProcessorType3", 0.0f },
    { "Mix", 1.0f },
    { "VoiceCount", 0.0f },
    { "FilterType0_Effect", 0.0f },
    { "FilterCutoff0_Effect", 0.25f },
    { "FilterOrder0_Effect", 0.0f },
};
} // namespace

// The host is told the limiter's lookahead; bypassed or not, each impulse comes out exactly that late,
// once and whole, whether the bypass comes from the parameter or from the host's bypassed call.
TEST (Bypass, ImpulsesComeOutWithTheReportedDelayInBothStates)
{
    for (const auto switching : { Switching::parameterEveryFewBlocks, Switching::hostCallEveryFewBlocks })
    {
        BypassRun run (transparent);
        const auto latency = run.harness.processor().getLatencySamples();
        ASSERT_EQ (latency, 479);
        const auto out = run.run (switching, impulses);

        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < out.getNumSamples(); ++n)
            {
                const auto expected = n >= latency ? impulses (c, n - latency) : 0.0f;
                ASSERT_NEAR (out.getSample (c, n), expected, 1.0e-6f)
                    << "channel " << c << " sample " << n << " (block " << n / blockSize << ", "
                    << (bypassedInBlock (switching, n / blockSize) ? "bypassed" : "active") << ")";
            }
    }
}

// Bypassed, the input passes unchanged, only delayed by the reported latency.
TEST (Bypass, BypassedOutputIsTheInputDelayedByTheLatency)
{
    BypassRun run (distorted);
    const auto signal = cvl::test::sine (1000.0, 0.8f, sampleRate);
    const auto out = run.run (Switching::always, signal);
    const auto latency = run.harness.processor().getLatencySamples();
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < out.getNumSamples(); ++n)
            ASSERT_EQ (out.getSample (c, n), n >= latency ? signal (c, n - latency) : 0.0f) << n;
}

// Toggled every few blocks, the output is at every sample a mix of the processed and the bypassed
// sound of a run that never switched; the processed share moves by at most one fade step per sample,
// so no sample jumps by more than the two sounds' own steps plus one fade step of their difference.
// The processed sound after un-bypassing is the one of a run that never stopped: nothing held from
// before the bypass comes back.
TEST (Bypass, TogglingCrossfadesWithoutJumps)
{
    const auto signal = cvl::test::sine (1000.0, 0.8f, sampleRate);
    const auto processed = BypassRun (filtered).run (Switching::never, signal);
    const auto bypassed = BypassRun (filtered).run (Switching::always, signal);
    const auto fadeSamples = static_cast<float> (sampleRate * cvl::BypassMixer::fadeMilliseconds / 1000.0);

    for (const auto switching : { Switching::parameterEveryFewBlocks, Switching::hostCallEveryFewBlocks })
    {
        const auto toggled = BypassRun (filtered).run (switching, signal);
        for (int c = 0; c < 2; ++c)
        {
            auto ownStep = 0.0f;
            auto difference = 0.0f;
            for (int n = 1; n < toggled.getNumSamples(); ++n)
            {
                ownStep = std::max ({ ownStep,
                                      std::abs (processed.getSample (c, n) - processed.getSample (c, n - 1)),
                                      std::abs (bypassed.getSample (c, n) - bypassed.getSample (c, n - 1)) });
                difference =
                    std::max (difference, std::abs (processed.getSample (c, n) - bypassed.getSample (c, n)));
            }
            ASSERT_GT (difference, 0.1f) << "the two sounds must differ for the test to mean anything";

            auto lastShare = -1.0f;
            auto lastShareAt = 0;
            auto largestJump = 0.0f;
            auto sawBothStates = std::array<bool, 2>{};
            for (int n = 0; n < toggled.getNumSamples(); ++n)
            {
                const auto y = toggled.getSample (c, n);
                const auto a = processed.getSample (c, n);
                const auto b = bypassed.getSample (c, n);
                ASSERT_GE (y, std::min (a, b) - 1.0e-5f) << "sample " << n;
                ASSERT_LE (y, std::max (a, b) + 1.0e-5f) << "sample " << n;
                if (n > 0)
                    largestJump = std::max (largestJump, std::abs (y - toggled.getSample (c, n - 1)));
                if (std::abs (a - b) > 0.05f)
                {
                    const auto share = (y - b) / (a - b);
                    if (lastShare >= 0.0f)
                    {
                        ASSERT_LE (std::abs (share - lastShare),
                                   static_cast<float> (n - lastShareAt) / fadeSamples + 1.0e-3f)
                            << "sample " << n;
                    }
                    sawBothStates[share > 0.5f ? 1 : 0] = true;
                    lastShare = share;
                    lastShareAt = n;
                }
            }
            EXPECT_TRUE (sawBothStates[0] && sawBothStates[1]);
            EXPECT_LE (largestJump, ownStep + difference / fadeSamples + 1.0e-4f);
        }
    }
}

// The bypass switches (parameter and host call) go through without one allocation.
TEST (Bypass, TogglingAllocatesNothing)
{
    cvl::test::ProcessorHarness harness (sampleRate, blockSize);
    auto& processor = harness.processor();
    auto& bypass = harness.parameter ("Bypass");
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (5);
    harness.processBlock (buffer);

    cvl::test::ScopedAllocationCounter counter;
    for (int block = 0; block < 2000; ++block)
    {
        const auto length = 1 + random.nextInt (blockSize);
        buffer.setSize (2, length, false, false, true);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
        if (block % 3 == 0)
            bypass.setValue (bypass.getValue() > 0.5f ? 0.0f : 1.0f);
        if (block % 5 == 0)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
    }
    EXPECT_EQ (counter.getAllocations(), 0u);
    EXPECT_EQ (counter.getDeallocations(), 0u);
}
