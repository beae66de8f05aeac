/*
 * Tests the modulation amount popup of ModulatedParameterSlider and the controls around it.
 * Covered are how long the popup stays open under pointer walks, presses and menus, that each edit
 * of an amount is one host gesture, how amount text is parsed and shown, and what dropping a
 * modulator onto a knob does. It also checks that the popup and menus are opaque with a border,
 * and that enable switches repaint the controls they grey at once. The AmountPopups fixture places
 * an empty area in the editor at (0, 300, 1000, 300) with the LFO editor expanded. Tests add
 * sliders to that area and drive the popup by calling pointerMoved and pointerPressed with events
 * in the editor's coordinates.
 */
#include "editor/Colours.h"
#include "editor/CorvaneEditor.h"
#include "editor/controls/ModulatedParameterSlider.h"
#include "editor/controls/ModulationSlider.h"
#include "editor/controls/ModulatorDragSource.h"
#include "editor/overlay/ModulationEditorPopup.h"
#include "models/ModulationsModel.h"
#include "models/UiModel.h"

#include "ShellFixture.h"
#include "support/HostView.h"
#include "support/MessagePump.h"

#include <functional>

namespace
{
using cvl::test::mouseEvent;

constexpr auto lfoFrequency = "Frequency_Lfo1";
constexpr auto delayTime = "DelayTime0_Effect";

using GestureCounter = cvl::test::HostView;

juce::MouseEvent doubleClick (juce::Component& component)
{
    // A left-button event with a click count of 2 at the component's centre.
    return mouseEvent (component, component.getLocalBounds().getCentre().toFloat(),
                       juce::ModifierKeys::leftButtonModifier, 2);
}

struct AmountPopups : cvl::test::ShellFixture
{
    void SetUp() override
    {
        ShellFixture::SetUp();
        editor->getUiModel().setProperty (cvl::UiModel::LfoEditorExpanded, true, nullptr);
        // Puts the area in the lower part of the editor, so knobs placed in it leave room above
        // for the popup.
        place (area, { 0, 300, 1000, 300 });
        pump (20);
    }

    // An event of the pointer at a point of the shell, wherever the test says it is.
    juce::MouseEvent at (juce::Point<int> position, juce::ModifierKeys mods = juce::ModifierKeys::noModifiers)
    {
        // The event is made relative to the editor, whatever component actually lies under the
        // point.
        return mouseEvent (*editor, position.toFloat(), mods);
    }

    juce::Rectangle<int> inShell (juce::Component& component)
    {
        // Converts a component's bounds to editor coordinates, which are the ones the pointer
        // events use.
        return editor->getLocalArea (&component, component.getLocalBounds());
    }

    // Walks the pointer in small steps, as a hand would, giving the message loop a moment at each.
    void walk (cvl::ModulationEditorPopup& popup, juce::Point<int> from, juce::Point<int> to)
    {
        constexpr int steps = 12;
        // Thirteen positions, both ends included. The integer division means that, going from y
        // 490 to 430, step 6 lands at 490 + (-60 × 6) / 12 = 460.
        for (int i = 0; i <= steps; ++i)
        {
            popup.pointerMoved (at (from + (to - from) * i / steps));
            pump (2);
        }
    }

