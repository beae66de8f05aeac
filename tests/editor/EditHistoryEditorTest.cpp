/*
 * Drives a full editor shell and checks that each kind of user edit is recorded in the processor's
 * edit history as exactly one named step. The edits covered are knob menu actions, gestures,
 * modulation amount edits, slot moves, preset loads, keyboard shortcuts and the A/B button.
 * UndoInEditor snapshots every parameter in registry order and compares snapshots bit for bit, so
 * an undo that brings a value back only approximately fails. expectOneUndoableStep clears the
 * history before each edit, so the single step it expects is that edit's own. Other tests check
 * that the buttons follow the history and that the history lives on after the editor is rebuilt.
 */
#include "editor/controls/EditHistoryButtons.h"
#include "editor/controls/ModulatedParameterSlider.h"
#include "editor/controls/ModulatorDragSource.h"
#include "editor/controls/TerminalSlider.h"
#include "editor/effects/ProcessorEditor.h"
#include "models/ModulationsModel.h"
#include "models/PresetModel.h"
#include "models/UiModel.h"

#include "ShellFixture.h"
#include "support/MessagePump.h"
#include "support/SlotTypes.h"

#include <cstring>

namespace
{
using Side = exl::AbComparison::Side;
// The delay time of the effect in slot 1; the expected step names call index 0 "Slot 1".
constexpr auto delayTime = "DelayTime0_Effect";

struct UndoInEditor : cvl::test::ShellFixture
{
    // The history belongs to the processor, not the editor, which is what lets
    // TheHistoryOutlivesTheEditor rebuild the editor and still undo.
    exl::EditHistory& history = processor.getEditHistory();

    // Always in the registry's order, so two snapshots compare value by value.
    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (const auto* p : processor.getParameterRegistry().getOrderedParameters())
            values.push_back (p->getValue());
        return values;
    }

    // memcmp compares bits, so 0.0 and -0.0 count as different, which == would miss.
    static bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
    {
        return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
    }

    // Runs an edit and checks that it is one step named `name` whose undo brings back every value bit
    // for bit and whose redo brings back the edit's result.
    void expectOneUndoableStep (const std::function<void()>& edit, const juce::String& name)
    {
        // Cleared first so the count of one refers to this edit alone.
        history.clear();
        const auto before = allValues();
        edit();
        const auto after = allValues();
        // Without this, an edit that did nothing would pass the undo and redo checks trivially.
        ASSERT_FALSE (sameBits (before, after)) << name << ": the edit changed nothing";
        ASSERT_EQ (history.getNumUndoSteps(), 1u) << name;
        // startsWith, because a step name may go on past the expected words, as the tooltip test
        // shows with its "% -> " part.
        EXPECT_TRUE (history.getUndoName().startsWith (name)) << history.getUndoName();
        ASSERT_TRUE (history.undo());
        EXPECT_TRUE (sameBits (allValues(), before)) << name << ": undo";
        ASSERT_TRUE (history.redo());
        EXPECT_TRUE (sameBits (allValues(), after)) << name << ": redo";
    }

    cvl::EditHistoryButtons& buttons() { return editor->getMainComponent().getEditHistoryButtons(); }
    cvl::ProcessorEditor& section() { return editor->getMainComponent().getEffectSection(); }
};

TEST_F (UndoInEditor, KnobMenuActionsAreOneStepEach)
{
    cvl::OtherDspSlider knob (data(), delayTime);
    // A non-default value and three modulation amounts give Reset, Paste and Remove Modulations
    // each something to change; otherwise the no-change assertion would fail.
    set (delayTime, 0.9f);
    for (const auto* modulator : { "VectorSpace1X", "VectorSpace2Y", "VectorSpace3Y" })
        set (juce::String (delayTime) + "_" + modulator, 0.8f);

    expectOneUndoableStep ([&] { knob.performMenuItem (cvl::Slider::Reset); }, "Reset");
    expectOneUndoableStep ([&] { knob.paste ("0.25"); }, "Paste");
    expectOneUndoableStep ([&] { knob.performMenuItem (cvl::Slider::RemoveModulations); },
                           "Remove Modulations");
}

