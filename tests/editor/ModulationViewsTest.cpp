/*
 * Exercises the modulation overlay, the mono and poly modulation visualizers, the vector-space
 * point cloud and the knob-arc painter, either against a live editor or against fake component
 * data. The Overlay fixture opens the editor with the LFO and transform editors expanded, so the
 * knobs that curves point at have been laid out. Most tests follow the same order: set amount
 * parameters, pump messages, build or rebuild an overlay, then read its curves, hit tests or
 * pixels. An amount parameter at 0.5 stands for no modulation, since 0.6 gives an amount of 0.2
 * and 0.35 gives -0.3. For that reason, tests first reset every amount to 0.5.
 */
#include "editor/Colours.h"
#include "editor/controls/ModulationSlider.h"
#include "editor/modulation/VectorSpaceVisualizer.h"
#include "editor/overlay/ModulationVisualizer.h"
#include "editor/overlay/ModulationVisualizerPainter.h"
#include "editor/overlay/ModulationsOverlay.h"
#include "models/FakeComponentData.h"
#include "models/UiModel.h"

#include "ShellFixture.h"
#include "support/MessagePump.h"

namespace
{
// Popup handle stub that ignores sizing and always reports itself valid; it counts destroy calls,
// which is how the tests tell whether a click closed the overlay.
struct NoPopup : exl::IPopupHandle
{
    void setSize (int, int) override {}
    void destroy() override { ++destroyed; }
    bool isValid() override { return true; }
    int destroyed = 0;
};

struct Overlay : cvl::test::ShellFixture
{
    // Expands both editors before each test so their knobs exist with real bounds for curve ends,
    // then pumps so the layout changes are applied.
    void SetUp() override
    {
        ShellFixture::SetUp();
        auto ui = editor->getUiModel();
        ui.setProperty (cvl::UiModel::LfoEditorExpanded, true, nullptr);
        ui.setProperty (cvl::UiModel::TransformEditorExpanded, true, nullptr);
        pump (20);
    }

