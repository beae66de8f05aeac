/*
 * Checks that the balance processor scales each voice in place by a factor taken from the
 * processor's channel and the voice's pan and gain. It is checked first against factors worked out
 * by hand, then bit for bit against the reference model for every voice and several block lengths.
 */
#include "effects/BalanceProcessor.h"
#include "effects/VoiceSet.h"
#include "reference/ReferenceShapers.h"

#include <gtest/gtest.h>

#include <bit>

TEST (BalanceProcessor, ScalesEachVoiceByItsSideAndLevel)
{
    // Voice 1's expected factor is its side factor times gain / 0.8. On channel 0, a pan above 0.5
    // gives 2 (1 - pan), so 0.75 gives 0.5. On channel 1 and beyond, a pan below 0.5 gives 2 pan.
    // So channel 2 at pan 0.25 and gain 1 gives 0.5 × 1.25 = 0.625.
    struct Case
    {
        int channel;
        float panValue, gainValue, expectedFactor;
    };
    const Case cases[] = {
        { 0, 0.5f, 0.8f, 1.0f },    { 1, 0.5f, 0.8f, 1.0f },  // centre at unity gain passes unchanged
        { 0, 0.0f, 0.8f, 1.0f },    { 1, 0.0f, 0.8f, 0.0f },  // hard left
        { 0, 1.0f, 0.8f, 0.0f },    { 1, 1.0f, 0.8f, 1.0f },  // hard right
        { 0, 0.75f, 0.8f, 0.5f },   { 1, 0.25f, 0.8f, 0.5f }, // half way to the other side
        { 0, 0.25f, 0.8f, 1.0f },   { 1, 0.75f, 0.8f, 1.0f }, // towards its own side
        { 0, 0.5f, 0.0f, 0.0f },    { 1, 0.3f, 0.0f, 0.0f },  // no gain
        { 0, 0.5f, 1.0f, 1.25f },   { 1, 0.5f, 0.4f, 0.5f },  // level relative to 0.8
        { 2, 0.25f, 1.0f, 0.625f }, { 10, 1.0f, 0.8f, 1.0f }, // further channels are right-hand
    };
    for (const auto& c : cases)
    {
        cvl::BalanceProcessor processor;
        processor.setChannel (c.channel);
        processor.setSampleRate (48000.0);
        // Voice 0 sits at centre with gain 0.8, the cases' unity point, so its output must equal
        // its input in every case.
        processor.setVoice (0, 0.5f, 0.8f);
        processor.setVoice (1, c.panValue, c.gainValue);
        cvl::test::VoiceSet voices (2, 64);
        for (auto& buffer : voices.buffers)
            for (std::size_t i = 0; i < buffer.size(); ++i)
                buffer[i] = std::sin (0.1f * static_cast<float> (i));
        // process works in place, so the unprocessed buffers are copied first to compare against.
        const auto input = voices.buffers;
        auto view = voices.view();
        processor.process (view);
        for (std::size_t i = 0; i < input[0].size(); ++i)
        {
            ASSERT_FLOAT_EQ (voices.buffers[0][i], input[0][i]);
            ASSERT_NEAR (voices.buffers[1][i], input[1][i] * c.expectedFactor, 1.0e-6f)
                << "channel " << c.channel << ", pan " << c.panValue << ", gain " << c.gainValue;
        }
    }
}

// Sixteen voices with their own pan and gain, bit for bit the plain model's, for block lengths with and
// without a remainder past the vectors.
TEST (BalanceProcessor, IsSampleExactWithThePlainModel)
{
    juce::Random random (4);
    for (const auto channel : { 0, 1, 3 })
        for (const auto length : { std::size_t{ 1 }, std::size_t{ 15 }, std::size_t{ 16 }, std::size_t{ 17 },
                                   std::size_t{ 100 }, std::size_t{ 512 } })
        {
            cvl::BalanceProcessor processor;
            processor.setChannel (channel);
            cvl::test::VoiceSet voices (cvl::maxVoices, length);
            // expected is copied only to get the right shape; each voice's samples are then
            // written into both sets, and the reference scales expected's copy in place.
            auto expected = voices.buffers;
            for (std::size_t v = 0; v < cvl::maxVoices; ++v)
            {
                const auto pan = random.nextFloat();
                const auto gain = random.nextFloat();
                processor.setVoice (v, pan, gain);
                for (std::size_t i = 0; i < length; ++i)
                    voices.buffers[v][i] = expected[v][i] = random.nextFloat() * 2.0f - 1.0f;
                cvl::reference::ReferenceBalance::process (expected[v], channel, pan, gain);
            }
            auto view = voices.view();
            processor.process (view);
            // Comparing bit patterns makes any rounding difference fail, even one ulp, which a
            // tolerance would let through.
            for (std::size_t v = 0; v < cvl::maxVoices; ++v)
                for (std::size_t i = 0; i < length; ++i)
                    ASSERT_EQ (std::bit_cast<std::uint32_t> (voices.buffers[v][i]),
                               std::bit_cast<std::uint32_t> (expected[v][i]))
                        << "channel " << channel << ", length " << length << ", voice " << v << ", sample "
                        << i;
        }
}