TEST_F (UndoInEditor, GesturesOnKnobsAmountsAndSlotTypesAreSteps)
{
    struct Case
    {
        const char* identifier;
        float value;
        const char* name;
    };
    // The slot type and LFO names end in a space, because only their start is checked.
    const Case cases[] = {
        { delayTime, 0.7f, "Slot 1 Delay Time" },
        { "DelayTime0_Effect_VectorSpace2X", 0.9f, "Slot 1 Delay Time Vector Space 2 X amount" },
        { "ProcessorType2", 1.0f, "Slot 2 " },
        { "Frequency_Lfo1_Macro2", 0.2f, "LFO 1 " },
    };
    for (const auto& c : cases)
        expectOneUndoableStep (
            [&]
            {
                exl::ParameterHandler handler (&parameter (c.identifier));
                handler.gestureBegin();
                // Ten values inside one gesture, 0.07, 0.14 and so on up to 0.7 for the first
                // case, must still make a single step.
                for (int i = 1; i <= 10; ++i)
                    handler.gestureSetValue (c.value * static_cast<float> (i) / 10.0f);
                handler.gestureEnd();
            },
            c.name);
}

// The amount popup's edits, a modulator dropped on a knob and the overlay's removal each make one step.
TEST_F (UndoInEditor, ModulationAmountEditsAreOneStepEach)
{
    const auto id = cvl::ParameterId::fromString (delayTime);
    juce::Component area;
    place (area, { 0, 300, 1000, 300 });
    cvl::ModulatedParameterSlider slider (data(), id);
    slider.addTo (area);
    slider.getKnob()->setBounds (400, 150, 80, 80);
    // The knob must accept drops; the drop describes VectorSpace1X and creates the amount named in
    // the step.
    auto* target = dynamic_cast<juce::DragAndDropTarget*> (slider.getKnob());
    ASSERT_NE (target, nullptr);
    juce::Component source;
    const juce::DragAndDropTarget::SourceDetails spaceDrop (
        cvl::ModulatorDragSource::describe ("VectorSpace1X"), &source, { 40, 40 });
    expectOneUndoableStep ([&] { target->itemDropped (spaceDrop); },
                           "Slot 1 Delay Time Vector Space 1 X amount");
    // Closes any popups before the amount is edited directly through the model.
    editor->closeAllPopups();

    auto& amount = parameter ("DelayTime0_Effect_VectorSpace1X");
    expectOneUndoableStep ([&] { cvl::ModulationsModel::setAmount (amount, -0.4f); },
                           "Slot 1 Delay Time Vector Space 1 X amount");
    expectOneUndoableStep ([&] { cvl::ModulationsModel::remove (amount); },
                           "Slot 1 Delay Time Vector Space 1 X amount");
}

TEST_F (UndoInEditor, MovingASlotIsOneStep)
{
    // Slot 2 gets a distortion with an amount and slot 3 a filter with a modulated cutoff, so the
    // move changes values of several kinds, all expected in one step.
    set ("ProcessorType2", cvl::test::slotTypeValue (cvl::IEffectProcessor::Type::Distortion));
    set ("ProcessorType3", cvl::test::slotTypeValue (cvl::IEffectProcessor::Type::Filter));
    set ("DistortionAmount1_Effect", 0.3f);
    set ("FilterCutoff2_Effect_VectorSpace1Y", 0.9f);
    pump();
    expectOneUndoableStep (
        [&]
        {
            // Sections count from 0, so section 2 is slot 3, matching "Move slot 3 left".
            section().getSection (2).leftArrow.triggerClick();
            pump (20);
        },
        "Move slot 3 left");
}

