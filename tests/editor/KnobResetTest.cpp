/*
 * Tests that double-clicking a knob resets its parameter to the default as exactly one host
 * gesture, for four kinds of knob, and that a disabled knob ignores the double-click. It also
 * checks that Tooltips shows the nearest text up the parent chain on mouse enter and clears the
 * line on exit. knobFor looks up the editor's own knob by searching its component tree.
 */
#include "editor/controls/Slider.h"
#include "editor/controls/Tooltips.h"
#include "models/UiModel.h"
#include "support/HostView.h"

#include "ShellFixture.h"

namespace
{
using cvl::test::mouseEvent;

using cvl::test::HostView;

struct KnobReset : cvl::test::ShellFixture
{
    // The editor's own knob for a parameter.
    cvl::Slider* knobFor (const juce::String& identifier)
    {
        // A depth-first search where a later match replaces an earlier one. The result is null if
        // no slider carries the identifier.
        cvl::Slider* found = nullptr;
        std::function<void (juce::Component&)> search = [&] (juce::Component& c)
        {
            if (auto* slider = dynamic_cast<cvl::Slider*> (&c);
                slider != nullptr && slider->getIdentifier().toString() == identifier)
                found = slider;
            for (auto* child : c.getChildren())
                search (*child);
        };
        search (editor->getMainComponent());
        return found;
    }
};

TEST_F (KnobReset, DoubleClickResetsEveryKindOfKnobInOneGesture)
{
    // One knob each from an effect, the macros, the mix and an LFO.
    for (const auto* identifier : { "DelayTime1_Effect", "Macro_1", "Mix", "Frequency_Lfo1" })
    {
        SCOPED_TRACE (identifier);
        auto* knob = knobFor (identifier);
        ASSERT_NE (knob, nullptr);
        auto& p = parameter (identifier);
        // Moves the value to the side away from its default, so a reset can be seen.
        set (identifier, p.getDefaultValue() < 0.5f ? 0.9f : 0.1f);

        HostView host (p);
        // The double-click goes straight to the knob's gesture listener, without a real window.
        knob->getGestureListener().mouseDoubleClick (
            mouseEvent (*knob, knob->getLocalBounds().getCentre().toFloat()));
        EXPECT_FLOAT_EQ (p.getValue(), p.getDefaultValue());
        // The reset must be one begin, one change and one end, not a drag-like series of changes.
        EXPECT_EQ (host.begins, 1);
        EXPECT_EQ (host.ends, 1);
        EXPECT_EQ (host.changes, 1);
    }
}

TEST_F (KnobReset, ADisabledKnobIgnoresTheDoubleClick)
{
    auto* knob = knobFor ("DelayTime1_Effect");
    ASSERT_NE (knob, nullptr);
    set ("DelayTime1_Effect", 0.9f);
    knob->setEnabled (false);
    knob->getGestureListener().mouseDoubleClick (mouseEvent (*knob, {}));
    EXPECT_FLOAT_EQ (value ("DelayTime1_Effect"), 0.9f);
}

TEST_F (KnobReset, ATooltipCoversTheChildrenOfItsComponentAndTheNearestTextWins)
{
    cvl::Tooltips tooltips (editor->getUiModel());
    juce::Component selector;
    juce::Component option;
    juce::Component ownText;
    selector.addChildComponent (option);
    selector.addChildComponent (ownText);
    tooltips.set (selector, "Filter Order");
    tooltips.set (ownText, "Own Text");

    const auto line = [this] { return editor->getUiModel()[cvl::UiModel::Tooltip].toString(); };
    // The option component has no tooltip of its own, so it falls back to its parent selector's
    // text.
    tooltips.mouseEnter (mouseEvent (option, {}));
    EXPECT_EQ (line(), "Filter Order") << "an option button shows its selector's text";
    tooltips.mouseExit (mouseEvent (option, {}));
    // Leaving the component clears the line to empty.
    EXPECT_EQ (line(), "");
    tooltips.mouseEnter (mouseEvent (ownText, {}));
    EXPECT_EQ (line(), "Own Text");
}
} // namespace
