/*
 * Checks how the editor's zoom steps follow the screen size, without the shell fixture or its
 * manual clock. The fixture replaces the EditorZoom screen-area hook with one that returns the
 * test's screen rectangle, and TearDown restores the old hook. The fixture reads the Scale choices
 * from the UI model, where steps that do not fit carry an unavailable flag. Steps are judged
 * against the window's height, which is 920 pixels with the LFO and transform rows expanded and
 * 657 with them collapsed.
 */
#include "editor/DropDownButton.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include "support/ScopedHome.h"
#include "support/TemporaryFolder.h"

namespace
{
using cvl::UiModel;
using Unavailable = cvl::DropDownButton::Menu;

// An editor on a screen of a size the test chooses; the window has no frame.
struct ZoomFit : ::testing::Test
{
    cvl::test::TemporaryFolder home;
    cvl::test::ScopedHome scopedHome{ home.get() };
    CorvaneAudioProcessor processor;
    cvl::EditorZoom::ScreenArea previousArea = cvl::EditorZoom::screenArea();
    juce::Rectangle<int> screen{ 0, 0, 1920, 1080 };
    std::unique_ptr<CorvaneAudioProcessorEditor> editor;

    void SetUp() override
    {
        // The lambda reads screen on each call, so changing screen and calling fitToScreen
        // re-evaluates the steps. It captures this, which is why TearDown puts the previous hook
        // back before the fixture goes away.
        cvl::EditorZoom::screenArea() = [this] (const juce::Component&)
        { return std::optional<juce::Rectangle<int>> (screen); };
        editor = std::make_unique<CorvaneAudioProcessorEditor> (processor);
    }

    void TearDown() override
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        cvl::EditorZoom::screenArea() = previousArea;
    }

    juce::ValueTree choices() { return editor->getUiModel().getChildWithName (UiModel::Scale); }

    // Returns an invalid tree when no step has the text.
    juce::ValueTree choice (const juce::String& text)
    {
        for (const auto& c : choices())
            if (c[exl::ChoiceParameterModel::ChoiceText].toString() == text)
                return c;
        return {};
    }

    // Lists, in menu order, the step texts not flagged unavailable.
    juce::StringArray available()
    {
        juce::StringArray texts;
        for (const auto& c : choices())
            if (! static_cast<bool> (c[Unavailable::UnavailableProperty]))
                texts.add (c[exl::ChoiceParameterModel::ChoiceText].toString());
        return texts;
    }

    // Expands or collapses both rows together, which changes the window's height.
    void expand (bool rows)
    {
        editor->getUiModel().setProperty (UiModel::LfoEditorExpanded, rows, nullptr);
        editor->getUiModel().setProperty (UiModel::TransformEditorExpanded, rows, nullptr);
    }

    double zoom() { return static_cast<double> (editor->getUiModel()[UiModel::Scale]); }
};

TEST_F (ZoomFit, StepsWhoseTallestWindowDoesNotFitAreGreyedOutAndCannotBeChosen)
{
    // 920 pixels at 125 % are 1150: taller than 1080.
    EXPECT_EQ (available(), juce::StringArray ({ "50%", "75%", "100%" }));

    Unavailable menu (choices());
    // The drop-down builds one button per step, seven in all, and enables only the three that fit.
    ASSERT_EQ (menu.getNumButtons(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (menu.getButton (i)->isEnabled(), i <= 2) << i;

    screen = { 0, 0, 2560, 1440 };
    editor->getZoom().fitToScreen();
    EXPECT_EQ (available(), juce::StringArray ({ "50%", "75%", "100%", "125%", "150%" }))
        << "1440 takes 150 % (1380) but not 175 % (1610)";
}

TEST_F (ZoomFit, AWindowThatNoLongerFitsFallsBackToTheLargestStepThatDoes)
{
    expand (false);
    exl::SelectionModel::requestSelection (choice ("150%"));
    EXPECT_DOUBLE_EQ (zoom(), 1.5) << "657 pixels at 150 % fit 1080";
    EXPECT_DOUBLE_EQ (editor->getAppliedScale(), 1.5);

    // Expanding alone, with no fitToScreen call, drops the zoom to the largest step that still
    // fits and moves the selection with it.
    expand (true);
    EXPECT_DOUBLE_EQ (zoom(), 1.0) << "920 pixels fit only up to 100 %";
    EXPECT_TRUE (static_cast<bool> (choice ("100%")[exl::SelectionModel::Selected]));
    EXPECT_DOUBLE_EQ (editor->getAppliedScale(), 1.0);

    // Moved to a smaller screen.
    screen = { 1920, 0, 1280, 800 };
    // At 800 high, 920 at 100 % no longer fits but 690 at 75 % does.
    editor->getZoom().fitToScreen();
    EXPECT_DOUBLE_EQ (zoom(), 0.75);

    // Nothing fits: the smallest step.
    screen = { 0, 0, 400, 300 };
    // At 300 high even 460 at 50 % is too tall, so the smallest step is kept.
    editor->getZoom().fitToScreen();
    EXPECT_DOUBLE_EQ (zoom(), 0.5);
}
} // namespace