TEST_F (UndoInEditor, LoadingAPresetAndTheInitPresetAreOneStepEach)
{
    set ("Mix", 0.25f);
    set (delayTime, 0.75f);
    set ("DelayTime0_Effect_VectorSpace1X", 0.1f);
    juce::MemoryBlock state;
    // The preset is saved with Mix at 0.25, then the values are changed so that loading it has
    // something to restore.
    processor.getStateInformation (state);
    const auto file = cvl::PresetModel::getDefaultUserFolder().getChildFile ("Foo.corvane");
    ASSERT_TRUE (file.replaceWithData (state.getData(), state.getSize()));
    set ("Mix", 0.5f);
    set (delayTime, 0.5f);

    auto root = data().getPresetModel();
    juce::ValueTree node;
    // The preset tree fills from the folder watch, so messages are pumped, with a limit of 5000,
    // until a node whose path matches the saved file appears.
    const auto found = cvl::test::pumpUntil (
        [&]
        {
            std::function<juce::ValueTree (const juce::ValueTree&)> search = [&] (const juce::ValueTree& t)
            {
                if (t[vdm::PathUpdateHandler::Key].toString() == file.getFullPathName())
                    return t;
                for (const auto& child : t)
                    if (auto hit = search (child); hit.isValid())
                        return hit;
                return juce::ValueTree();
            };
            node = search (root);
            return node.isValid();
        },
        5000);
    ASSERT_TRUE (found.arrived);

    // Requesting selection of the node is what loads the preset here.
    expectOneUndoableStep ([&]
                           { node.setProperty (vdm::SelectionModel::RequestSelectionKey, true, nullptr); },
                           "Load preset Foo");
    expectOneUndoableStep ([&] { root.setProperty (cvl::PresetModel::RequestLoadInit, true, nullptr); },
                           "Load init preset");
}

TEST_F (UndoInEditor, ButtonsAreGreyedWithoutStepsAndNameTheirStep)
{
    history.clear();
    auto& undo = buttons().getUndoButton();
    auto& redo = buttons().getRedoButton();
    auto& tooltips = editor->getMainComponent().getTooltips();
    EXPECT_FALSE (undo.isEnabled());
    EXPECT_FALSE (redo.isEnabled());

    exl::ParameterHandler handler (&parameter (delayTime));
    handler.gestureBegin();
    handler.gestureSetValue (0.61f);
    handler.gestureEnd();
    EXPECT_TRUE (undo.isEnabled());
    EXPECT_FALSE (redo.isEnabled());
    // The tooltip is "Undo: " followed by the step name, with that character sequence replaced by
    // "->".
    EXPECT_EQ (tooltips.get (undo),
               "Undo: " + history.getUndoName().replace (
                              juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x92")), "->"));
    // The step name shows the value change as a percentage before and after "->".
    EXPECT_TRUE (tooltips.get (undo).contains ("% -> ")) << tooltips.get (undo);
    EXPECT_TRUE (tooltips.get (undo).startsWith ("Undo: Slot 1 Delay Time ")) << tooltips.get (undo);

    undo.triggerClick();
    pump (20);
    // With the only step undone, undo greys out and redo becomes available.
    EXPECT_FALSE (undo.isEnabled());
    EXPECT_TRUE (redo.isEnabled());
    EXPECT_TRUE (tooltips.get (redo).startsWith ("Redo: Slot 1 Delay Time ")) << tooltips.get (redo);
    redo.triggerClick();
    pump (20);
    EXPECT_FLOAT_EQ (value (delayTime), 0.61f);
}

TEST_F (UndoInEditor, CtrlZUndoesAndCtrlShiftZAndCtrlYRedo)
{
    const auto original = value ("Mix");
    exl::ParameterHandler handler (&parameter ("Mix"));
    handler.gestureBegin();
    handler.gestureSetValue (0.1f);
    handler.gestureEnd();

    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    // keyPressed returns true when the editor handles the shortcut.
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('z', ctrl, 0)));
    EXPECT_EQ (value ("Mix"), original);
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('z', ctrl | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (value ("Mix"), 0.1f);
    // Undoes again so that Ctrl+Y has a step to redo.
    editor->keyPressed (juce::KeyPress ('z', ctrl, 0));
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('y', ctrl, 0)));
    EXPECT_EQ (value ("Mix"), 0.1f);
    // A plain z returns false, so the key passes on to others.
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('z', 0, 0))) << "a plain z is not ours";
    EXPECT_TRUE (editor->getWantsKeyboardFocus());
}

