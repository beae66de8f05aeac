/*
 * Checks the plugin processor's edit history and A/B comparison by driving its parameters. The
 * fixture changes a parameter either as an editor gesture (begin, values, end) or as host
 * automation (no gesture), and snapshots every registered value in registry order for bit-exact
 * comparison. Tests check that a drag is one named step, that automation and state restores add no
 * step, and how overlapping gestures merge. They also check dropped redo steps, the capacity
 * limit, transactions, undo refusing during an open gesture, a batch holding back the audio-thread
 * dispatch, and that A/B switching and copying restore exactly and can be undone.
 */
#include "processor/PluginProcessor.h"

#include <exl_gui/exl_gui.h>

#include <gtest/gtest.h>

#include "support/MouseEvents.h"

#include <cstring>

namespace
{
using Side = exl::AbComparison::Side;

// Every registered value, in registry order; compared bit for bit.
std::vector<float> allValues (const exl::PluginProcessor& processor)
{
    std::vector<float> values;
    // Registry order makes two snapshots line up position by position.
    for (const auto* parameter : processor.getParameterRegistry().getOrderedParameters())
        values.push_back (parameter->getValue());
    return values;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    // memcmp compares bits, so, unlike ==, a NaN matches itself and -0 differs from 0.
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

struct EditHistoryFixture : ::testing::Test
{
    CorvaneAudioProcessor processor;
    // Declared after processor, so the processor exists before this reference is bound.
    exl::EditHistory& history = processor.getEditHistory();

    exl::Parameter& parameter (const juce::String& identifier)
    {
        // Throws instead of returning null, so a misspelt identifier fails the test rather than
        // dereferencing null.
        auto* found = processor.findParameter (identifier);
        if (found == nullptr)
            throw std::runtime_error ("no parameter " + identifier.toStdString());
        return *found;
    }

    // One editor gesture: begin, the values, end, as the editor's handlers make it.
    void gesture (const juce::String& identifier, std::initializer_list<float> values)
    {
        auto& p = parameter (identifier);
        p.beginChangeGesture();
        for (auto v : values)
            p.setValueNotifyingHost (v);
        p.endChangeGesture();
    }

    // Sets values as hosts do: without a gesture.
    void automate (const juce::String& identifier, float value)
    {
        parameter (identifier).setValueNotifyingHost (value);
    }
};

// Fifty pixels of drag move the value from 0.3 to 0.5, which means 250 pixels cover the whole
// range: 50 / 250 = 0.2.
TEST_F (EditHistoryFixture, AFiftyValueDragIsOneStepThatUndoesAndRedoesExactly)
{
    juce::Component knob;
    knob.setSize (100, 100);
    auto& time = parameter ("DelayTime1_Effect");
    time.setValueNotifyingHost (0.3f);
    const auto before = allValues (processor);
    {
        // Scoped so that the listener is destroyed after mouseUp and before the history is
        // checked.
        exl::ParameterSliderListener<exl::RotaryParameterDragHandler<exl::DragDirection::Both>> listener (
            knob, &time);
        listener.mouseDown (cvl::test::mouseEvent (knob, { 50.0f, 50.0f }));
        for (int i = 1; i <= 50; ++i)
            listener.mouseDrag (cvl::test::mouseEvent (knob, { 50.0f + static_cast<float> (i), 50.0f }));
        listener.mouseUp (cvl::test::mouseEvent (knob, { 100.0f, 50.0f }));
    }
    const auto after = allValues (processor);
    ASSERT_NEAR (time.getValue(), 0.5f, 1.0e-5f) << "50 pixels on a 250-pixel sensitivity";
    ASSERT_EQ (history.getNumUndoSteps(), 1u);
    EXPECT_TRUE (history.getUndoName().startsWith ("Slot 2 Delay Time ")) << history.getUndoName();
    // The step name must carry this separator between the old and new value texts.
    EXPECT_TRUE (history.getUndoName().contains (juce::CharPointer_UTF8 (" \xe2\x86\x92 ")));

    ASSERT_TRUE (history.undo());
    EXPECT_TRUE (sameBits (allValues (processor), before));
    EXPECT_FALSE (history.canUndo());
    ASSERT_TRUE (history.redo());
    EXPECT_TRUE (sameBits (allValues (processor), after));
    EXPECT_FALSE (history.canRedo());
}

TEST_F (EditHistoryFixture, StepsNameTheParameterAndBothValueTexts)
{
    auto& mix = parameter ("Mix");
    gesture ("Mix", { 0.35f, 0.5f });
    // Mix starts at its default before this gesture, so the step spans from the default's text to
    // the text for 0.5.
    const auto expected = "Mix " + mix.getText (mix.getDefaultValue(), 1024).trim() +
                          juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 ")) +
                          mix.getText (0.5f, 1024).trim();
    EXPECT_TRUE (history.getUndoName().startsWith ("Mix ")) << history.getUndoName();
    // Spaces and "%" are removed on both sides, so padding in the value text does not decide the
    // result.
    EXPECT_EQ (history.getUndoName().removeCharacters (" %"), expected.removeCharacters (" %"));

    // A modulation amount parameter must read as its slot, effect, space and axis.
    gesture ("DelayTime0_Effect_VectorSpace2Y", { 0.8f });
    EXPECT_TRUE (history.getUndoName().startsWith ("Slot 1 Delay Time Vector Space 2 Y amount "))
        << history.getUndoName();
}

TEST_F (EditHistoryFixture, HostAutomationAndStateRestoresAddNoStep)
{
    // Automation sets Mix to 0.2. The state round trip that follows must not record a step either.
    automate ("Mix", 0.2f);
    automate ("DelayTime0_Effect_VectorSpace1X", 0.9f);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_FALSE (history.canUndo());

    // A step undone after automation moved a parameter brings back the step's own value.
    gesture ("Mix", { 0.6f });
    // Automation after the gesture. Undo must still bring back the value from before the gesture,
    // 0.2, not 0.7.
    automate ("Mix", 0.7f);
    EXPECT_EQ (history.getNumUndoSteps(), 1u);
    history.undo();
    EXPECT_EQ (parameter ("Mix").getValue(), 0.2f);
}

TEST_F (EditHistoryFixture, OverlappingGesturesMakeOneStepAndUnchangedGesturesNone)
{
    // A gesture with no values, and one that writes the current value, record no step.
    gesture ("Mix", {});
    gesture ("Mix", { parameter ("Mix").getValue() });
    EXPECT_FALSE (history.canUndo()) << "a gesture that changed nothing";

    auto& x = parameter ("X_VectorSpace1Transform1");
    auto& y = parameter ("Y_VectorSpace1Transform1");
    // Two gestures overlap: x ends while y is still open and y changes again. Together they make
    // one step that undo reverts for both.
    x.beginChangeGesture();
    y.beginChangeGesture();
    x.setValueNotifyingHost (0.1f);
    y.setValueNotifyingHost (0.9f);
    x.endChangeGesture();
    y.setValueNotifyingHost (0.8f);
    y.endChangeGesture();
    ASSERT_EQ (history.getNumUndoSteps(), 1u);
    history.undo();
    EXPECT_EQ (x.getValue(), x.getDefaultValue());
    EXPECT_EQ (y.getValue(), y.getDefaultValue());
}

TEST_F (EditHistoryFixture, ANewEditDropsTheRedoneStepsAndTheOldestGoFirst)
{
    // Undo returns Mix to 0.1, and the new edit to 0.3 drops the redo step for 0.2, so the next
    // undo gives 0.1 again.
    gesture ("Mix", { 0.1f });
    gesture ("Mix", { 0.2f });
    history.undo();
    gesture ("Mix", { 0.3f });
    EXPECT_FALSE (history.canRedo());
    history.undo();
    EXPECT_EQ (parameter ("Mix").getValue(), 0.1f);

    history.clear();
    const auto capacity = history.getCapacity();
    ASSERT_GE (capacity, 200u);
    // capacity + 50 gestures. Step i sets (i + 1) / (steps + 1), so each step leaves a different
    // value below 1.
    const auto steps = capacity + 50;
    for (std::size_t i = 0; i < steps; ++i)
        gesture ("Mix", { static_cast<float> (i + 1) / static_cast<float> (steps + 1) });
    EXPECT_EQ (history.getNumUndoSteps(), capacity);
    while (history.undo())
        ;
    // The oldest 50 steps are gone: undoing everything ends at the value the 50th step left.
    EXPECT_EQ (parameter ("Mix").getValue(), 50.0f / static_cast<float> (steps + 1));
    // After undoing everything, each kept step can be redone.
    EXPECT_EQ (history.getNumRedoSteps(), capacity);
}

TEST_F (EditHistoryFixture, ATransactionIsOneStepOverEveryParameterItChanged)
{
    const auto before = allValues (processor);
    {
        // The inner transaction folds into this one, so one step named "Paste" covers Mix, the
        // modulation amount and Bypass.
        const exl::EditHistory::Transaction transaction (history, "Paste");
        {
            const exl::EditHistory::Transaction inner (history, "inner");
            gesture ("Mix", { 0.9f });
        }
        gesture ("DelayTime2_Effect_VectorSpace3X", { 0.1f });
        // Automation inside a transaction is part of its step: undoing restores Bypass too, as the
        // full snapshot comparison shows.
        automate ("Bypass", 1.0f);
    }
    const auto after = allValues (processor);
    ASSERT_EQ (history.getNumUndoSteps(), 1u);
    EXPECT_EQ (history.getUndoName(), "Paste");
    history.undo();
    EXPECT_TRUE (sameBits (allValues (processor), before));
    history.redo();
    EXPECT_TRUE (sameBits (allValues (processor), after));

    {
        // An empty transaction leaves "Paste" as the newest step.
        const exl::EditHistory::Transaction unchanged (history, "Nothing");
    }
    EXPECT_EQ (history.getUndoName(), "Paste") << "a transaction that changed nothing adds no step";
}

TEST_F (EditHistoryFixture, UndoWaitsForNoOpenGestureAndRecordsNothingItself)
{
    gesture ("Mix", { 0.4f });
    auto& mix = parameter ("Mix");
    mix.beginChangeGesture();
    // Undo is refused while a gesture is open. Once the gesture ends, the undo goes through and is
    // not itself recorded.
    EXPECT_FALSE (history.undo()) << "not in the middle of a drag";
    mix.endChangeGesture();
    EXPECT_TRUE (history.undo());
    EXPECT_EQ (history.getNumRedoSteps(), 1u);
    EXPECT_EQ (history.getNumUndoSteps(), 0u);
}

// The audio thread hears an undo step's values together: while a batch is open, the dispatch leaves
// them all for a later block.
TEST (ParameterBatch, HoldsTheDispatchUntilTheWholeBatchIsWritten)
{
    // Prepares and processes one silent block, so the Bypass state is known to be off before the
    // batch.
    CorvaneAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    buffer.clear();
    processor.processBlock (buffer, midi);
    ASSERT_FALSE (processor.isBypassed());
    {
        // While the batch lives, the Bypass write is not dispatched: the block inside still runs
        // unbypassed, and the next block after the batch applies it.
        const exl::PluginProcessor::ParameterBatch batch (processor);
        processor.findParameter ("Bypass")->setValue (1.0f);
        processor.processBlock (buffer, midi);
        EXPECT_FALSE (processor.isBypassed());
    }
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (processor.isBypassed());
}

struct AbFixture : EditHistoryFixture
{
    exl::AbComparison& ab = processor.getAbComparison();
};

TEST_F (AbFixture, SwitchingRestoresEachSideExactlyAndIsUndoable)
{
    const auto a = allValues (processor);
    // The first switch copies A into B, so the values do not move.
    ab.switchSides();
    EXPECT_EQ (ab.getActiveSide(), Side::B);
    EXPECT_TRUE (sameBits (allValues (processor), a)) << "B starts as a copy of A";

    gesture ("Mix", { 0.123f });
    gesture ("DelayTime0_Effect_VectorSpace1X", { 0.77f });
    gesture ("ProcessorType2", { 1.0f });
    const auto b = allValues (processor);
    ASSERT_FALSE (sameBits (a, b));

    ab.switchSides();
    EXPECT_EQ (ab.getActiveSide(), Side::A);
    EXPECT_TRUE (sameBits (allValues (processor), a));
    EXPECT_TRUE (sameBits (ab.getValues (Side::B), b));
    ab.switchSides();
    EXPECT_TRUE (sameBits (allValues (processor), b));
    // The switch is recorded as an undoable step. Undoing it returns to A and keeps B's stored
    // values; redo goes back to B.
    EXPECT_EQ (history.getUndoName(), "Switch to B");

    history.undo();
    EXPECT_EQ (ab.getActiveSide(), Side::A);
    EXPECT_TRUE (sameBits (allValues (processor), a));
    EXPECT_TRUE (sameBits (ab.getValues (Side::B), b));
    history.redo();
    EXPECT_EQ (ab.getActiveSide(), Side::B);
    EXPECT_TRUE (sameBits (allValues (processor), b));
    EXPECT_TRUE (sameBits (ab.getValues (Side::A), a));
}

TEST_F (AbFixture, CopyingOneSideOntoTheOther)
{
    const auto a = allValues (processor);
    ab.switchSides();
    gesture ("Mix", { 0.3f });
    const auto b = allValues (processor);

    // Onto the stored side: no parameter moves, and the next switch finds the copy.
    ab.copy (Side::B, Side::A);
    EXPECT_TRUE (sameBits (allValues (processor), b));
    EXPECT_TRUE (sameBits (ab.getValues (Side::A), b));

    gesture ("Mix", { 0.6f });
    ab.switchSides();
    EXPECT_TRUE (sameBits (allValues (processor), b));

    // Onto the live side: an undoable step.
    ab.switchSides();
    ASSERT_EQ (parameter ("Mix").getValue(), 0.6f);
    ab.copy (Side::A, Side::B);
    EXPECT_TRUE (sameBits (allValues (processor), b));
    EXPECT_EQ (history.getUndoName(), "Copy A to B");
    history.undo();
    EXPECT_EQ (parameter ("Mix").getValue(), 0.6f);
    // a is not used after the first switch.
    juce::ignoreUnused (a);
}
} // namespace
