/*
 * Drives the editor's knobs, buttons, labels and modulation popups inside the off-screen shell and
 * checks what they draw, what they write to parameters and UI models, and where their popups land.
 * Each control is built on the shell's component data and usually put into the editor with
 * place(). It is then fed parameter changes or synthetic mouse events. pump() advances the manual
 * clock so the controls' polls pick up a change before a snapshot or a read. Drawing is checked by
 * sampling alpha or colour at chosen pixels of createComponentSnapshot images. The popup cases use
 * a second fixture that first expands the LFO editor and parents the knobs in a wide holder
 * component.
 */
#include "editor/Colours.h"
#include "editor/controls/DspSlider.h"
#include "editor/controls/MacroSlider.h"
#include "editor/controls/ModulatedParameterSlider.h"
#include "editor/controls/ModulationSlider.h"
#include "editor/controls/ParameterSetterButton.h"
#include "editor/controls/TerminalSlider.h"
#include "editor/controls/ToggleButton.h"
#include "editor/controls/VoiceCountSlider.h"
#include "editor/overlay/ModulationEditorPopup.h"
#include "models/UiModel.h"

#include "ShellFixture.h"

#include <cmath>

namespace
{
using cvl::test::mouseEvent;

// Shared by several tests: the first LFO's frequency and the first effect slot's delay time, which
// differ in where their menus open and how many amounts their popups carry.
constexpr auto lfoFrequency = "Frequency_Lfo1";
constexpr auto delayTime = "DelayTime0_Effect";

// Fixture for single-control tests; it only adds a pixel probe to the shell.
struct Controls : cvl::test::ShellFixture
{
    // The alpha of a snapshot pixel at a distance from the centre of a square component along a
    // knob angle (radians from 12 o'clock, clockwise).
    static int alphaAt (const juce::Image& image, float angle, float distance)
    {
        // The centre assumes a square image. The y term is subtracted because image rows grow
        // downwards, so angle 0 points up. For a 40-pixel image at distance 12, angle 0 samples
        // (20, 8) and a quarter turn samples (32, 20).
        const auto c = static_cast<float> (image.getWidth()) / 2.0f;
        const auto x = juce::roundToInt (c + distance * std::sin (angle));
        const auto y = juce::roundToInt (c - distance * std::cos (angle));
        return image.getPixelAt (x, y).getAlpha();
    }
};

// The knob angle is linear in the normalised value, -144 + 288 v degrees, so 0, 0.5 and 1 give
// -144, 0 and 144.
TEST_F (Controls, RotaryPointersCoverTheArcFromMinus144ToPlus144Degrees)
{
    cvl::TerminalSlider terminal (data(), lfoFrequency);
    cvl::MacroSlider macro (data(), "Mix");
    struct Case
    {
        float value;
        float degrees;
    };
    const Case cases[] = { { 0.0f, -144.0f }, { 0.5f, 0.0f }, { 1.0f, 144.0f } };
    // The same cases run on a terminal and a macro knob; each is placed in a 40-pixel square, so
    // alphaAt's centre is (20, 20).
    for (auto* knob : std::initializer_list<cvl::Slider*>{ &terminal, &macro })
    {
        place (*knob, { 10, 300, 40, 40 });
        for (const auto& [value, degrees] : cases)
        {
            // The value goes in through the parameter, not the slider; pumping 40 ms lets the
            // knob's 16 ms poll pick it up before the snapshot.
            knob->getParameter()->setValueNotifyingHost (value);
            pump (40);
            const auto image = knob->createComponentSnapshot (knob->getLocalBounds());
            const auto angle = juce::degreesToRadians (degrees);
            // Radius 18: the pointer runs from the rim inwards; at 12 pixels only it is drawn.
            EXPECT_GT (alphaAt (image, angle, 12.0f), 0x80) << knob->getName() << " at " << value;
            // The opposite direction and the direction a quarter turn clockwise must stay nearly
            // transparent, so a full ring or a wide wedge cannot pass the first check.
            EXPECT_LT (alphaAt (image, angle + juce::MathConstants<float>::pi, 12.0f), 0x20)
                << knob->getName() << " at " << value;
            EXPECT_LT (alphaAt (image, angle + juce::MathConstants<float>::halfPi, 12.0f), 0x20);
        }
    }
}

// The amount is bipolar around 0.5. At 0.625, a quarter of the positive range, the pie fills from
// 12 to 3 o'clock. At 0.375, a quarter of the negative range, it fills from 12 to 9. Either end
// fills the whole disc.
TEST_F (Controls, ModulationAmountPieGrowsClockwiseFromTheTop)
{
    cvl::ModulationSlider amount (data(), "Frequency_Lfo1_Macro1");
    place (amount, { 10, 300, 40, 40 });
    const auto text = cvl::Colours::get (&amount, cvl::Colours::Text);
    const auto background = cvl::Colours::get (&amount, cvl::Colours::Background);
    // Sets the amount, lets the poll publish it and returns one pixel of a fresh snapshot; pixels
    // are compared to the exact text and background colours.
    const auto at = [this, &amount] (float value, int x, int y)
    {
        amount.getParameter()->setValueNotifyingHost (value);
        pump (40);
        return amount.createComponentSnapshot (amount.getLocalBounds()).getPixelAt (x, y);
    };
    // Probes at 7 pixels from the centre (20, 20), one in each quadrant.
    const int upperRight[] = { 25, 15 }, lowerRight[] = { 25, 25 }, lowerLeft[] = { 15, 25 },
              upperLeft[] = { 15, 15 };
    EXPECT_EQ (at (0.5f, upperRight[0], upperRight[1]), background) << "zero paints no pie";
    EXPECT_EQ (at (0.5f, upperLeft[0], upperLeft[1]), background);
    EXPECT_EQ (at (0.625f, upperRight[0], upperRight[1]), text)
        << "a quarter of the way fills 12 to 3 o'clock";
    EXPECT_EQ (at (0.625f, lowerRight[0], lowerRight[1]), background);
    EXPECT_EQ (at (0.625f, upperLeft[0], upperLeft[1]), background);
    EXPECT_EQ (at (0.375f, upperLeft[0], upperLeft[1]), text) << "a negative amount fills anticlockwise";
    EXPECT_EQ (at (0.375f, upperRight[0], upperRight[1]), background);
    // Both ends give a full disc, whether the amount is fully positive or fully negative.
    for (const auto end : { 0.0f, 1.0f })
        for (const auto* probe : { upperRight, lowerRight, lowerLeft, upperLeft })
            EXPECT_EQ (at (end, probe[0], probe[1]), text) << "the whole disc at " << end;
}

// Emphasis is reported through the modulations model: one boolean property per modulator name, set
// while the pointer is over the knob.
TEST_F (Controls, HoveringATerminalKnobEmphasisesOnlyAssignedModulators)
{
    auto modulations = editor->getModulationsModel();
    {
        cvl::TerminalSlider knob (data(), lfoFrequency);
        knob.getModulationsListener().mouseEnter (mouseEvent (knob, {}));
        for (int i = 0; i < modulations.getNumProperties(); ++i)
            EXPECT_FALSE (static_cast<bool> (modulations[modulations.getPropertyName (i)]));
        knob.getModulationsListener().mouseExit (mouseEvent (knob, {}));
    }
    // 0.6 is above the 0.5 zero point, so it assigns Macro 3 to the LFO frequency while Macro 1
    // stays unassigned.
    set ("Frequency_Lfo1_Macro3", 0.6f);
    pump();
    cvl::TerminalSlider knob (data(), lfoFrequency);
    knob.getModulationsListener().mouseEnter (mouseEvent (knob, {}));
    EXPECT_TRUE (static_cast<bool> (modulations["Macro3"]));
    EXPECT_FALSE (static_cast<bool> (modulations["Macro1"]));
    // Leaving clears the emphasis that entering set.
    knob.getModulationsListener().mouseExit (mouseEvent (knob, {}));
    EXPECT_FALSE (static_cast<bool> (modulations["Macro3"]));
}

TEST_F (Controls, AMacroKnobIsItsModulatorsSourceAndLightsUpWithIt)
{
    // Only the macro given a modulator id gets a visible emphasis area tagged with that
    // modulator's name.
    cvl::MacroSlider macro (data(), "Macro_2", cvl::MonoModulatorId::Macro2);
    cvl::MacroSlider mix (data(), "Mix");
    place (macro, { 757, 6, 75, 66 });
    EXPECT_EQ (macro.getEmphasisArea().getProperties()["ModulationsOverlayModulator"].toString(), "Macro2");
    EXPECT_EQ (macro.getEmphasisArea().getBounds(), macro.getLocalBounds());
    // Index 0 is painted first among the knob's children, so the tint lies under the rest of the
    // knob's drawing.
    EXPECT_EQ (macro.getIndexOfChildComponent (&macro.getEmphasisArea()), 0)
        << "behind the knob's other children";
    EXPECT_FALSE (mix.getEmphasisArea().isVisible()) << "the mix is no modulator";

    // No pump follows: the area reacts as soon as the model property changes, and only to its own
    // Macro2 key.
    auto modulations = editor->getModulationsModel();
    modulations.setProperty ("Macro2", true, nullptr);
    EXPECT_TRUE (macro.getEmphasisArea().emphasised);
    modulations.setProperty ("Macro1", true, nullptr);
    modulations.setProperty ("Macro2", false, nullptr);
    EXPECT_FALSE (macro.getEmphasisArea().emphasised);
}

TEST_F (Controls, KnobMenusOpenAboveInEffectSlotsAndBelowElsewhere)
{
    struct Case
    {
        const char* identifier;
        int items;
        exl::PopupAlignment alignment;
    };
    // Effect-slot knobs open above and the others below. The mix and macro knobs lack the fourth
    // item, Remove Modulations.
    const Case cases[] = { { delayTime, 4, exl::PopupAlignment::Above },
                           { lfoFrequency, 4, exl::PopupAlignment::Below },
                           { "X_VectorSpace1Transform1", 4, exl::PopupAlignment::Below },
                           { "Mix", 3, exl::PopupAlignment::Below },
                           { "Macro_1", 3, exl::PopupAlignment::Below } };
    for (const auto& [identifier, items, alignment] : cases)
    {
        cvl::TerminalSlider knob (data(), identifier);
        place (knob, { 300, 300, 30, 30 });
        // A right-button mouseUp through the menu's click listener is what opens it.
        knob.getClickMenu().getClickListener().mouseUp (cvl::test::rightClick (knob));
        ASSERT_TRUE (knob.getClickMenu().isOpen()) << identifier;
        const auto menu = knob.getClickMenu().getTree();
        ASSERT_EQ (menu.getNumChildren(), items) << identifier;
        EXPECT_EQ (menu.getChild (0)[exl::ChoiceParameterModel::ChoiceText].toString(), "Reset");
        EXPECT_EQ (menu.getChild (1)[exl::ChoiceParameterModel::ChoiceText].toString(), "Copy");
        EXPECT_EQ (menu.getChild (2)[exl::ChoiceParameterModel::ChoiceText].toString(), "Paste");
        if (items == 4)
        {
            EXPECT_EQ (menu.getChild (3)[exl::ChoiceParameterModel::ChoiceText].toString(),
                       "Remove Modulations");
        }
        // Knob and popup are both direct children of the editor, so their bounds compare in one
        // coordinate space. The popup is the editor's last child, which is what topPopup() reads.
        const auto popup = topPopup()->getBounds();
        if (alignment == exl::PopupAlignment::Above)
        {
            EXPECT_EQ (popup.getBottom(), knob.getY()) << identifier;
        }
        else
        {
            EXPECT_EQ (popup.getY(), knob.getBottom()) << identifier;
        }
        // Closing here keeps topPopup() pointing at the next case's menu rather than this one's.
        editor->closeAllPopups();
    }
}

TEST_F (Controls, MenuActionsResetPasteNumbersOnlyAndRemoveModulations)
{
    // Reset returns the normalised value to the parameter's default.
    cvl::OtherDspSlider knob (data(), delayTime);
    auto& time = parameter (delayTime);
    time.setValueNotifyingHost (0.9f);
    knob.performMenuItem (cvl::Slider::Reset);
    EXPECT_FLOAT_EQ (time.getValue(), time.getDefaultValue());

    struct Paste
    {
        const char* text;
        float expected;
    };
    // Pasted text is read as a normalised value. Text that is not a clean number leaves 0.25 in
    // place. 7 clamps to 1, and " -3 " moves the value from 1 down to 0, so surrounding spaces are
    // accepted. The empty and nan entries run while the value is already 0, so they only show that
    // it does not move.
    const Paste pastes[] = { { "0.25", 0.25f }, { "not a number", 0.25f }, { "0.5abc", 0.25f },
                             { "7", 1.0f },     { " -3 ", 0.0f },          { "", 0.0f },
                             { "nan", 0.0f },   { "0.125", 0.125f } };
    for (const auto& [text, expected] : pastes)
    {
        knob.paste (text);
        EXPECT_FLOAT_EQ (time.getValue(), expected) << '"' << text << '"';
    }

    // Two amounts on this knob's parameter, and one on the feedback parameter of the same slot,
    // are made non-zero.
    for (const auto* modulator : { "VectorSpace1X", "VectorSpace3Y" })
        set (juce::String (delayTime) + "_" + modulator, 0.8f);
    set ("DelayFeedback0_Effect_VectorSpace1X", 0.8f);
    // Removing sets each of this knob's amounts back to 0.5, the zero point. It leaves the other
    // parameter's amount and the knob's own value untouched.
    knob.performMenuItem (cvl::Slider::RemoveModulations);
    for (const auto* modulator : { "VectorSpace1X", "VectorSpace3Y" })
        EXPECT_FLOAT_EQ (value (juce::String (delayTime) + "_" + modulator), 0.5f);
    EXPECT_FLOAT_EQ (value ("DelayFeedback0_Effect_VectorSpace1X"), 0.8f) << "only this knob's amounts";
    EXPECT_FLOAT_EQ (time.getValue(), 0.125f);

    // The same action on a terminal knob clears a macro amount.
    cvl::TerminalSlider lfo (data(), lfoFrequency);
    set ("Frequency_Lfo1_Macro2", 0.1f);
    lfo.performMenuItem (cvl::Slider::RemoveModulations);
    EXPECT_FLOAT_EQ (value ("Frequency_Lfo1_Macro2"), 0.5f);
}

TEST_F (Controls, VoiceCountCellsAndWheel)
{
    cvl::VoiceCountSlider voices (data());
    place (voices, { 512, 41, 160, 26 });
    auto& count = parameter ("VoiceCount");
    // Maps the normalised value back to a whole voice count.
    const auto ranged = [&count] { return juce::roundToInt (count.convertFrom0to1 (count.getValue())); };

    // Cells of 20 by 13: the fifth is the fifth of the first row.
    voices.mouseDown (mouseEvent (voices, { 85.0f, 5.0f }));
    // The 160 by 26 bounds hold cells 20 wide and 13 high, in 8 columns and 2 rows, and a cell's
    // index plus one is the count. (85, 5) is column 4, row 0, count 5; (20, 13) is column 1, row
    // 1, index 9, count 10.
    EXPECT_EQ (ranged(), 5);
    voices.mouseDown (mouseEvent (voices, { 20.0f, 13.0f }));
    EXPECT_EQ (ranged(), 10) << "left and top edges belong to the cell";

    const auto wheel = [&voices] (float delta)
    { voices.mouseWheelMove (mouseEvent (voices, {}), cvl::test::wheelDetails (delta)); };
    // The wheel steps one voice per unit of delta, clamped to 1 and 16. (155, 20) is cell 15, the
    // last, so another step up stays at 16, and a step down from 1 stays at 1.
    wheel (1.0f);
    EXPECT_EQ (ranged(), 11);
    voices.mouseDown (mouseEvent (voices, { 155.0f, 20.0f }));
    EXPECT_EQ (ranged(), 16);
    wheel (1.0f);
    EXPECT_EQ (ranged(), 16);
    voices.mouseDown (mouseEvent (voices, { 1.0f, 1.0f }));
    wheel (-1.0f);
    EXPECT_EQ (ranged(), 1);

    // Painting: one full dot, hovered cells previewed fainter than the rest.
    pump();
    // (45, 5) is column 2 of the first row.
    voices.mouseMove (mouseEvent (voices, { 45.0f, 5.0f }));
    EXPECT_EQ (voices.getHoveredIndex(), 2);
    const auto image = voices.createComponentSnapshot (voices.getLocalBounds());
    // Samples the centre of a cell: (10, 6) for cell 0, plus 20 pixels per column and 13 per row.
    const auto dot = [&image] (int cell)
    { return image.getPixelAt (10 + 20 * (cell % 8), 6 + 13 * (cell / 8)).getAlpha(); };
    // With one voice only cell 0 is full. Cells 1 and 2, up to the hovered one, show the preview
    // at about 0x4c (76 of 255). The rest show about 0x26 (38), checked at cell 3 in the first row
    // and cell 15 in the second.
    EXPECT_GT (dot (0), 0xe0);
    EXPECT_NEAR (dot (1), 0x4c, 2);
    EXPECT_NEAR (dot (2), 0x4c, 2);
    EXPECT_NEAR (dot (3), 0x26, 2);
    EXPECT_NEAR (dot (15), 0x26, 2);
    // Leaving resets the hover to -1, meaning no cell.
    voices.mouseExit (mouseEvent (voices, {}));
    EXPECT_EQ (voices.getHoveredIndex(), -1);
}

TEST_F (Controls, BypassBlinksEvery500MsWhileBypassedAndStopsUnshaded)
{
    // The shading toggles every blinkIntervalMs on the fixture's clock. Pixel (4, 4) has some
    // alpha while the blink is on and none while it is off.
    cvl::BypassBytton bypass (data(), "Bypass");
    place (bypass, { 512, 77, 70, 25 });
    EXPECT_FALSE (bypass.isBlinking());
    set ("Bypass", 1.0f);
    pump();
    ASSERT_TRUE (bypass.isBlinking());
    EXPECT_TRUE (bypass.isBlinkOn());
    const auto shaded = bypass.createComponentSnapshot (bypass.getLocalBounds()).getPixelAt (4, 4).getAlpha();
    EXPECT_GT (shaded, 0);
    pump (cvl::BypassBytton::blinkIntervalMs);
    EXPECT_FALSE (bypass.isBlinkOn()) << "one 500 ms turn later";
    EXPECT_EQ (bypass.createComponentSnapshot (bypass.getLocalBounds()).getPixelAt (4, 4).getAlpha(), 0);

    // Turning bypass off stops the blink and leaves the button unshaded.
    set ("Bypass", 0.0f);
    pump();
    EXPECT_FALSE (bypass.isBlinking());
    EXPECT_FALSE (bypass.isBlinkOn());
}

TEST_F (Controls, LabelsNameTheParameterAndItsValueText)
{
    const std::pair<const char*, const char*> names[] = { { "DistortionAmount2_Effect", "Amount" },
                                                          { "DiffuserDelayTime1_Effect", "Time" },
                                                          { "DelayFeedback0_Effect", "Feedback" },
                                                          { "FilterCutoff2_Effect", "Cutoff" },
                                                          { "AllpassOrder1_Effect", "Order" } };
    // In each case the name is the last capitalised word before the slot digit, so
    // DiffuserDelayTime gives Time rather than DelayTime.
    for (const auto& [identifier, name] : names)
        EXPECT_EQ (cvl::DspSlider::labelNameFor (identifier), name) << identifier;

    // The name, parameter, slot and suffix pieces make up DelayTime0_Effect, as the knob's
    // ModulationsOverlayParameter property confirms.
    cvl::DspSlider delay (data(), "Delay", "Time", 0, "Effect");
    const auto& time = parameter (delayTime);
    // The value part is the parameter's own getText, limited to 100 characters.
    EXPECT_EQ (delay.getLabel().getText(), "Time: " + time.getText (time.getValue(), 100));
    EXPECT_EQ (delay.getSlider().getKnob()->getProperties()["ModulationsOverlayParameter"].toString(),
               delayTime);

    // A slot column of 100 by 122: the label's 30 pixels at the bottom, a 92-pixel square above for the
    // visualizer and the knob 7 pixels inside it.
    juce::Component column;
    delay.addTo (column);
    delay.setBounds ({ 6, 0, 100, 122 });
    // The visualizer is centred across the width, 6 + (100 - 92) / 2 = 10. The knob is inset 7 on
    // each side, 92 - 14 = 78.
    EXPECT_EQ (delay.getLabel().getBounds(), juce::Rectangle<int> (6, 92, 100, 30));
    EXPECT_EQ (delay.getSlider().getVisualizer()->getBounds(), juce::Rectangle<int> (10, 0, 92, 92));
    EXPECT_EQ (delay.getSlider().getKnob()->getBounds(), juce::Rectangle<int> (17, 7, 78, 78));
}

TEST_F (Controls, LfoFrequencyLabelsFollowTheSyncType)
{
    cvl::SliderLabel label (data(), lfoFrequency);
    struct Case
    {
        float sync; // 0 free, 0.5 standard, 1 triplet
        float frequency;
        const char* text;
    };
    // Triplet durations are two thirds of the standard ones: 1/8 becomes 1/12, 1/2 becomes 1/3 and
    // 2/1 becomes 4/3.
    const Case cases[] = { { 0.5f, 1.0f, "Frequency: 1/8" }, { 1.0f, 1.0f, "Frequency: 1/12" },
                           { 1.0f, 0.6f, "Frequency: 1/3" }, { 0.5f, 0.6f, "Frequency: 1/2" },
                           { 0.5f, 0.0f, "Frequency: 2/1" }, { 1.0f, 0.0f, "Frequency: 4/3" } };
    for (const auto& [sync, frequency, text] : cases)
    {
        set ("SyncType_Lfo1", sync);
        pump();
        // The text follows frequency changes only; step away and back.
        set (lfoFrequency, 0.3f);
        pump();
        set (lfoFrequency, frequency);
        pump();
        EXPECT_EQ (label.getText(), text) << sync << " " << frequency;
    }

    // Back to free sync, the 4/3 text stays until the frequency moves.
    set ("SyncType_Lfo1", 0.0f);
    pump();
    EXPECT_EQ (label.getText(), "Frequency: 4/3") << "a sync change alone keeps the text";
    set (lfoFrequency, 0.5f);
    pump();
    // Free: 5 v^(1 / log10 2) hertz.
    const auto hz = 5.0 * std::pow (0.5, 1.0 / std::log10 (2.0));
    EXPECT_EQ (label.getText(), "Frequency: " + juce::String (hz, 2) + "hz");
}

TEST_F (Controls, SetterButtonsShowTheirChoice)
{
    // Each button stands for one choice index of the distortion type. A normalised 0.4 selects
    // index 2, so only that button reads as selected.
    cvl::ParameterSetterButton softClip (data(), "DistortionType1_Effect", 2, nullptr);
    cvl::ParameterSetterButton sine (data(), "DistortionType1_Effect", 4, nullptr);
    set ("DistortionType1_Effect", 0.4f);
    pump();
    EXPECT_TRUE (softClip.isSelected());
    EXPECT_FALSE (sine.isSelected());
}

// Expands the LFO editor before each case and parents knobs in a 1000 by 300 holder placed in the
// editor.
struct ModulationPopups : cvl::test::ShellFixture
{
    void SetUp() override
    {
        ShellFixture::SetUp();
        editor->getUiModel().setProperty (cvl::UiModel::LfoEditorExpanded, true, nullptr);
        pump (20);
    }