    juce::Component area;
};

TEST_F (AmountPopups, StayOpenFromTheKnobOntoEveryRowAndCloseAfterLeavingBoth)
{
    struct Case
    {
        const char* parameter;
        juce::Rectangle<int> knob;
    };
    // The same walks run on an 80-pixel effect knob and a 25-pixel LFO knob.
    const Case cases[] = { { delayTime, { 400, 150, 80, 80 } }, { lfoFrequency, { 400, 150, 25, 25 } } };
    for (const auto& [identifier, knobBounds] : cases)
    {
        SCOPED_TRACE (identifier);
        cvl::ModulatedParameterSlider slider (data(), cvl::ParameterId::fromString (identifier));
        slider.addTo (area);
        slider.getKnob()->setBounds (knobBounds);
        slider.hover();
        auto* popup = slider.getPopupContent();
        ASSERT_NE (popup, nullptr);
        const auto knob = inShell (*slider.getKnob());

        for (int row = 0; row < popup->getNumMods(); ++row)
        {
            auto& mod = popup->getMod (row);
            // Up from the knob onto the amount, then down onto its name, then back to the knob.
            walk (*popup, knob.getCentre(), inShell (*mod.control).getCentre());
            ASSERT_TRUE (slider.isPopupOpen()) << "row " << row;
            EXPECT_FALSE (popup->isClosing()) << "row " << row;
            walk (*popup, inShell (*mod.control).getCentre(), inShell (*mod.label).getCentre());
            EXPECT_FALSE (popup->isClosing()) << "row " << row;
            walk (*popup, inShell (*mod.label).getCentre(), knob.getCentre());
            ASSERT_TRUE (slider.isPopupOpen()) << "row " << row;
        }
        // Resting over a row for 400 ms must not time the popup out.
        popup->pointerMoved (at (inShell (*popup->getMod (0).control).getCentre()));
        pump (400);
        ASSERT_TRUE (slider.isPopupOpen()) << "resting over a row keeps it";

        // Out of both: not at once, but after the grace time.
        popup->pointerMoved (at ({ 950, 590 }));
        EXPECT_TRUE (slider.isPopupOpen());
        EXPECT_TRUE (popup->isClosing());
        // One millisecond short of closeDelayMs, the popup is still open; one more pump closes it.
        pump (cvl::ModulationEditorPopup::closeDelayMs - 1);
        EXPECT_TRUE (slider.isPopupOpen()) << "open until the grace time is over";
        pump (1);
        EXPECT_FALSE (slider.isPopupOpen());
    }
}

TEST_F (AmountPopups, ClickOutsideOrTheKnobsMenuCloseButARowsMenuKeepsItOpen)
{
    cvl::ModulatedParameterSlider slider (data(), cvl::ParameterId::fromString (delayTime));
    slider.addTo (area);
    slider.getKnob()->setBounds (400, 150, 80, 80);
    const auto knob = inShell (*slider.getKnob());
    const auto reopen = [&]
    {
        slider.hover();
        return slider.getPopupContent();
    };

    auto* popup = reopen();
    ASSERT_NE (popup, nullptr);
    // A press on row 2 and then a press on the knob must both leave the popup open.
    popup->pointerPressed (
        at (inShell (*popup->getMod (2).control).getCentre(), juce::ModifierKeys::leftButtonModifier));
    popup->pointerPressed (at (knob.getCentre(), juce::ModifierKeys::leftButtonModifier));
    pump (20);
    EXPECT_TRUE (slider.isPopupOpen()) << "presses on a row or on the knob keep it";
    popup->pointerPressed (at ({ 950, 590 }, juce::ModifierKeys::leftButtonModifier));
    // Closing on an outside press can take some pumping, so this waits up to 1000 ms for it.
    EXPECT_TRUE (cvl::test::pumpUntil ([&] { return ! slider.isPopupOpen(); }, 1000).arrived);

    popup = reopen();
    ASSERT_NE (popup, nullptr);
    // A right press on the knob, followed by opening the knob's menu, must close the popup and
    // keep the menu open.
    popup->pointerPressed (at (knob.getCentre(), juce::ModifierKeys::rightButtonModifier));
    slider.getKnob()->getClickMenu().open();
    EXPECT_TRUE (cvl::test::pumpUntil ([&] { return ! slider.isPopupOpen(); }, 1000).arrived)
        << "the knob's menu does not open over the amounts";
    EXPECT_TRUE (slider.getKnob()->getClickMenu().isOpen());
    // Clears every popup so the next block starts from none.
    editor->closeAllPopups();

    popup = reopen();
    ASSERT_NE (popup, nullptr);
    auto* row = dynamic_cast<cvl::ModulationSlider*> (popup->getMod (0).control.get());
    ASSERT_NE (row, nullptr);
    row->getClickMenu().open();
    ASSERT_TRUE (row->getClickMenu().isOpen());
    auto* menu = topPopup();
    // The row's own menu lies outside the popup, yet moving and pressing over it must not close
    // the popup.
    popup->pointerMoved (at (inShell (*menu).getCentre()));
    popup->pointerPressed (at (inShell (*menu).getCentre(), juce::ModifierKeys::leftButtonModifier));
    pump (400);
    EXPECT_TRUE (slider.isPopupOpen()) << "the row's own menu holds it open";
}

TEST_F (AmountPopups, EachEditOfAnAmountIsOneGestureByDragWheelDoubleClickMenuAndTyping)
{
    cvl::ModulatedParameterSlider slider (data(), cvl::ParameterId::fromString (delayTime));
    slider.addTo (area);
    slider.getKnob()->setBounds (400, 150, 80, 80);
    slider.hover();
    auto* popup = slider.getPopupContent();
    ASSERT_NE (popup, nullptr);
    auto* row = dynamic_cast<cvl::ModulationSlider*> (popup->getMod (0).control.get());
    auto* label = dynamic_cast<cvl::ModulationAmountLabel*> (popup->getMod (0).label.get());
    ASSERT_NE (row, nullptr);
    ASSERT_NE (label, nullptr);
    // The amount is stored normalised, so 0.5 is an amount of zero, 0 is -1 and 1 is +1.
    auto& amount = parameter ("DelayTime0_Effect_VectorSpace1X");
    set (amount.getParameterID(), 0.5f);

    auto& gestures = row->getGestureListener();
    const auto centre = row->getLocalBounds().getCentre().toFloat();
    // One down, one drag and one up. The left button is held for down and drag and released on up.
    const auto drag = [&] (float up, juce::ModifierKeys keys)
    {
        const auto held = keys.withFlags (juce::ModifierKeys::leftButtonModifier);
        gestures.mouseDown (mouseEvent (*row, centre, held));
        gestures.mouseDrag (mouseEvent (*row, centre - juce::Point<float> (0.0f, up), held));
        gestures.mouseUp (mouseEvent (*row, centre - juce::Point<float> (0.0f, up), keys));
    };
    const auto wheel = [&] (float delta, juce::ModifierKeys keys)
    { gestures.mouseWheelMove (mouseEvent (*row, centre, keys), cvl::test::wheelDetails (delta)); };
    const auto type = [&] (const juce::String& text)
    {
        label->showEditor();
        ASSERT_NE (label->getCurrentTextEditor(), nullptr);
        label->getCurrentTextEditor()->setText (text);
        label->hideEditor (false);
    };

    // A full-range drag is 250 pixels; Ctrl or Shift make drags and wheel steps five times finer.
    struct Step
    {
        const char* what;
        std::function<void()> edit;
        float expected;
    };
    const juce::ModifierKeys none, shift (juce::ModifierKeys::shiftModifier),
        ctrl (juce::ModifierKeys::ctrlModifier);
    // The steps build on each other. Drag: 0.5 + 50/250 = 0.7; then Shift gives +0.04 = 0.74; then
    // Ctrl at -50 gives back 0.7. The wheel adds 0.05 (0.75), and with Shift subtracts 0.01
    // (0.74). Typed amounts map as (a + 1) / 2, so 0.25 gives 0.625, -40 % gives 0.3, and 3 is
    // clamped to 1.
    const Step steps[] = {
        { "drag up 50 pixels", [&] { drag (50.0f, none); }, 0.7f },
        { "fine drag with Shift", [&] { drag (50.0f, shift); }, 0.74f },
        { "fine drag with Ctrl", [&] { drag (-50.0f, ctrl); }, 0.7f },
        { "wheel up", [&] { wheel (1.0f, none); }, 0.75f },
        { "fine wheel down with Shift", [&] { wheel (-1.0f, shift); }, 0.74f },
        { "double-click zeroes", [&] { row->mouseDown (doubleClick (*row)); }, 0.5f },
        { "paste from the menu", [&] { row->paste ("0.9"); }, 0.9f },
        { "reset from the menu", [&] { row->performMenuItem (cvl::Slider::Reset); }, 0.5f },
        { "typed amount", [&] { type ("0.25"); }, 0.625f },
        { "typed percent", [&] { type ("-40 %"); }, 0.3f },
        { "typed beyond the range", [&] { type ("3"); }, 1.0f },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        // A fresh counter per step, so each step must make exactly one begin and one end on its
        // own.
        GestureCounter counter (amount);
        step.edit();
        EXPECT_NEAR (amount.getValue(), step.expected, 1.0e-4f);
        EXPECT_EQ (counter.begins, 1);
        EXPECT_EQ (counter.ends, 1);
    }

    GestureCounter counter (amount);
    // Text that does not parse starts no gesture and leaves the value at 1.
    type ("a lot");
    EXPECT_EQ (amount.getValue(), 1.0f) << "text that is no number changes nothing";
    EXPECT_EQ (counter.begins, 0);

    label->showEditor();
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    // The field shows the amount itself, not the normalised value, so 1.0 appears as "1".
    EXPECT_EQ (label->getCurrentTextEditor()->getText(), "1") << "the field offers the amount";
    popup->pointerMoved (at ({ 950, 590 }));
    popup->pointerPressed (at ({ 950, 590 }, juce::ModifierKeys::leftButtonModifier));
    // While the text field is open, even a press outside does not close the popup.
    pump (400);
    EXPECT_TRUE (slider.isPopupOpen()) << "typing holds the popup open";
    // Discarding the edit puts the label back to its short name.
    label->hideEditor (true);
    EXPECT_EQ (label->getText(), "V1X");
}

TEST (ModulationAmountText, ParsesNumbersAndPercentAndOffersTwoDecimals)
{
    // Whitespace is trimmed, percent divides by 100, and results are clamped to -1..1, so "7"
    // gives 1 and "-2" gives -1. Empty text, a lone "%", trailing letters and "nan" give no value.
    const std::pair<const char*, std::optional<float>> parsed[] = {
        { "0.25", 0.25f },  { " -0.5 ", -0.5f }, { "+1", 1.0f },  { "25%", 0.25f },
        { "-40 %", -0.4f }, { "7", 1.0f },       { "-2", -1.0f }, { "", {} },
        { "abc", {} },      { "0.5x", {} },      { "nan", {} },   { "%", {} },
    };
    for (const auto& [text, expected] : parsed)
        EXPECT_EQ (cvl::ModulationSlider::parseAmount (text), expected) << text;
    EXPECT_EQ (cvl::ModulationSlider::amountText (0.25f), "0.25");
    EXPECT_EQ (cvl::ModulationSlider::amountText (-0.5f), "-0.5");
    EXPECT_EQ (cvl::ModulationSlider::amountText (0.0f), "0");
    // Two decimals round -0.001 to zero, and it is shown without a minus sign.
    EXPECT_EQ (cvl::ModulationSlider::amountText (-0.001f), "0");
}

TEST_F (AmountPopups, ADroppedModulatorCreatesItsAmountAndOpensItsPopup)
{
    EXPECT_NE (juce::DragAndDropContainer::findParentDragContainerFor (&area), nullptr)
        << "the shell carries the drags";
    juce::Component source;
    struct Case
    {
        const char* parameter;
        const char* modulator;
        bool takes;
    };
    const Case cases[] = {
        { delayTime, "VectorSpace1X", true },
        { delayTime, "VectorSpace3Y", true },
        { delayTime, "Lfo1", false },
        { delayTime, "Macro2", false },
        { lfoFrequency, "Lfo2", true },
        { lfoFrequency, "Macro1", true },
        { lfoFrequency, "Lfo1", false },
        { lfoFrequency, "VectorSpace1X", false },
        { "X_VectorSpace2Transform3", "Lfo6", true },
        { "X_VectorSpace2Transform3", "VectorSpace2Y", false },
    };
    for (const auto& [identifier, modulator, takes] : cases)
    {
        SCOPED_TRACE (juce::String (identifier) + " " + modulator);
        const auto id = cvl::ParameterId::fromString (identifier);
        cvl::ModulatedParameterSlider slider (data(), id);
        slider.addTo (area);
        slider.getKnob()->setBounds (400, 150, 80, 80);
        auto* target = dynamic_cast<juce::DragAndDropTarget*> (slider.getKnob());
        ASSERT_NE (target, nullptr);
        // The amount id joins name, mod class and modulator, for example
        // "DelayTime0_Effect_VectorSpace1X". getParameter gives null where that pairing has no
        // parameter.
        const auto amountId = cvl::ParameterId{ id.name, id.modClass, modulator }.toString();
        auto* amount = editor->getParameter (amountId);
        if (amount != nullptr)
            set (amountId, 0.5f);

        const juce::DragAndDropTarget::SourceDetails details (cvl::ModulatorDragSource::describe (modulator),
                                                              &source, { 40, 40 });
        // The knob shows interest in any modulator description, even one it cannot take, but not
        // in a foreign description.
        EXPECT_TRUE (target->isInterestedInDragSource (details));
        EXPECT_FALSE (target->isInterestedInDragSource ({ "some file", &source, {} }));
        const auto idle = slider.getKnob()->createComponentSnapshot (slider.getKnob()->getLocalBounds());
        target->itemDragEnter (details);
        const auto hovered = slider.getKnob()->createComponentSnapshot (slider.getKnob()->getLocalBounds());
        // A pixel on the top edge of the 80-pixel knob must change while the drag hovers over it.
        EXPECT_NE (idle.getPixelAt (40, 1), hovered.getPixelAt (40, 1)) << "it shows what it would do";
        EXPECT_EQ (slider.canTake (modulator), takes);

        std::unique_ptr<GestureCounter> counter;
        if (amount != nullptr)
            counter = std::make_unique<GestureCounter> (*amount);
        target->itemDropped (details);
        EXPECT_EQ (slider.isPopupOpen(), takes);
        if (! takes)
        {
            if (amount != nullptr)
            {
                // A refused drop leaves an existing amount untouched.
                EXPECT_EQ (amount->getValue(), 0.5f);
            }
            continue;
        }
        ASSERT_NE (amount, nullptr);
        // A taken drop sets the amount to startingAmount in a single gesture.
        EXPECT_NEAR (cvl::ModulationsModel::getAmount (*amount), cvl::ModulationsModel::startingAmount,
                     1.0e-4f);
        EXPECT_EQ (counter->begins, 1);
        EXPECT_EQ (counter->ends, 1);

        // Dropped again, an amount the user has set stays.
        set (amountId, 0.9f);
        target->itemDropped (details);
        EXPECT_EQ (amount->getValue(), 0.9f);
        EXPECT_EQ (counter->begins, 1);
        editor->closeAllPopups();
    }
}

TEST (ModulatorDragSource, DescribesItsModulatorAndNothingElse)
{
    EXPECT_EQ (cvl::ModulatorDragSource::modulatorOf (cvl::ModulatorDragSource::describe ("Lfo1")), "Lfo1");
    EXPECT_EQ (cvl::ModulatorDragSource::modulatorOf (cvl::ModulatorDragSource::describe ("VectorSpace2Y")),
               "VectorSpace2Y");
    // A plain modulator name is not a description, so it yields an empty result, as empty input
    // does.
    EXPECT_EQ (cvl::ModulatorDragSource::modulatorOf ("Lfo1"), "");
    EXPECT_EQ (cvl::ModulatorDragSource::modulatorOf ({}), "");
}

TEST_F (AmountPopups, PopupsAndMenusAreOpaqueWithABorder)
{
    cvl::ModulatedParameterSlider slider (data(), cvl::ParameterId::fromString (delayTime));
    slider.addTo (area);
    slider.getKnob()->setBounds (400, 150, 80, 80);
    slider.hover();
    slider.getKnob()->getClickMenu().open();
    pump (20);
    ASSERT_TRUE (slider.getKnob()->getClickMenu().isOpen());
    auto* menu = topPopup();
    slider.hover();
    auto* popup = slider.getPopupContent();
    ASSERT_NE (popup, nullptr);
    // Checks both the amount popup and the knob's menu. The third row inside must be the opaque
    // background colour, and the top row must differ from it.
    for (auto* component : { static_cast<juce::Component*> (popup), menu })
    {
        const auto image = component->createComponentSnapshot (component->getLocalBounds());
        const auto inside = juce::Colour (cvl::Colours::PopupBackground);
        EXPECT_EQ (inside.getAlpha(), 0xff);
        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, 3), inside) << component->getName();
        EXPECT_NE (image.getPixelAt (image.getWidth() / 2, 0), inside) << "a border sets it apart";
    }
}