    cvl::CorvaneEditor& main() { return editor->getMainComponent(); }
};

TEST (ModulationsOverlay, LabelsKeepOnlyTheModulatorLetters)
{
    // Only the capitals and digits survive: Lfo1 becomes L1 and VectorSpace3Y becomes V3Y.
    const std::pair<const char*, const char*> cases[] = {
        { "Lfo1", "L1" }, { "Macro2", "M2" }, { "VectorSpace1X", "V1X" }, { "VectorSpace3Y", "V3Y" }
    };
    for (const auto& [name, label] : cases)
        EXPECT_EQ (cvl::ModulationsOverlay::shortLabel (name), label);
}

TEST_F (Overlay, AnLfoOnTwoControlsDrawsTwoCurvesFromItsEditor)
{
    // Resets every Lfo1 amount to the no-modulation value 0.5, so only the two amounts set next
    // produce curves from Lfo1.
    for (auto& identifier : editor->getParameterIds())
        if (identifier.toString().contains ("_Lfo1") && parameter (identifier.toString()).getValue() != 0.5f)
            set (identifier.toString(), 0.5f);
    // Lfo1 now drives two controls: the X knob of the first transform in the first vector space,
    // and the frequency of the second LFO.
    set ("X_VectorSpace1Transform1_Lfo1", 0.8f);
    set ("Frequency_Lfo2_Lfo1", 0.2f);

    NoPopup handle;
    cvl::ModulationsOverlay overlay (data(), handle);
    overlay.setBounds (main().getLocalBounds());
    main().addAndMakeVisible (overlay);

    std::vector<cvl::ModulationsOverlay::Curve> fromLfo1;
    for (const auto& curve : overlay.getCurves())
        if (curve.modulator == "Lfo1")
            fromLfo1.push_back (curve);
    // One curve per nonzero Lfo1 amount, so exactly two.
    ASSERT_EQ (fromLfo1.size(), 2u);
    const auto& source = main().getLfo (0).getEmphasisArea();
    // Every curve from the same LFO starts at the centre of that LFO's emphasis area.
    for (const auto& curve : fromLfo1)
        EXPECT_EQ (curve.source, source.getBounds().getCentre().toFloat());
    auto* xKnob = main().getVectorSpaceEditor (0).getTransform (0).getX().getKnob();
    auto* frequencyKnob = main().getLfo (1).getFrequency().getKnob();
    // Maps a knob's centre into overlay coordinates, which is where a curve's control end must
    // land.
    const auto centreOf = [&overlay] (juce::Component* c)
    { return overlay.getLocalPoint (c, c->getLocalBounds().getCentre().toFloat()); };
    // The order of the curves is not fixed, so each control end is matched to its knob by the
    // curve's parameter name.
    EXPECT_EQ (fromLfo1[0].parameter == "X_VectorSpace1Transform1" ? fromLfo1[0].control
                                                                   : fromLfo1[1].control,
               centreOf (xKnob));
    EXPECT_EQ (fromLfo1[0].parameter == "Frequency_Lfo2" ? fromLfo1[0].control : fromLfo1[1].control,
               centreOf (frequencyKnob));

    // The source end carries the labelled 25-pixel disc, the control end a plain 10-pixel one.
    const auto image = overlay.createComponentSnapshot (overlay.getLocalBounds());
    const auto text = cvl::Colours::get (&overlay, cvl::Colours::Text);
    const auto controlPoint = centreOf (xKnob).toInt();
    // Three pixels right of the control end lies inside the 10-pixel disc (radius 5); the offset
    // (8, -8) is about 11.3 pixels away, so it falls outside.
    EXPECT_EQ (image.getPixelAt (controlPoint.x + 3, controlPoint.y), text);
    EXPECT_NE (image.getPixelAt (controlPoint.x + 8, controlPoint.y - 8), text);
    const auto sourcePoint = source.getBounds().getCentre();
    // Ten pixels below the source centre lies inside the 25-pixel disc, whose radius is 12.5.
    EXPECT_EQ (image.getPixelAt (sourcePoint.x, sourcePoint.y + 10), text);

    // With no curve selected, a click at (0, 0) destroys the popup.
    overlay.mouseDown (cvl::test::mouseEvent (overlay, {}));
    EXPECT_EQ (handle.destroyed, 1) << "a click closes the overlay";
    // The overlay is a stack object, so it is removed from the main component before it goes out
    // of scope.
    main().removeChildComponent (&overlay);
}

TEST_F (Overlay, ACurvePickedByAClickHasItsAmountChangedOrRemoved)
{
    for (auto& identifier : editor->getParameterIds())
    {
        // Resets to 0.5 each parameter that parses with a nonempty modulator differing from its
        // modClass, so the single amount set below gives the only curve.
        const auto parts = cvl::ParameterId::fromString (identifier.toString());
        if (parts.modulator.isNotEmpty() && parts.modClass != parts.modulator)
            set (identifier.toString(), 0.5f);
    }
    constexpr auto amountId = "X_VectorSpace1Transform1_Lfo1";
    set (amountId, 0.8f);
    pump();
    NoPopup handle;
    cvl::ModulationsOverlay overlay (data(), handle);
    overlay.setBounds (main().getLocalBounds());
    main().addAndMakeVisible (overlay);
    ASSERT_EQ (overlay.getCurves().size(), 1u);
    const auto curve = overlay.getCurves()[0];
    // The quadratic's own middle: a quarter of each end and half its control point.
    const juce::Point<float> bend{ (curve.control.x + curve.source.x) / 2.0f,
                                   std::max (curve.control.y, curve.source.y) +
                                       cvl::ModulationsOverlay::sag };
    // If both ends share a y, the control point sits sag below them, so this midpoint lies sag / 2
    // below the chord.
    const auto middle = curve.control * 0.25f + bend * 0.5f + curve.source * 0.25f;

    // A point 20 pixels below the curve misses it, while the click 3 pixels below on the next line
    // selects it.
    EXPECT_FALSE (overlay.curveAt (middle + juce::Point<float> (0.0f, 20.0f)).has_value());
    overlay.mouseDown (cvl::test::mouseEvent (overlay, middle + juce::Point<float> (0.0f, 3.0f)));
    ASSERT_TRUE (overlay.hasSelection());
    EXPECT_EQ (handle.destroyed, 0) << "picking a curve keeps the overlay";
    auto* amountEditor = overlay.getAmountEditor();
    ASSERT_NE (amountEditor, nullptr);
    EXPECT_TRUE (overlay.getLocalBounds().contains (amountEditor->getBounds()));

    cvl::ModulationSlider* knob = nullptr;
    juce::Button* remove = nullptr;
    // Finds the knob and the Remove button among the amount editor's children by type; if several
    // match, the last one found is kept.
    for (auto* child : amountEditor->getChildren())
    {
        if (auto* asKnob = dynamic_cast<cvl::ModulationSlider*> (child))
            knob = asKnob;
        if (auto* asButton = dynamic_cast<juce::Button*> (child))
            remove = asButton;
    }
    ASSERT_NE (knob, nullptr);
    ASSERT_NE (remove, nullptr);
    EXPECT_EQ (remove->getButtonText(), "Remove");
    // A single wheel step on the amount knob raises the stored parameter from 0.8 to 0.85.
    knob->getGestureListener().mouseWheelMove (cvl::test::mouseEvent (*knob, {}),
                                               cvl::test::wheelDetails (1.0f));
    EXPECT_NEAR (value (amountId), 0.85f, 1.0e-4f);

    // Removal is only checked after pumping, until the curve and the selection are both gone or
    // the 2000 limit runs out; the amount is then back at 0.5.
    remove->triggerClick();
    EXPECT_TRUE (
        cvl::test::pumpUntil ([&] { return overlay.getCurves().empty() && ! overlay.hasSelection(); }, 2000)
            .arrived);
    EXPECT_EQ (value (amountId), 0.5f);
    EXPECT_EQ (overlay.getAmountEditor(), nullptr);

    set (amountId, 0.2f);
    pump();
    // A new amount only yields a curve after rebuild; the earlier middle point is reused to pick
    // it.
    overlay.rebuild();
    overlay.mouseDown (cvl::test::mouseEvent (overlay, middle));
    ASSERT_TRUE (overlay.hasSelection());
    // Clicks on empty space act in two steps: the first puts away the selection, and only the next
    // one destroys the popup.
    overlay.mouseDown (cvl::test::mouseEvent (overlay, {}));
    EXPECT_FALSE (overlay.hasSelection()) << "a click beside it puts the amount away";
    EXPECT_EQ (handle.destroyed, 0);
    overlay.mouseDown (cvl::test::mouseEvent (overlay, {}));
    EXPECT_EQ (handle.destroyed, 1) << "the next closes the overlay";
    main().removeChildComponent (&overlay);
}

TEST_F (Overlay, ZeroAmountsAndUnplacedControlsGetNoCurve)
{
    for (auto& identifier : editor->getParameterIds())
    {
        const auto parts = cvl::ParameterId::fromString (identifier.toString());
        if (parts.modulator.isNotEmpty() && parts.modClass != parts.modulator)
            set (identifier.toString(), 0.5f);
    }
    // Macro2 driving the frequency of the fourth LFO is then the only nonzero amount.
    set ("Frequency_Lfo4_Macro2", 0.9f);
    NoPopup handle;
    cvl::ModulationsOverlay overlay (data(), handle);
    main().addAndMakeVisible (overlay);
    ASSERT_EQ (overlay.getCurves().size(), 1u);
    EXPECT_EQ (overlay.getCurves()[0].modulator, "Macro2");

    set ("DelayTime2_Effect_VectorSpace2X", 0.9f);
    // With ProcessorType3 at 0, no delay editor is shown, so the delay amount set above has no
    // control to point at.
    set ("ProcessorType3", 0.0f);
    pump();
    overlay.rebuild();
    EXPECT_EQ (overlay.getCurves().size(), 1u) << "no delay editor shows, so no curve to it";
    main().removeChildComponent (&overlay);
}

TEST_F (Overlay, VisualizersShowNothingWithoutAmountsAndTheRangeWithThem)
{
    const auto id = cvl::ParameterId::fromString ("X_VectorSpace2Transform3");
    cvl::MonoModulationVisualizer mono (data(), id);
    set ("X_VectorSpace2Transform3", 0.75f);
    pump();
    // With no amounts, the range is empty even though the base value is 0.75.
    EXPECT_TRUE (mono.getRange().isEmpty());
    set ("X_VectorSpace2Transform3_Macro1", 0.6f); // an amount of 0.2
    set ("X_VectorSpace2Transform3_Lfo3", 0.35f);  // an amount of -0.3
    pump();
    // The expected ends are 0.5 minus and plus 0.5, and the magnitudes of the two amounts, 0.2 and
    // 0.3, add up to that 0.5.
    EXPECT_NEAR (mono.getRange().getStart(), 0.5f - 0.5f, 1e-5f);
    EXPECT_NEAR (mono.getRange().getEnd(), 0.5f + 0.5f, 1e-5f);

    const auto effectId = cvl::ParameterId::fromString ("FilterCutoff1_Effect");
    cvl::PolyModulationVisualizer poly (data(), effectId);
    set ("FilterCutoff1_Effect", 0.5f);
    pump();
    EXPECT_TRUE (poly.getRange().isEmpty());
    set ("FilterCutoff1_Effect_VectorSpace1Y", 1.0f);
    // VoiceCount is set through its normalised form for 4 voices, which is why four positions are
    // expected.
    set ("VoiceCount", parameter ("VoiceCount").convertTo0to1 (4.0f));
    pump();
    // A parameter value of 1.0 is an amount of 1.0, and the expected range length is 2.
    EXPECT_NEAR (poly.getRange().getLength(), 2.0f, 1e-5f);
    const auto positions = poly.getVoicePositions();
    ASSERT_EQ (positions.size(), 4u);
    const auto ys = data().getVectorSpaceAccess().readTransformed (cvl::PolyModulatorId::VectorSpace1Y);
    // Each voice's position is expected to be 0 plus amount 1 times that voice's transformed
    // VectorSpace1Y value.
    for (std::size_t v = 0; v < positions.size(); ++v)
        EXPECT_NEAR (positions[v], 0.0f + 1.0f * ys[v], 1e-5f);
}

TEST (VectorSpaceVisualizer, OneVoiceIsOneDotAndTheCornerMapsToTheInsetCorner)
{
    cvl::test::FakeComponentData data;
    juce::LookAndFeel_V4 lookAndFeel;
    cvl::Colours::set (lookAndFeel, cvl::Colours::Type::Terminal,
                       juce::Colour (cvl::Colours::DefaultFrontPlate));
    // Every entry of the fake row is 1, so the one voice is drawn at (1, 1).
    data.row.fill (1.0f);
    data.parameters.setProperty ("VoiceCount", 0.0, nullptr); // one voice

    cvl::VectorSpaceVisualizer cloud (data, 2, false);
    cloud.setLookAndFeel (&lookAndFeel);
    cloud.setBounds (0, 0, 100, 100);
    ASSERT_EQ (cloud.readPoints().size(), 1u);
    const auto image = cloud.createComponentSnapshot (cloud.getLocalBounds());
    EXPECT_GT (image.getPixelAt (90, 10).getAlpha(), 0x80) << "(1, 1) is the top right of the inset area";
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0) << "one voice draws no line";
    EXPECT_EQ (image.getPixelAt (10, 90).getAlpha(), 0);

