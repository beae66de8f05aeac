/*
 * Checks the pixel rectangles that EditorLayout::compute gives a 1000-pixel-wide editor. The
 * header row stays in fixed places at every height, while the middle rows move with the LFO and
 * transform expansion flags. heightFor gives the height for each pair of flags, and the effect
 * section always takes the bottom 170 pixels.
 */
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

namespace
{
using cvl::EditorLayout;
using R = juce::Rectangle<int>;

TEST (EditorLayout, HeaderHasFixedPlacesAtEveryHeight)
{
    // These are the four heights heightFor returns in the next test, so each height gets matching
    // flags: LFOs are open at 739 and 920, and transforms at 838 and 920.
    for (const auto height : { 657, 739, 838, 920 })
    {
        const auto layout =
            EditorLayout::compute (1000, height, height == 739 || height == 920, height >= 838);
        EXPECT_EQ (layout.logo, R (6, 6, 448, 66));
        EXPECT_EQ (layout.editHistory, R (454, 13, 52, 52));
        EXPECT_EQ (layout.previousPreset, R (6, 72, 35, 35));
        EXPECT_EQ (layout.presetName, R (41, 72, 358, 35));
        EXPECT_EQ (layout.nextPreset, R (399, 72, 35, 35));
        EXPECT_EQ (layout.initPreset, R (434, 79, 20, 20));
        EXPECT_EQ (layout.savePreset, R (460, 79, 20, 20));
        EXPECT_EQ (layout.modulationOverlay, R (486, 79, 20, 20));
        EXPECT_EQ (layout.voiceCountLabel, R (512, 6, 158, 35));
        EXPECT_EQ (layout.voiceCount, R (512, 41, 158, 25));
        EXPECT_EQ (layout.bypass, R (512, 77, 70, 25));
        EXPECT_EQ (layout.mixLabel, R (582, 79, 68, 20));
        EXPECT_EQ (layout.mix, R (650, 79, 20, 20));
        // Macro columns step by 81 pixels, a 75-pixel slider plus a 6-pixel gap: 676, 757, 838,
        // 919.
        const int macroX[] = { 676, 757, 838, 919 };
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ (layout.macroSliders[i], R (macroX[i], 6, 75, 66));
            EXPECT_EQ (layout.macroLabels[i], R (macroX[i], 72, 75, 35));
        }
        EXPECT_EQ (layout.effectSection, R (0, height - 170, 1000, 170));
    }
}

TEST (EditorLayout, MiddleAreaFollowsTheExpandedRows)
{
    struct Case
    {
        bool lfo;
        bool transform;
        int height;
        int transformToggleY;
        int visualizerY;
        R tooltip;
        int effectY;
    };
    const Case cases[] = {
        { true, true, 920, 236, 458, { 26, 714, 948, 30 }, 750 },
        { false, false, 657, 160, 207, { 26, 463, 948, 18 }, 487 },
        { false, true, 838, 160, 382, { 26, 638, 948, 24 }, 668 },
        { true, false, 739, 236, 283, { 26, 539, 948, 24 }, 569 },
    };
    for (const auto& c : cases)
    {
        // An assert, so a wrong height stops the case before compute runs with a height that does
        // not fit its flags.
        ASSERT_EQ (EditorLayout::heightFor (c.lfo, c.transform), c.height);
        const auto layout = EditorLayout::compute (1000, c.height, c.lfo, c.transform);
        EXPECT_EQ (layout.lfoToggle, R (6, 113, 988, 35)) << c.height;
        EXPECT_EQ (layout.transformToggle, R (6, c.transformToggleY, 988, 35)) << c.height;
        EXPECT_EQ (layout.lfos[0].getHeight(), c.lfo ? 35 : 0) << c.height;
        EXPECT_EQ (layout.vectorSpaceEditors[2].getHeight(), c.transform ? 175 : 0) << c.height;
        // Each expanded section pushes the visualizers down by a fixed amount: 76 pixels for the
        // LFO rows (207 to 283) and 175 for the transform editors (207 to 382).
        EXPECT_EQ (layout.visualizerPairs[0].getY(), c.visualizerY) << c.height;
        // The tooltip line always ends 6 pixels above the effect section, for example 714 + 30 + 6
        // = 750. Only its height grows with the free space, from 18 to 30.
        EXPECT_EQ (layout.tooltip, c.tooltip) << c.height;
        EXPECT_EQ (layout.effectSection.getY(), c.effectY) << c.height;
    }
}

TEST (EditorLayout, ColumnsAndBandsAtFullHeight)
{
    const auto layout = EditorLayout::compute (1000, 920, true, true);
    // Content spans x 26 to 974 in three columns with 40-pixel gaps. The 868 pixels left split as
    // 289, 289 and 290, so the last column takes the remainder.
    EXPECT_EQ (layout.lfos[0], R (26, 154, 289, 35));
    EXPECT_EQ (layout.lfos[1], R (355, 154, 289, 35));
    EXPECT_EQ (layout.lfos[2], R (684, 154, 290, 35));
    // LFO 5 sits on the second row, 41 pixels below the first (35 high plus a 6-pixel gap).
    EXPECT_EQ (layout.lfos[5], R (684, 195, 290, 35));
    EXPECT_EQ (layout.vectorSpaceEditors[1], R (355, 277, 289, 175));
    EXPECT_EQ (layout.visualizerPairs[2], R (684, 458, 290, 250));
}
} // namespace