// Stands in for a component's cached image to count the repaints asked of it; no window is needed.
struct RepaintProbe : juce::CachedComponentImage
{
    explicit RepaintProbe (int& counter) : count (counter) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return ++count > 0; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count > 0; }
    void releaseResources() override {}
    int& count;
};

TEST_F (AmountPopups, EnableSwitchesRepaintWhatTheyGreyAtOnce)
{
    editor->getUiModel().setProperty (cvl::UiModel::TransformEditorExpanded, true, nullptr);
    pump();
    auto& main = editor->getMainComponent();
    auto& lfo = main.getLfo (0);
    auto& transform = main.getVectorSpaceEditor (0).getTransform (0);
    struct Case
    {
        const char* enable;
        std::vector<juce::Component*> controls;
    };
    const Case cases[] = {
        { "Enable_Lfo1",
          { &lfo.getShapeButton(), &lfo.getSyncTypeButton(), lfo.getFrequency().getKnob(),
            lfo.getScale().getKnob() } },
        { "Enable_VectorSpace1Transform1", { &transform.getTypeButton(), transform.getX().getKnob() } },
    };
    for (const auto& [enable, controls] : cases)
    {
        SCOPED_TRACE (enable);
        // One counter per control, filled by that control's probe.
        std::vector<int> repaints (controls.size(), 0);
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            ASSERT_FALSE (controls[i]->getBounds().isEmpty());
            // The component takes ownership of the probe. The probe holds a reference into
            // repaints, so it must be removed before the vector goes away.
            controls[i]->setCachedComponentImage (new RepaintProbe (repaints[i]));
        }
        for (const auto on : { 0.0f, 1.0f })
        {
            // Each switch position is judged on its own repaints only.
            std::fill (repaints.begin(), repaints.end(), 0);
            set (enable, on);
            pump();
            for (std::size_t i = 0; i < controls.size(); ++i)
            {
                EXPECT_EQ (controls[i]->isEnabled(), on > 0.5f) << controls[i]->getName();
                // A control must ask for a repaint right after the switch, not wait until the
                // pointer passes over it.
                EXPECT_GT (repaints[i], 0) << controls[i]->getName() << " waits for the pointer";
            }
        }
        // Removing the probes here deletes them while the counters they refer to still exist.
        for (auto* control : controls)
            control->setCachedComponentImage (nullptr);
    }
}
} // namespace
