#include "effects/DiffuserProcessor.h"
#include "VoiceSet.h"
#include "reference/ReferenceDelayLines.h"
#include "support/DirectorAccess.h"

#include <gtest/gtest.h>

namespace
{
using cvl::reference::ReferenceDiffuser;

struct DiffuserRun
{
    std::vector<std::vector<float>> output, reference;
};

// Two sub-blocks of 512 samples with a delay change between them.
DiffuserRun runBoth (std::size_t voices, float feedback, float mix)
{
    cvl::DiffuserProcessor processor;
    processor.setSampleRate (48000.0);
    ReferenceDiffuser reference (48000.0, voices);
    juce::Random random (3);
    DiffuserRun run;
    for (int block = 0; block < 2; ++block)
    {
        cvl::test::VoiceSet set (voices, 512);
        for (auto& buffer : set.buffers)
            for (auto& x : buffer)
                x = random.nextFloat() * 2.0f - 1.0f;
        auto copy = set.buffers;
        for (std::size_t j = 0; j < voices; ++j)
        {
            const auto time = (block == 0 ? 0.1f : 0.6f) + 0.02f * static_cast<float> (j);
            processor.setVoice (j, time, feedback, mix);
            reference.setVoice (j, time, feedback, mix);
        }
        auto view = set.view();
        processor.process (view);
        reference.process (copy);
        for (std::size_t j = 0; j < voices; ++j)
        {
            if (block == 0)
            {
                run.output.push_back ({});
                run.reference.push_back ({});
            }
            run.output[j].insert (run.output[j].end(), set.buffers[j].begin(), set.buffers[j].end());
            run.reference[j].insert (run.reference[j].end(), copy[j].begin(), copy[j].end());
        }
    }
    return run;
}
} // namespace

// The voices run as 4, 8 or 16 vector lanes, depending on how many there are; each lane does exactly
// what the plain network does, in the same arithmetic and the same order of summation, so the samples
// are equal bit for bit.
TEST (DiffuserProcessor, MatchesThePlainNetworkForEveryLaneWidth)
{
    for (const auto voices : { 1u, 3u, 6u, 16u })
        for (const auto& [feedback, mix] :
             { std::pair{ 0.7f, 0.5f }, std::pair{ 0.0f, 1.0f }, std::pair{ 0.9f, 0.0f } })
        {
            const auto run = runBoth (voices, feedback, mix);
            for (std::size_t j = 0; j < voices; ++j)
                for (std::size_t i = 0; i < run.output[j].size(); ++i)
                    ASSERT_EQ (run.output[j][i], run.reference[j][i])
                        << voices << " voices, voice " << j << " at " << i;
        }
}

TEST (DiffuserProcessor, MatricesAreSylvesterHadamards)
{
    for (const auto order : { 1u, 2u, 4u, 8u, 16u })
    {
        const auto& h = cvl::DiffuserProcessor::m_hadamard.at (order);
        ASSERT_EQ (h.order, order);
        for (std::size_t r = 0; r < order; ++r)
            for (std::size_t c = 0; c < order; ++c)
                ASSERT_EQ (h.entries[r][c], ReferenceDiffuser::hadamard (order, r, c));
    }
}

TEST (DiffuserProcessor, DelayChangesGlideOverFourMilliseconds)
{
    cvl::DiffuserProcessor processor;
    processor.setSampleRate (48000.0);
    processor.setVoice (0, 0.1f, 0.5f, 0.5f);
    cvl::test::VoiceSet set (1, 512);
    auto view = set.view();
    processor.process (view);
    processor.setVoice (0, 0.6f, 0.5f, 0.5f);
    const auto target = processor.getVoice (0).targetDelay;
    cvl::test::VoiceSet next (1, 191);
    auto nextView = next.view();
    processor.process (nextView);
    EXPECT_NE (processor.getVoice (0).currentDelay, target);
    cvl::test::VoiceSet last (1, 1);
    auto lastView = last.view();
    processor.process (lastView);
    EXPECT_FLOAT_EQ (processor.getVoice (0).currentDelay, target);
}

// A huge input at full feedback spreads through the network to every line and overflows: each line that
// ran away is silenced before the next sub-block, and from there on the network computes what a network
// of empty lines computes, instead of staying dead.
TEST (DiffuserProcessor, LinesThatRanAwayStartAgainFromSilence)
{
    constexpr std::size_t voices = 5, length = 512;
    const auto configured = [] (cvl::DiffuserProcessor& diffuser)
    {
        diffuser.setSampleRate (48000.0);
        for (std::size_t v = 0; v < voices; ++v)
            diffuser.setVoice (v, 0.02f + 0.01f * static_cast<float> (v), 1.0f, 0.7f);
    };
    cvl::DiffuserProcessor hit, fresh;
    configured (hit);
    configured (fresh);
    juce::Random random (9);
    const auto block = [&]
    {
        cvl::test::VoiceSet set (voices, length);
        for (auto& buffer : set.buffers)
            for (auto& x : buffer)
                x = random.nextFloat() * 2.0f - 1.0f;
        return set;
    };
    const auto run = [] (cvl::DiffuserProcessor& diffuser, cvl::test::VoiceSet set)
    {
        auto view = set.view();
        diffuser.process (view);
        return set.buffers;
    };

    run (hit, block());
    auto poison = block();
    poison.buffers[1][5] = 3.4e38f;
    poison.buffers[1][6] = 3.4e38f;
    run (hit, poison);
    // The fresh network's lines stay silent while its delays reach their targets.
    run (fresh, cvl::test::VoiceSet (voices, length));

    for (int b = 0; b < 4; ++b)
    {
        const auto input = block();
        const auto recovered = run (hit, input);
        ASSERT_EQ (recovered, run (fresh, input)) << "block " << b;
    }
}