TEST_F (UndoInEditor, TheHistoryOutlivesTheEditor)
{
    history.clear();
    {
        exl::ParameterHandler handler (&parameter ("Mix"));
        handler.gestureBegin();
        handler.gestureSetValue (0.3f);
        handler.gestureEnd();
    }
    // The editor is torn down and a new one is made for the same processor; the step recorded
    // before must still be undoable.
    TearDown();
    editor = std::make_unique<CorvaneAudioProcessorEditor> (processor);
    pump();
    EXPECT_TRUE (buttons().getUndoButton().isEnabled());
    buttons().getUndoButton().triggerClick();
    pump (20);
    // Undo brings back the default, the value Mix had before the gesture.
    EXPECT_EQ (value ("Mix"), parameter ("Mix").getDefaultValue());

    // A gesture of the new editor is recorded as before.
    exl::ParameterHandler handler (&parameter ("Mix"));
    handler.gestureBegin();
    handler.gestureSetValue (0.6f);
    handler.gestureEnd();
    // The earlier step now sits on the redo side, so the new gesture is the single undo step.
    EXPECT_EQ (history.getNumUndoSteps(), 1u);
}

TEST_F (UndoInEditor, TheAbButtonSwitchesItsMenuCopiesAndThePresetNameFollows)
{
    auto root = data().getPresetModel();
    auto& ab = *data().getAbComparison();
    // The name is set before switching, so side A keeps "Bright".
    root.setProperty (cvl::PresetModel::CurrentPresetName, "Bright", nullptr);
    const auto a = allValues();

    auto& button = buttons().getAbButton();
    button.triggerClick();
    pump (20);
    EXPECT_EQ (ab.getActiveSide(), Side::B);
    EXPECT_EQ (button.getButtonText(), "B");
    set ("Mix", 0.9f);
    root.setProperty (cvl::PresetModel::CurrentPresetName, "Dark", nullptr);
    const auto b = allValues();

    button.triggerClick();
    pump (20);
    // Switching back restores A's values bit for bit along with its preset name.
    EXPECT_TRUE (sameBits (allValues(), a));
    EXPECT_EQ (root[cvl::PresetModel::CurrentPresetName].toString(), "Bright");
    // The switch itself is an undoable step.
    EXPECT_TRUE (buttons().getUndoButton().isEnabled());

    // Copying B to A overwrites the active side A with B's values and its name "Dark".
    buttons().performAbMenuItem (cvl::EditHistoryButtons::CopyBToA);
    EXPECT_TRUE (sameBits (allValues(), b));
    EXPECT_EQ (root[cvl::PresetModel::CurrentPresetName].toString(), "Dark");

    history.undo(); // the copy
    EXPECT_TRUE (sameBits (allValues(), a));
    EXPECT_EQ (root[cvl::PresetModel::CurrentPresetName].toString(), "Bright");
    // A second undo reverses the switch, returning to side B with its values and name.
    history.undo(); // the switch back to A
    EXPECT_EQ (ab.getActiveSide(), Side::B);
    EXPECT_TRUE (sameBits (allValues(), b));
    EXPECT_EQ (root[cvl::PresetModel::CurrentPresetName].toString(), "Dark");
}
} // namespace