    // One normalised step of 1/15 above 0 gives two voices; the second row entry of -1 places that
    // voice at (-1, -1).
    data.parameters.setProperty ("VoiceCount", 1.0 / 15.0, nullptr); // two voices
    data.row[1] = -1.0f;
    // The second voice at (-1, -1) and a glowing line between the two.
    const auto two = cloud.createComponentSnapshot (cloud.getLocalBounds());
    EXPECT_GT (two.getPixelAt (10, 90).getAlpha(), 0x80);
    EXPECT_GT (two.getPixelAt (50, 50).getAlpha(), 0);

    cvl::VectorSpaceVisualizer preview (data, 2, true);
    preview.setLookAndFeel (&lookAndFeel);
    preview.setBounds (0, 0, 100, 100);
    const auto grid = preview.createComponentSnapshot (preview.getLocalBounds());
    const auto gridColour = cvl::Colours::get (&preview, cvl::Colours::Background).darker (0.4f);
    // The preview draws grid lines every 20 pixels, in the background colour darkened by 0.4; x =
    // 40 falls between two lines and stays transparent.
    for (const auto x : { 10, 30, 50, 70, 90 })
        EXPECT_EQ (grid.getPixelAt (x, 40), gridColour) << x;
    EXPECT_EQ (grid.getPixelAt (40, 40).getAlpha(), 0);
    cloud.setLookAndFeel (nullptr);
    preview.setLookAndFeel (nullptr);
}

