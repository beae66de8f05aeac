/*
 * Walks every showing component of the editor and reports text that is wider than its room or
 * smaller than TextFit's legible minimum. The test repeats this for eight positions of every
 * parameter's range and all four expansion layouts. Further tests check that TextFit only shrinks
 * fonts when it must, and that every clickable control has a tooltip that fits the tooltip line.
 * The EditorTexts fixture drives the editor through its UiModel and host parameters, then pumps
 * the message loop so the controls catch up before anything is measured.
 */
#include "editor/ChoiceSelector.h"
#include "editor/DropDownButton.h"
#include "editor/LogoButton.h"
#include "editor/TextFit.h"
#include "editor/controls/ParameterSetterButton.h"
#include "editor/controls/TogglePropertyButton.h"
#include "editor/controls/Tooltips.h"
#include "editor/controls/VoiceCountSlider.h"
#include "models/UiModel.h"

#include "ShellFixture.h"

namespace
{
using cvl::UiModel;

// Checks the component and each ancestor up to, but not including, top. One invisible or
// zero-sized level anywhere hides the whole chain.
bool showing (const juce::Component& component, const juce::Component& top)
{
    for (const auto* c = &component; c != nullptr && c != &top; c = c->getParentComponent())
        if (! c->isVisible() || c->getWidth() <= 0 || c->getHeight() <= 0)
            return false;
    return true;
}

// A pre-order walk that prunes the whole subtree under any component that is not showing, so
// hidden children are never visited.
template <typename Visit>
void walk (juce::Component& top, juce::Component& component, Visit&& visit)
{
    if (! showing (component, top))
        return;
    visit (component);
    for (auto* child : component.getChildren())
        walk (top, *child, visit);
}

juce::String describe (const juce::Component& component)
{
    // Uses the dynamic type's name, so the failure message tells which control class painted the
    // text.
    return juce::String (typeid (component).name()) + " \"" + component.getName() + "\" at " +
           component.getBounds().toString();
}

// Every text the editor paints in the given component tree that would be cut: wider than its room in
// the font it is painted in, or painted below the legible minimum.
std::vector<std::string> cutTexts (juce::Component& top)
{
    std::vector<std::string> cut;
    const auto check =
        [&cut] (const juce::Component& owner, const juce::String& text, const juce::Font& font, float width)
    {
        // Empty texts take no room and are skipped rather than reported.
        if (text.isEmpty())
            return;
        const auto needed = font.getStringWidthFloat (text);
        // Either condition counts as a cut: the text is too wide for its area, or the font is
        // below the legible minimum even if it fits.
        if (needed > width || font.getHeight() < cvl::TextFit::minimumHeight)
            cut.push_back ((describe (owner) + ": \"" + text + "\" needs " + juce::String (needed, 1) +
                            " px at " + juce::String (font.getHeight(), 1) + " px, has " +
                            juce::String (width, 1))
                               .toStdString());
    };
    walk (top, top,
          [&] (juce::Component& component)
          {
              // A component can be both a text owner and a Label, and then both checks run on it.
              if (const auto* owner = dynamic_cast<const cvl::ITextOwner*> (&component))
                  for (const auto& line : owner->getShownTexts())
                      check (component, line.text, line.font, line.area.getWidth());
              if (const auto* label = dynamic_cast<const juce::Label*> (&component))
                  check (component, label->getText(), label->getFont(),
                         static_cast<float> (
                             label->getBorderSize().subtractedFrom (label->getLocalBounds()).getWidth()));
          });
    return cut;
}

struct EditorTexts : cvl::test::ShellFixture
{
    cvl::CorvaneEditor& main() { return editor->getMainComponent(); }

    void expand (bool lfo, bool transform)
    {
        auto ui = editor->getUiModel();
        ui.setProperty (UiModel::LfoEditorExpanded, lfo, nullptr);
        ui.setProperty (UiModel::TransformEditorExpanded, transform, nullptr);
        // Twenty pump rounds give the expansion time to lay out before the caller measures
        // anything.
        pump (20);
    }

    // Every host parameter at the same position of its range: choices walk through their entries,
    // value texts through their widths.
    void setAll (float normalised)
    {
        // Every ranged parameter except Bypass is moved.
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
                ranged != nullptr && ranged->getParameterID() != "Bypass")
                ranged->setValueNotifyingHost (normalised);
        // The 16 ms poll brings the values to the controls; choices may swap the slot editors.
        pump();
    }
};