    // Returns the shared holder after placing it, so each addTo call below finds it inside the
    // editor.
    juce::Component& holder()
    {
        place (area, { 0, 300, 1000, 300 });
        return area;
    }

    juce::Component area;
};

TEST_F (ModulationPopups, SizesFollowTheRowsAndTheKind)
{
    // A transform's X carries all ten mono amounts; an LFO's frequency has none from that LFO itself.
    cvl::ModulatedParameterSlider lfo (data(), cvl::ParameterId::fromString ("X_VectorSpace1Transform1"));
    cvl::ModulatedParameterSlider ownLfo (data(), cvl::ParameterId::fromString (lfoFrequency));
    cvl::ModulatedParameterSlider effect (data(), cvl::ParameterId::fromString (delayTime));
    lfo.addTo (holder());
    ownLfo.addTo (holder());
    effect.addTo (holder());
    // Knob bounds are in holder coordinates and are set after adding; the popups position
    // themselves from them.
    lfo.getKnob()->setBounds (300, 100, 25, 25);
    ownLfo.getKnob()->setBounds (300, 200, 25, 25);
    effect.getKnob()->setBounds (500, 100, 86, 86);

    lfo.openPopup();
    ASSERT_TRUE (lfo.isPopupOpen());
    auto* lfoPopup = lfo.getPopupContent();
    ASSERT_NE (lfoPopup, nullptr);
    // Ten amounts make a popup 362 wide and 144 taller than the 25-pixel knob. The six of the
    // effect knob below make it 222 wide and 72 taller than its 86-pixel knob.
    EXPECT_EQ (lfoPopup->getNumMods(), 10);
    EXPECT_EQ (lfoPopup->getWidth(), 362);
    EXPECT_EQ (lfoPopup->getHeight(), 25 + 144);
    // The popup is an editor child while the knob sits in the holder, so the knob's bounds are
    // converted to editor coordinates before comparing.
    const auto lfoKnob = editor->getLocalArea (lfo.getKnob(), lfo.getKnob()->getLocalBounds());
    EXPECT_NEAR (lfoPopup->getBounds().getCentreX(), lfoKnob.getCentreX(), 1) << "centred on the knob";
    EXPECT_NEAR (lfoPopup->getBounds().getCentreY(), lfoKnob.getCentreY(), 1);
    std::vector<juce::String> labels, tips;
    for (int i = 0; i < lfoPopup->getNumMods(); ++i)
    {
        labels.push_back (dynamic_cast<juce::Label*> (lfoPopup->getMod (i).label.get())->getText());
        tips.push_back (lfoPopup->getTooltips().get (*lfoPopup->getMod (i).control));
    }
    // Six LFO labels come before four macro labels, so index 6 is Macro 1.
    EXPECT_EQ (labels,
               (std::vector<juce::String>{ "L1", "L2", "L3", "L4", "L5", "L6", "M1", "M2", "M3", "M4" }));
    EXPECT_EQ (tips[6], "Macro 1 Modulation Amount For X Vector Space 1 Transform 1");

    ownLfo.openPopup();
    ASSERT_NE (ownLfo.getPopupContent(), nullptr);
    // An LFO's frequency takes no amount from that same LFO, leaving nine, so Macro 1 moves down
    // to index 5.
    EXPECT_EQ (ownLfo.getPopupContent()->getNumMods(), 9);
    EXPECT_EQ (ownLfo.getPopupContent()->getTooltips().get (*ownLfo.getPopupContent()->getMod (5).control),
               "Macro 1 Modulation Amount For Frequency Lfo 1");

    effect.openPopup();
    auto* effectPopup = effect.getPopupContent();
    ASSERT_NE (effectPopup, nullptr);
    EXPECT_EQ (effectPopup->getNumMods(), 6);
    EXPECT_EQ (effectPopup->getWidth(), 222);
    EXPECT_EQ (effectPopup->getHeight(), 86 + 72);
    const auto knob = editor->getLocalArea (effect.getKnob(), effect.getKnob()->getLocalBounds());
    // Unlike the centred LFO popup, an effect popup is bottom-aligned with its knob.
    EXPECT_EQ (effectPopup->getBottom(), knob.getBottom()) << "grows upwards from the knob's bottom";
    EXPECT_EQ (dynamic_cast<juce::Label*> (effectPopup->getMod (3).label.get())->getText(), "V2Y");
    // The hit test is false where the knob lies under the popup, so clicks there reach the knob,
    // and true near the popup's corner.
    EXPECT_FALSE (effectPopup->hitTest (knob.getCentreX() - effectPopup->getX(),
                                        knob.getCentreY() - effectPopup->getY()))
        << "the knob stays usable under the popup";
    EXPECT_TRUE (effectPopup->hitTest (5, 5));
}

TEST_F (ModulationPopups, HoveringASecondKnobClosesTheFirstPopup)
{
    cvl::ModulatedParameterSlider first (data(), cvl::ParameterId::fromString (delayTime));
    cvl::ModulatedParameterSlider second (data(), cvl::ParameterId::fromString ("DelayMix0_Effect"));
    first.addTo (holder());
    second.addTo (holder());
    first.getKnob()->setBounds (100, 150, 80, 80);
    second.getKnob()->setBounds (400, 150, 80, 80);

    // Hovering opens a popup at once and records the parameter as hovered in the UI model. After
    // 20 ms on the clock, the second hover has closed the first popup.
    first.hover();
    ASSERT_TRUE (first.isPopupOpen());
    EXPECT_EQ (editor->getUiModel()[cvl::UiModel::HoveredParameter].toString(), delayTime);
    second.hover();
    pump (20);
    EXPECT_FALSE (first.isPopupOpen());
    EXPECT_TRUE (second.isPopupOpen());
}
} // namespace