TEST (ModulationVisualizerPainter, MapsMinusOneToOneOntoTheKnobArc)
{
    juce::Image image (juce::Image::ARGB, 44, 44, true);
    juce::Graphics g (image);
    cvl::ModulationVisualizerPainter painter (g, { 0, 0, 44, 44 }, juce::Colours::white);
    // Radius 20 around (22, 22); 0 is straight up, the ends at plus and minus 144 degrees.
    const auto top = painter.pointFor (0.0f);
    EXPECT_NEAR (top.x, 22.0f, 1e-4f);
    EXPECT_NEAR (top.y, 2.0f, 1e-4f);
    const auto end = painter.pointFor (1.0f);
    // The value 1 lies 144 degrees clockwise from straight up: x = 22 + 20 sin 144° ≈ 33.76, and y
    // = 22 − 20 cos 144° ≈ 38.18.
    EXPECT_NEAR (end.x, 22.0f + 20.0f * std::sin (juce::degreesToRadians (144.0f)), 1e-3f);
    EXPECT_NEAR (end.y, 22.0f - 20.0f * std::cos (juce::degreesToRadians (144.0f)), 1e-3f);
    // An input of 3 is past the end of the range, so it yields the same point as 1.
    EXPECT_EQ (painter.pointFor (3.0f), end) << "clamped";
    painter.paintPoint (0.0f);
    // Painting the point for 0 covers the top pixel of the arc, (22, 2).
    EXPECT_EQ (image.getPixelAt (22, 2), juce::Colours::white);
}
} // namespace
