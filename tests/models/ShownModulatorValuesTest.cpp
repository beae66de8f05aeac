/*
 * Tests which modulator values an editor shows: published audio values while they keep changing,
 * otherwise a preview computed from the parameters. The fixture gives ShownModulatorValues four
 * things: a fake publisher that fills every slot with 0.25, a counter the test raises to signal a
 * new publication, a parameter lookup on a processor that never runs audio, and a manual clock.
 * Staleness and preview recomputation therefore depend only on clock.advance calls.
 */
#include "models/ShownModulatorValues.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using cvl::PolyModulatorId;

// What an audio thread published: recognisable values and a count the test raises.
struct FakePublisher : cvl::IMonoModulatorValuesAccess, cvl::IPolyModulatorValuesAccess
{
    // The publication counter; a change in it marks the published values as new.
    std::uint32_t count = 0;

    void fillMonoModulationValueTable (cvl::MonoModulators::ValueTable& out) override { out.fill (0.25f); }
    void fillTransformedPolyModulationValueTable (cvl::PolyModulators::ValueTable& out,
                                                  PolyModulatorId id) override
    {
        // Fills only the row of the requested modulator.
        out[cvl::PolyModulators::index (id)].fill (0.25f);
    }
    void fillInitialPolyModulationValueTable (cvl::PolyModulators::ValueTable& out,
                                              PolyModulatorId id) override
    {
        out[cvl::PolyModulators::index (id)].fill (0.25f);
    }
};

// A processor that never runs audio, and the values an editor on it would show, on a clock the test moves.
struct Shown : ::testing::Test
{
    CorvaneAudioProcessor processor;
    FakePublisher published;
    exl::ManualClock clock;
    // The lambdas capture this, so processor, published and clock must already be built; their
    // declaration order above ensures that.
    cvl::ShownModulatorValues shown{ published, published, [this] { return published.count; },
                                     [this] (const juce::Identifier& id) -> juce::RangedAudioParameter*
                                     { return processor.findParameter (id); },
                                     clock };

    // A zero-initialised output table that read reuses.
    cvl::PolyModulators::ValueTable table{};

    // Returns one row: a value for each voice slot, up to maxVoices.
    std::array<float, cvl::maxVoices> read (PolyModulatorId id)
    {
        shown.fillTransformedPolyModulationValueTable (table, id);
        return table[cvl::PolyModulators::index (id)];
    }

    void setRanged (const juce::String& id, float rangedValue)
    {
        auto* p = processor.findParameter (id);
        ASSERT_NE (p, nullptr) << id;
        // Converts the ranged value to 0..1 before setting it.
        p->setValueNotifyingHost (p->convertTo0to1 (rangedValue));
    }

    [[nodiscard]] int voices() const
    {
        const auto* p = processor.findParameter (CorvaneAudioProcessor::VoiceCountParameter);
        // Rounds the ranged count, so a normalised value slightly off still gives a whole number
        // of voices.
        return juce::roundToInt (p->convertFrom0to1 (p->getValue()));
    }
};

TEST_F (Shown, WithoutAudioTheVoicesSitWhereTheParametersPutThem)
{
    setRanged ("Shape_VectorSpace1", 0.0f); // Circle
    setRanged ("VoiceCount", 4.0f);
    const auto x = read (PolyModulatorId::VectorSpace1X);
    const auto y = read (PolyModulatorId::VectorSpace1Y);
    // No publication has happened yet (the count is 0), so the preview is shown.
    EXPECT_TRUE (shown.isPreviewing());
    const auto n = voices();
    ASSERT_EQ (n, 4);
    // Evenly round the unit circle from the top, turning towards +x.
    for (int v = 0; v < n; ++v)
    {
        // For 4 voices the angles are 0, 90, 180 and 270 degrees, so voice 1 sits at x = sin 90° =
        // 1, y = 0.
        const auto angle = juce::MathConstants<double>::twoPi * v / n;
        EXPECT_NEAR (x[static_cast<std::size_t> (v)], std::sin (angle), 1e-5) << v;
        EXPECT_NEAR (y[static_cast<std::size_t> (v)], std::cos (angle), 1e-5) << v;
    }

    // A new shape and count show at the next recomputation, not before.
    setRanged ("Shape_VectorSpace1", 1.0f); // Horizontal
    setRanged ("VoiceCount", 5.0f);
    clock.advance (cvl::ShownModulatorValues::previewIntervalMs / 2.0);
    // Half an interval later the circle still shows: voice 0's y is still cos 0 = 1.
    EXPECT_NEAR (read (PolyModulatorId::VectorSpace1Y)[0], 1.0f, 1e-5) << "the rate is modest";
    clock.advance (cvl::ShownModulatorValues::previewIntervalMs);
    const auto lineX = read (PolyModulatorId::VectorSpace1X);
    const auto lineY = read (PolyModulatorId::VectorSpace1Y);
    for (int v = 0; v < 5; ++v)
    {
        // Five voices spread evenly from -1 to 1 on x in steps of 0.5: -1, -0.5, 0, 0.5, 1.
        EXPECT_NEAR (lineX[static_cast<std::size_t> (v)], -1.0 + 0.5 * v, 1e-5) << v;
        EXPECT_NEAR (lineY[static_cast<std::size_t> (v)], 0.0, 1e-6) << v;
    }

    // A macro moves its mono value at once too (range -1 ... 1).
    setRanged ("Macro_2", 0.5f);
    clock.advance (cvl::ShownModulatorValues::previewIntervalMs);
    cvl::MonoModulators::ValueTable mono{};
    shown.fillMonoModulationValueTable (mono);
    // Macro_2 sits at index 1 of the mono table, and its ranged 0.5 shows unchanged.
    EXPECT_FLOAT_EQ (mono[1], 0.5f);
}

TEST_F (Shown, PublishedValuesWinWhileFreshAndThePreviewReturnsWhenTheyStop)
{
    // Raising the count from 0 counts as a new publication.
    published.count = 1;
    EXPECT_FLOAT_EQ (read (PolyModulatorId::VectorSpace2X)[3], 0.25f) << "a new publication is live";
    clock.advance (cvl::ShownModulatorValues::staleAfterMs * 0.75);
    EXPECT_FALSE (shown.isPreviewing()) << "still fresh";
    published.count = 2;
    // Neither advance alone reaches the limit; the count change between them resets the age,
    // although together they exceed it.
    clock.advance (cvl::ShownModulatorValues::staleAfterMs * 0.75);
    EXPECT_FALSE (shown.isPreviewing()) << "kept fresh by the next publication";
    // This time 1.1 limits pass with no change in the count.
    clock.advance (cvl::ShownModulatorValues::staleAfterMs * 1.1);
    EXPECT_TRUE (shown.isPreviewing()) << "no publication for longer than the limit";
    // The preview replaces the published 0.25 again.
    EXPECT_NE (read (PolyModulatorId::VectorSpace2X)[3], 0.25f);
}
} // namespace
