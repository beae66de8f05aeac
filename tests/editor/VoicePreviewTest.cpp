/*
 * Checks that the editor lays out voice positions for each vector space from the parameters alone,
 * with no audio processed. readTransformed returns one value per voice for an axis. distinctPoints
 * pairs the X and Y values of the first voices and rounds them to thousandths to count distinct
 * positions.
 */
#include "ShellFixture.h"

#include <set>

namespace
{
using cvl::PolyModulatorId;

// An editor on a processor that runs no audio: the voices must still spread as the parameters say.
struct VoicePreview : cvl::test::ShellFixture
{
    // Positions closer than about 0.0005 collapse into one point, so a count of six means six
    // separate voices.
    std::set<std::pair<int, int>> distinctPoints (PolyModulatorId x, PolyModulatorId y, int voices)
    {
        const auto xs = editor->readTransformed (x);
        const auto ys = editor->readTransformed (y);
        std::set<std::pair<int, int>> points;
        for (std::size_t v = 0; v < static_cast<std::size_t> (voices); ++v)
            points.insert ({ juce::roundToInt (xs[v] * 1000.0f), juce::roundToInt (ys[v] * 1000.0f) });
        return points;
    }
};

TEST_F (VoicePreview, WithoutAudioEveryVectorSpaceShowsEveryVoiceAndFollowsItsParameters)
{
    auto& count = parameter ("VoiceCount");
    // convertTo0to1 turns the real count 6 into the normalised value the parameter stores.
    count.setValueNotifyingHost (count.convertTo0to1 (6.0f));
    for (const auto* shape : { "Shape_VectorSpace1", "Shape_VectorSpace2", "Shape_VectorSpace3" })
        set (shape, 0.0f); // Circle
    // 200 ms on the clock lets the editor's polls recompute the positions.
    pump (200);
    EXPECT_EQ (distinctPoints (PolyModulatorId::VectorSpace1X, PolyModulatorId::VectorSpace1Y, 6).size(), 6u);
    EXPECT_EQ (distinctPoints (PolyModulatorId::VectorSpace2X, PolyModulatorId::VectorSpace2Y, 6).size(), 6u);
    EXPECT_EQ (distinctPoints (PolyModulatorId::VectorSpace3X, PolyModulatorId::VectorSpace3Y, 6).size(), 6u);

    // Vertical: x stays 0 and y runs from -1 to 1.
    auto& shape = parameter ("Shape_VectorSpace2");
    // Voice 0 should sit at y -1 and voice 5 at y 1.
    shape.setValueNotifyingHost (shape.convertTo0to1 (2.0f));
    pump (200);
    const auto xs = editor->readTransformed (PolyModulatorId::VectorSpace2X);
    const auto ys = editor->readTransformed (PolyModulatorId::VectorSpace2Y);
    EXPECT_NEAR (xs[0], 0.0f, 1e-6f);
    EXPECT_NEAR (ys[0], -1.0f, 1e-5f);
    EXPECT_NEAR (ys[5], 1.0f, 1e-5f);
}
} // namespace
