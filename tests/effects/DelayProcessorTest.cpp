/*
 * Checks the delay processor bit for bit against one reference delay line per voice, across
 * changing settings and block lengths. It also checks the span of the delay time, that voices
 * beyond the processed count and a repeated setSampleRate keep their state, and that an overflowed
 * line recovers. Each comparison gives the processor and the reference the same settings before
 * each block and runs them on identical copies of the input.
 */
#include "effects/DelayProcessor.h"
#include "effects/VoiceSet.h"
#include "reference/ReferenceDelayLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr double sampleRate = 48000.0;
using cvl::reference::ReferenceDelay;
using cvl::reference::VoiceSettings;

// A sine whose frequency grows with the voice index, plus a 0.4 spike every 97 samples; n is the
// absolute sample index, so the signal runs on across blocks.
float testSignal (std::size_t n, std::size_t voice)
{
    return 0.5f * std::sin (0.013f * static_cast<float> (n) * static_cast<float> (voice + 1)) +
           (n % 97 == 0 ? 0.4f : 0.0f);
}
} // namespace

TEST (DelayProcessor, FollowsThePlainModelSampleBySample)
{
    using Settings = std::function<VoiceSettings (std::size_t block, std::size_t voice)>;
    struct Case
    {
        const char* name;
        Settings settings;
    };
    // Each case maps a block index and voice to {time, feedback, mix}, so settings may change
    // between blocks, as in the glide case that jumps from 0.25 to 0.75 at block 2.
    const Case cases[] = {
        { "shortest time",
          [] (std::size_t, std::size_t v) {
              return VoiceSettings{ 0.0f, 0.5f, 0.5f + 0.1f * static_cast<float> (v) };
          } },
        { "longest time, full feedback",
          [] (std::size_t, std::size_t) {
              return VoiceSettings{ 1.0f, 1.0f, 1.0f };
          } },
        { "time changes glide",
          [] (std::size_t b, std::size_t v) {
              return VoiceSettings{ b < 2 ? 0.25f : 0.75f, 0.3f, 0.2f * static_cast<float> (v + 1) };
          } },
        { "dry while recording, then wet",
          [] (std::size_t b, std::size_t) {
              return VoiceSettings{ 0.01f, 0.9f, b < 3 ? 0.0f : 1.0f };
          } },
        { "steady delays long enough to run a vector at a time, across the lines' ends",
          [] (std::size_t, std::size_t v) {
              return VoiceSettings{ 0.9f - 0.05f * static_cast<float> (v), 0.8f, 0.6f };
          } },
        { "every block a new time",
          [] (std::size_t b, std::size_t v) {
              return VoiceSettings{ 0.001f * static_cast<float> ((b * 37 + v * 11) % 50), 0.6f, 0.7f };
          } },
    };
    // Large, odd and single-sample lengths make block edges fall at many different positions in
    // the lines.
    const std::size_t blockLengths[] = { 512, 512, 100, 512, 37, 512, 1, 256, 2048, 2048, 1500 };

    // The voices run as 4, 8 or 16 vector lanes, depending on how many there are; each lane must do
    // exactly what the plain model does, in the same arithmetic, so the samples are equal bit for bit.
    for (const std::size_t numVoices : { 3u, 6u, 16u })
        for (const auto& c : cases)
        {
            cvl::DelayProcessor processor;
            processor.setSampleRate (sampleRate);
            std::vector<ReferenceDelay> references (numVoices,
                                                    ReferenceDelay (static_cast<float> (sampleRate)));
            // start counts the samples already sent, so testSignal continues across blocks instead
            // of restarting.
            std::size_t start = 0;
            for (std::size_t b = 0; b < std::size (blockLengths); ++b)
            {
                cvl::test::VoiceSet voices (numVoices, blockLengths[b]);
                for (std::size_t v = 0; v < numVoices; ++v)
                {
                    const auto settings = c.settings (b, v);
                    processor.setVoice (v, settings.time, settings.feedback, settings.mix);
                    references[v].set (settings);
                    for (std::size_t i = 0; i < blockLengths[b]; ++i)
                        voices.buffers[v][i] = testSignal (start + i, v);
                }
                // process overwrites the buffers, so the reference gets a copy of the same input.
                auto expected = voices.buffers;
                auto view = voices.view();
                processor.process (view);
                for (std::size_t v = 0; v < numVoices; ++v)
                {
                    references[v].process (expected[v]);
                    for (std::size_t i = 0; i < blockLengths[b]; ++i)
                        ASSERT_EQ (voices.buffers[v][i], expected[v][i])
                            << c.name << ", " << numVoices << " voices, block " << b << ", voice " << v
                            << ", sample " << i;
                }
                start += blockLengths[b];
            }
        }
}