TEST_F (EditorTexts, EveryTextFitsItsRoomAtZoomOneForEveryValueAndLayout)
{
    for (const auto& text : cutTexts (main()))
        ADD_FAILURE() << "the default view: " << text;
    // Eight steps give the normalised values 0, 1/7, ..., 1. Step 3, for example, sets 3/7 ≈ 0.43.
    constexpr int steps = 8;
    for (int step = 0; step < steps; ++step)
    {
        setAll (static_cast<float> (step) / static_cast<float> (steps - 1));
        // After each value, all four expansion layouts are checked, so 32 layouts plus the default
        // view are measured.
        for (const auto lfo : { false, true })
            for (const auto transform : { false, true })
            {
                expand (lfo, transform);
                for (const auto& text : cutTexts (main()))
                    ADD_FAILURE() << "value " << step << "/" << steps - 1 << ": " << text;
            }
    }
}

TEST_F (EditorTexts, LabelsShrinkTheirFontOnlyWhenTheTextWouldNotFit)
{
    const juce::Font base (cvl::TextFit::defaultHeight);
    EXPECT_EQ (cvl::TextFit::fit (base, "Mix", 100.0f).getHeight(), base.getHeight());
    const juce::String longText ("Cutoff: 20.0khz");
    // A room of 85% of the text's natural width forces fit to shrink the font.
    const auto tight = base.getStringWidthFloat (longText) * 0.85f;
    const auto fitted = cvl::TextFit::fit (base, longText, tight);
    EXPECT_LT (fitted.getHeight(), base.getHeight());
    EXPECT_LE (fitted.getStringWidthFloat (longText), tight);
    // A 5-pixel room cannot be met at any legible size, so fit clamps the font at minimumHeight
    // instead of going lower.
    EXPECT_EQ (cvl::TextFit::fit (base, longText, 5.0f).getHeight(), cvl::TextFit::minimumHeight)
        << "never below the legible minimum";
}

// What a pointer can act on: buttons, knobs, switches, drop-downs, option buttons and section toggles.
bool isClickable (const juce::Component& c)
{
    bool self = false;
    bool children = false;
    // Fills both flags. Only whether the component itself takes clicks matters here; the children
    // flag is ignored.
    c.getInterceptsMouseClicks (self, children);
    // A component counts as clickable only if it takes clicks itself and is one of the listed
    // control types.
    return self && (dynamic_cast<const juce::Button*> (&c) != nullptr ||
                    dynamic_cast<const exl::SliderVisualizerBase*> (&c) != nullptr ||
                    dynamic_cast<const exl::ToggleButtonVisualizer*> (&c) != nullptr ||
                    dynamic_cast<const cvl::DropDownButton*> (&c) != nullptr ||
                    dynamic_cast<const exl::ChoiceSelector::OptionSelectionButton*> (&c) != nullptr ||
                    dynamic_cast<const cvl::ParameterSetterButton*> (&c) != nullptr ||
                    dynamic_cast<const cvl::TogglePropertyButton*> (&c) != nullptr ||
                    dynamic_cast<const cvl::LogoButton*> (&c) != nullptr);
}

juce::String tooltipOf (const juce::Component& component)
{
    // Climbs from the component through its parents, so the nearest non-empty tooltip text wins.
    // If no level has one, the result is empty.
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (const auto text = c->getProperties()[cvl::Tooltips::TextProperty].toString(); text.isNotEmpty())
            return text;
    return {};
}

TEST_F (EditorTexts, EveryClickableElementHasATooltipThatFitsTheLine)
{
    // Both sections are expanded so the LFO and transform controls are showing and get visited.
    expand (true, true);
    juce::StringArray texts;
    int clickable = 0;
    walk (main(), main(),
          [&] (juce::Component& component)
          {
              if (! isClickable (component))
                  return;
              ++clickable;
              const auto text = tooltipOf (component);
              EXPECT_TRUE (text.isNotEmpty()) << describe (component) << " has no tooltip";
              // Duplicate texts are measured only once.
              texts.addIfNotAlreadyThere (text);
          });
    // Guards against a walk that quietly visits almost nothing.
    EXPECT_GT (clickable, 100);

    // A modulation row of a knob's amount popup, as long as they come.
    texts.add ("Vector Space 3 Y Modulation Amount For Distortion Amount Effect");

    auto& line = main().getTooltipLine();
    for (const auto& text : texts)
    {
        // Each text is put on the tooltip line through the UiModel, and then the line's current
        // font and room are measured against it.
        editor->getUiModel().setProperty (UiModel::Tooltip, text, nullptr);
        const auto room = line.getBorderSize().subtractedFrom (line.getLocalBounds()).getWidth();
        EXPECT_LE (line.getFont().getStringWidthFloat (text), static_cast<float> (room)) << text;
        EXPECT_GE (line.getFont().getHeight(), cvl::TextFit::minimumHeight) << text;
    }
}
} // namespace
