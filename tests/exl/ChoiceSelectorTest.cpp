/*
 * Tests the selection model that marks one child of a value tree as selected, and the choice
 * selector that builds such a tree from a parameter's steps. The selector keeps the parameter and
 * the tree in step both ways. A selection request sets the parameter inside a gesture, and a host
 * change reaches the tree at the next poll of the clock. Further tests cover how buttons are laid
 * out in the tree mode the menus use, and how choice gestures step within a parameter's range.
 */
#include <exl_gui/exl_gui.h>
#include <exl_parameters/exl_parameters.h>
#include <gtest/gtest.h>

#include "support/MessagePump.h"

namespace
{
std::unique_ptr<exl::ChoiceParameter> makeChoice (int selected = 0)
{
    auto parameter = std::make_unique<exl::ChoiceParameter> (
        "Type", "Type", "Type", "", juce::StringArray{ "A", "B", "C", "D" }, 0, nullptr, 1);
    // The choice index is converted to the parameter's 0 to 1 value. With four choices, index 2
    // becomes 2 / 3.
    parameter->setValue (parameter->getNormalisableRange().convertTo0to1 (static_cast<float> (selected)));
    return parameter;
}

juce::ValueTree makeChoices (int count)
{
    juce::ValueTree root ("Menu");
    for (int i = 0; i < count; ++i)
        root.appendChild (
            juce::ValueTree ("choice", { { exl::ChoiceParameterModel::ChoiceText, juce::String (i) } }),
            nullptr);
    return root;
}

struct Follower : exl::SelectionModelListener
{
    using exl::SelectionModelListener::SelectionModelListener;
    void onSelectedTreeChanged (juce::ValueTree tree) override { seen.push_back (tree); }
    std::vector<juce::ValueTree> seen;
};

int selectedIndex (const juce::ValueTree& root)
{
    // Gives the first child marked selected, or -1 when none is.
    for (int i = 0; i < root.getNumChildren(); ++i)
        if (static_cast<bool> (root.getChild (i)[exl::SelectionModel::Selected]))
            return i;
    return -1;
}

TEST (SelectionModel, ARequestSelectsOneChildAndNotifiesFollowersEveryTime)
{
    auto root = makeChoices (3);
    exl::SelectionModel selection (root);
    Follower follower (root);

    // Requests go through the tree's properties; the model and the follower, both attached to
    // root, react to them.
    exl::SelectionModel::requestSelection (root.getChild (1));
    exl::SelectionModel::requestSelection (root.getChild (2));
    exl::SelectionModel::requestSelection (root.getChild (2));

    EXPECT_EQ (selectedIndex (root), 2);
    EXPECT_FALSE (static_cast<bool> (root.getChild (1)[exl::SelectionModel::Selected]));
    // The request flag is cleared once handled, so a later request for the same child is seen
    // again.
    EXPECT_FALSE (static_cast<bool> (root.getChild (2)[exl::SelectionModel::RequestSelection]));
    // The repeated request for child 2 still notifies the follower, giving three calls for three
    // requests.
    ASSERT_EQ (follower.seen.size(), 3u);
    EXPECT_EQ (follower.seen[2], root.getChild (2));
    EXPECT_EQ (selection.getSelected(), root.getChild (2));
}

struct HostView : juce::AudioProcessorParameter::Listener
{
    explicit HostView (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostView() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { begins += starting ? 1 : 0; }
    // Counts value changes and gesture starts from the host's side; gesture ends are not counted.
    juce::AudioProcessorParameter& parameter;
    int changes = 0;
    int begins = 0;
};

TEST (ChoiceSelector, BuildsOneChoicePerStepAndSelectsTheCurrentOne)
{
    auto parameter = makeChoice (2);
    HostView host (*parameter);
    exl::ChoiceSelector selector (parameter.get());
    const auto tree = selector.getChoiceTree();

    EXPECT_EQ (tree.getType().toString(), "ChoiceParameterModel");
    EXPECT_EQ (tree[exl::ChoiceParameterModel::ParameterId].toString(), "Type");
    ASSERT_EQ (tree.getNumChildren(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (tree.getChild (i).getType().toString(), "Choice");
        EXPECT_EQ (static_cast<int> (tree.getChild (i)[exl::ChoiceParameterModel::ChoiceIndex]), i);
    }
    EXPECT_EQ (tree.getChild (3)[exl::ChoiceParameterModel::ChoiceText].toString(), "D");
    EXPECT_EQ (selectedIndex (tree), 2);
    // Building the tree only reads the parameter's current choice; the host sees no change.
    EXPECT_EQ (host.changes, 0) << "opening a selector does not set its parameter";
    EXPECT_EQ (selector.getNumButtons(), 4);
    EXPECT_EQ (selector.getButton (1)->getName(), "B");
}

TEST (ChoiceSelector, SelectingAChoiceSetsTheParameterEvenWhenAlreadySelected)
{
    auto parameter = makeChoice (1);
    HostView host (*parameter);
    exl::ChoiceSelector selector (parameter.get());
    const auto tree = selector.getChoiceTree();

    exl::SelectionModel::requestSelection (tree.getChild (3));
    // Choice 3 is the last of four, so the normalised value is 1.
    EXPECT_FLOAT_EQ (parameter->getValue(), 1.0f);
    exl::SelectionModel::requestSelection (tree.getChild (3));
    // Selecting the already selected choice still sends a full gesture and a value change.
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.changes, 2);
}

TEST (ChoiceSelector, FollowsAHostChangeAtTheNextTick)
{
    exl::ManualClock clock;
    // The selector's poll timer is built while this clock is the default, so advancing it by
    // exactly one poll interval drives the poll.
    const exl::Clock::ScopedDefault useClock (clock);
    auto parameter = makeChoice (0);
    exl::ChoiceSelector selector (parameter.get());
    parameter->setValue (parameter->getNormalisableRange().convertTo0to1 (2.0f));
    cvl::test::advance (clock, exl::ChoiceParameterModel::pollIntervalMs);
    EXPECT_EQ (selectedIndex (selector.getChoiceTree()), 2);
}

TEST (ChoiceSelector, ANonDiscreteParameterGivesAnErrorTreeAndNoButtons)
{
    exl::Parameter continuous ("Gain", "Gain", "Gain", "", { 0.0f, 1.0f }, 0.0f, nullptr, nullptr, nullptr,
                               1);
    exl::ChoiceSelector selector (&continuous);
    // Without steps there is nothing to offer, so the tree is typed "Error" and no buttons are
    // made.
    EXPECT_EQ (selector.getChoiceTree().getType().toString(), "Error");
    EXPECT_EQ (selector.getNumButtons(), 0);
}

// The tree mode, as the editor's menus use it.
struct Menu : exl::ChoiceSelector
{
    Menu (juce::ValueTree choices, int gapAndMargin)
    {
        // Gap and margin are set before the buttons are built.
        setGap (gapAndMargin);
        setMargin (gapAndMargin);
        buildButtonComponents (choices);
    }
};

TEST (ChoiceSelector, StacksButtonsInsideTheMarginSeparatedByTheGap)
{
    struct Case
    {
        int count;
        int gapAndMargin;
        int height;
        int expectedButtonHeight;
        int expectedSecondY;
    };
    // Height less the two margins and the gaps between buttons, shared equally. For 3 buttons, gap
    // 6 and height 117: (117 - 12 - 12) / 3 = 31, and the second button starts at 6 + 31 + 6 = 43.
    const Case cases[] = {
        { 3, 0, 120, 40, 40 }, { 3, 6, 117, 31, 43 }, { 1, 6, 100, 88, 0 }, { 4, 6, 170, 35, 47 }
    };
    for (const auto& c : cases)
    {
        Menu menu (makeChoices (c.count), c.gapAndMargin);
        menu.setSize (200, c.height);
        EXPECT_EQ (menu.getButton (0)->getBounds(),
                   juce::Rectangle<int> (c.gapAndMargin, c.gapAndMargin, 200 - 2 * c.gapAndMargin,
                                         c.expectedButtonHeight));
        // A single button has no second position, so its expected second Y is never checked.
        if (c.count > 1)
        {
            EXPECT_EQ (menu.getButton (1)->getY(), c.expectedSecondY);
        }
    }
}

TEST (ChoiceParameterGesture, StepsStayInsideTheRange)
{
    struct Case
    {
        juce::NormalisableRange<float> range;
        float start;
        int steps;
        float expected;
    };
    // On the stepped 0 to 3 range a step is one interval, and results are clamped: 3 + 1 stays 3
    // and 1 - 2 becomes 0. Without an interval a step is one unit, so 4 + 3 gives 7, and 1 - 1
    // stays at the bottom end, 1.
    const Case cases[] = {
        { { 0.0f, 3.0f, 1.0f }, 3.0f, 1, 3.0f },  { { 0.0f, 3.0f, 1.0f }, 1.0f, 1, 2.0f },
        { { 0.0f, 3.0f, 1.0f }, 1.0f, -2, 0.0f }, { { 1.0f, 16.0f }, 1.0f, -1, 1.0f },
        { { 1.0f, 16.0f }, 4.0f, 3, 7.0f },
    };
    for (const auto& c : cases)
    {
        exl::Parameter parameter ("Count", "Count", "Count", "", c.range, c.start, nullptr, nullptr, nullptr,
                                  1);
        parameter.setValue (c.range.convertTo0to1 (c.start));
        exl::ParameterHandler handler (&parameter);
        exl::ChoiceParameterGesture gesture (handler);
        // The step is taken inside a gesture, as a host expects of value changes.
        handler.gestureBegin();
        gesture.affectChoice (c.steps);
        handler.gestureEnd();
        EXPECT_NEAR (c.range.convertFrom0to1 (parameter.getValue()), c.expected, 1.0e-4f)
            << c.start << " " << c.steps;
    }
}
} // namespace