TEST (DelayProcessor, TimeSpansOneSampleToFortyNineMillisecondsPlusOne)
{
    // At 48 kHz, 49 ms is 2352 samples, so time 1 gives 2352 + 1 = 2353 and time 0.5 gives 1176 +
    // 1 = 1177. With feedback 0 and mix 1, the output holds only the single echo, at full level.
    const std::pair<float, std::size_t> cases[] = { { 0.0f, 1 }, { 1.0f, 2353 }, { 0.5f, 1177 } };
    for (const auto& [time, expectedDelay] : cases)
    {
        cvl::DelayProcessor processor;
        processor.setSampleRate (sampleRate);
        processor.setVoice (0, time, 0.0f, 1.0f);
        // Let the first ramp settle on silence, then send one impulse.
        cvl::test::VoiceSet settle (1, 4096);
        auto settleView = settle.view();
        processor.process (settleView);
        cvl::test::VoiceSet voices (1, 4096);
        voices.buffers[0][0] = 1.0f;
        auto view = voices.view();
        processor.process (view);
        const auto& out = voices.buffers[0];
        // max_element returns the first largest sample, which is the echo, since the input is
        // otherwise silent.
        const auto peak = static_cast<std::size_t> (std::max_element (out.begin(), out.end()) - out.begin());
        EXPECT_EQ (peak, expectedDelay) << "time " << time;
        EXPECT_FLOAT_EQ (out[peak], 1.0f) << "time " << time;
    }
}

TEST (DelayProcessor, VoicesBeyondTheCountKeepTheirState)
{
    cvl::DelayProcessor processor;
    processor.setSampleRate (sampleRate);
    for (std::size_t v = 0; v < cvl::maxVoices; ++v)
        processor.setVoice (v, 0.2f, 0.5f, 0.5f);
    cvl::test::VoiceSet all (cvl::maxVoices, 512);
    for (auto& buffer : all.buffers)
        std::fill (buffer.begin(), buffer.end(), 0.25f);
    auto allView = all.view();
    processor.process (allView);

    // before is a copy, while after refers into the processor, so the comparison shows that
    // processing three voices left voice 3's write position, delay and line untouched.
    const auto before = processor.getVoice (3);
    cvl::test::VoiceSet three (3, 512);
    auto threeView = three.view();
    processor.process (threeView);
    const auto& after = processor.getVoice (3);
    EXPECT_EQ (after.writeIndex, before.writeIndex);
    EXPECT_EQ (after.currentDelay, before.currentDelay);
    EXPECT_EQ (after.line, before.line);
}

TEST (DelayProcessor, PreparingAgainKeepsTheHistory)
{
    cvl::DelayProcessor processor;
    processor.setSampleRate (sampleRate);
    processor.setVoice (0, 0.0f, 0.0f, 0.0f);
    cvl::test::VoiceSet voices (1, 64);
    std::fill (voices.buffers[0].begin(), voices.buffers[0].end(), 0.5f);
    auto view = voices.view();
    processor.process (view);
    // Setting the same sample rate again must not clear the line written by the 64 samples of 0.5.
    const auto before = processor.getVoice (0).line;
    processor.setSampleRate (sampleRate);
    EXPECT_EQ (processor.getVoice (0).line, before);
}

// A voice whose line has run away (a huge input at full feedback would circulate for good, and
// overflows to infinity) is silenced before the next sub-block: from there on it computes what a voice
// with an empty line computes. The other voices never notice.
TEST (DelayProcessor, ALineThatRanAwayStartsAgainFromSilence)
{
    constexpr std::size_t voices = 4, poisoned = 2, length = 512;
    // All three processors get identical settings, with feedback 1 and mix 1, so nothing decays;
    // delays run from 0.05 to 0.35.
    const auto configured = [] (cvl::DelayProcessor& delay)
    {
        delay.setSampleRate (sampleRate);
        for (std::size_t v = 0; v < voices; ++v)
            delay.setVoice (v, 0.05f + 0.1f * static_cast<float> (v), 1.0f, 1.0f);
    };
    cvl::DelayProcessor hit, untouched, fresh;
    configured (hit);
    configured (untouched);
    configured (fresh);
    std::size_t n = 0;
    // block shares the counter n, so successive calls continue one signal.
    const auto block = [&]
    {
        cvl::test::VoiceSet set (voices, length);
        for (std::size_t v = 0; v < voices; ++v)
            for (std::size_t i = 0; i < length; ++i)
                set.buffers[v][i] = testSignal (n + i, v);
        n += length;
        return set;
    };
    // run takes the set by value, so one input can be fed to several processors.
    const auto run = [] (cvl::DelayProcessor& delay, cvl::test::VoiceSet set)
    {
        auto view = set.view();
        delay.process (view);
        return set.buffers;
    };

    const auto first = block();
    run (hit, first);
    run (untouched, first);
    // The fresh processor's lines stay silent while its delays reach their targets.
    run (fresh, cvl::test::VoiceSet (voices, length));
    auto poison = block();
    auto clean = poison;
    // 3.4e38 is close to the float maximum, so at feedback 1 this voice's line overflows;
    // untouched gets the same block without it.
    poison.buffers[poisoned][3] = 3.4e38f;
    run (hit, poison);
    run (untouched, clean);
    const auto line = hit.getVoice (poisoned).line;
    EXPECT_TRUE (std::all_of (line.begin(), line.end(), [] (float x) { return x == 0.0f; }));
    // fresh has now processed as many samples as hit, all silent, so its write positions and
    // delays line up with hit's and its lines are empty.
    run (fresh, cvl::test::VoiceSet (voices, length));

    // From here on, the poisoned voice must match fresh and every other voice must match untouched
    // exactly.
    for (int b = 0; b < 4; ++b)
    {
        const auto input = block();
        const auto recovered = run (hit, input);
        const auto expected = run (untouched, input);
        const auto restarted = run (fresh, input);
        for (std::size_t v = 0; v < voices; ++v)
            ASSERT_EQ (recovered[v], v == poisoned ? restarted[v] : expected[v])
                << "voice " << v << ", block " << b;
    }
}
