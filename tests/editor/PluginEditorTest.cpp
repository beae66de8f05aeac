/*
 * Tests the plugin editor on a real processor: the open-editor count, its size as the LFO and
 * transform editors expand, and how host and user scale combine. It also covers settings saved and
 * restored across a reopen, theme colours, the parameter and model trees it exposes, and the about
 * popup. EditorFixture installs a manual clock as the default and points the home folder at a
 * fresh temporary folder. This way the parameter poll only runs when a test advances the clock,
 * and the settings file starts absent. Tests call open() to build the editor and close() to
 * destroy it, and TearDown closes any editor still open.
 */
#include "editor/PluginEditor.h"
#include "editor/AboutPopup.h"
#include "editor/Colours.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ScopedHome.h"
#include "support/TemporaryFolder.h"

namespace
{
using cvl::UiModel;

juce::ValueTree choiceNamed (const juce::ValueTree& choices, const juce::String& text)
{
    // Returns the first child whose choice text matches, or an invalid tree if none does.
    for (const auto& child : choices)
        if (child[exl::ChoiceParameterModel::ChoiceText].toString() == text)
            return child;
    return {};
}

// A processor and an editor on it, with the settings file in a fresh home folder. The editor is never
// put on the screen.
struct EditorFixture : ::testing::Test
{
    // Declaration order matters: the clock and its scoped default exist before the processor and
    // are destroyed after it, and the temporary folder exists before ScopedHome points at it.
    exl::ManualClock clock;
    exl::Clock::ScopedDefault useClock{ clock };
    cvl::test::TemporaryFolder home;
    cvl::test::ScopedHome scopedHome{ home.get() };
    CorvaneAudioProcessor processor;
    std::unique_ptr<CorvaneAudioProcessorEditor> editor;

    void open() { editor = std::make_unique<CorvaneAudioProcessorEditor> (processor); }

    void close()
    {
        // Returns at once when no editor is open, so TearDown after an explicit close does
        // nothing.
        if (editor == nullptr)
            return;
        // editorBeingDeleted is called before the reset; afterwards the open-editor count reads 0.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    void TearDown() override { close(); }

    void select (const juce::Identifier& list, const juce::String& text)
    {
        // Chooses a scale or theme the way a click on a menu entry would, by requesting selection
        // of the named choice.
        exl::SelectionModel::requestSelection (
            choiceNamed (editor->getUiModel().getChildWithName (list), text));
    }

    [[nodiscard]] juce::File settingsFile() const
    {
        return home.child ("HalvikAudio").getChildFile ("corvane.settings");
    }
};

TEST_F (EditorFixture, OpensCollapsedAndGrowsWithoutMovingItsCorner)
{
    open();
    EXPECT_EQ (processor.getOpenEditorCount().load(), 1);
    // The editor opens collapsed at 1000 × 657. The transform editor adds 181 pixels (to 838) and
    // the LFO editor 82 more (to 920), while the top-left stays at (30, 40).
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 657);
    EXPECT_EQ (editor->getMainComponent().getBounds(), juce::Rectangle<int> (0, 0, 1000, 657));

    editor->setTopLeftPosition (30, 40);
    editor->getUiModel().setProperty (UiModel::TransformEditorExpanded, true, nullptr);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (30, 40, 1000, 838));
    editor->getUiModel().setProperty (UiModel::LfoEditorExpanded, true, nullptr);
    EXPECT_EQ (editor->getHeight(), 920);
    EXPECT_EQ (editor->getMainComponent().getEffectSection().getY(), 750);
    close();
    EXPECT_EQ (processor.getOpenEditorCount().load(), 0);
}

TEST_F (EditorFixture, SettingsSurviveReopeningTheEditor)
{
    open();
    editor->getUiModel().setProperty (UiModel::LfoEditorExpanded, true, nullptr);
    select (UiModel::Scale, "150%");
    select (UiModel::ThemeColour, "Blue");
    close();

    const auto settings = juce::XmlDocument::parse (settingsFile());
    ASSERT_NE (settings, nullptr);
    juce::StringPairArray stored;
    // Each stored child is a name and val pair, and only values changed from their defaults
    // appear.
    for (const auto* value : settings->getChildIterator())
        stored.set (value->getStringAttribute ("name"), value->getStringAttribute ("val"));
    // The 150% choice is stored as the factor 1.5.
    EXPECT_EQ (stored["Scale"], "1.5");
    EXPECT_EQ (stored["LfoEditorExpanded"], "1");
    EXPECT_FALSE (stored.containsKey ("TransformEditorExpanded")) << "only changes are written";
    EXPECT_EQ (stored["ThemeColour"], "ff425c7f");

    open();
    // 657 plus the LFO editor's 82 gives 739.
    EXPECT_EQ (editor->getHeight(), 739) << "the LFO editor is expanded again";
    EXPECT_FLOAT_EQ (editor->getAppliedScale(), 1.5f);
    // The scale shows both as the applied scale and as the x factor of the component transform.
    EXPECT_FLOAT_EQ (editor->getTransform().mat00, 1.5f);
    const auto scales = editor->getUiModel().getChildWithName (UiModel::Scale);
    EXPECT_TRUE (static_cast<bool> (choiceNamed (scales, "150%")[exl::SelectionModel::Selected]));
    const auto themes = editor->getUiModel().getChildWithName (UiModel::ThemeColour);
    EXPECT_TRUE (static_cast<bool> (choiceNamed (themes, "Blue")[exl::SelectionModel::Selected]));
    auto& main = editor->getMainComponent();
    EXPECT_EQ (cvl::Colours::get (&main, cvl::Colours::TextHighlighted).getARGB(), 0xffd9dee5u);
    EXPECT_EQ (cvl::Colours::get (&main.getEffectSection(), cvl::Colours::Background).getARGB(), 0xff425c7fu);
    // The theme must reach the editor's components but not the application's default
    // look-and-feel.
    EXPECT_NE (
        juce::LookAndFeel::getDefaultLookAndFeel().findColour (cvl::Colours::TextHighlighted).getARGB(),
        0xffd9dee5u)
        << "the application's default colours stay untouched";
}

TEST_F (EditorFixture, ZoomIsHostScaleTimesUserScale)
{
    open();
    select (UiModel::Scale, "75%");
    editor->setScaleFactor (2.0f);
    // A host scale of 2.0 times the 75% choice gives 1.5; at 100% only the host's 2.0 is left.
    EXPECT_FLOAT_EQ (editor->getAppliedScale(), 1.5f);
    EXPECT_FLOAT_EQ (editor->getTransform().mat00, 1.5f);
    select (UiModel::Scale, "100%");
    EXPECT_FLOAT_EQ (editor->getTransform().mat00, 2.0f);
}

TEST (CorvaneAudioProcessorEditor, DefaultZoomIsTheLargestStepThatFits)
{
    // Each screen height maps to the largest zoom step that fits: 1080 gives 1.0 and 1440 gives
    // 1.25. In these cases the result stays between 0.5 and 2.0.
    const std::pair<double, double> cases[] = { { 700.0, 0.5 },   { 300.0, 0.5 },  { 1080.0, 1.0 },
                                                { 1440.0, 1.25 }, { 2160.0, 2.0 }, { 4000.0, 2.0 } };
    for (const auto& [height, zoom] : cases)
        EXPECT_DOUBLE_EQ (cvl::EditorZoom::defaultZoomFor (height), zoom) << height;
}

TEST_F (EditorFixture, OffersParametersAndTheirValuesTree)
{
    open();
    EXPECT_EQ (editor->getParameter ("Bypass"), processor.getBypassParameter());
    EXPECT_EQ (editor->getParameter ("NoSuchParameter"), nullptr);
    const auto ids = editor->getParameterIds();
    EXPECT_TRUE (std::is_sorted (ids.begin(), ids.end(),
                                 [] (const auto& a, const auto& b) { return a.toString() < b.toString(); }));

    auto values = editor->getParameterModel();
    EXPECT_EQ (values.getType().toString(), "ParameterValuesModel");
    // Values are published as properties rather than children, and nothing is published until the
    // manual clock moves.
    EXPECT_FALSE (values.getChildWithName ("Bypass").isValid());
    cvl::test::advance (clock, 60);
    EXPECT_TRUE (values.hasProperty ("Bypass")) << "the 16 ms poll publishes every parameter";

    EXPECT_EQ (editor->getUiModel()[UiModel::WrapperTypeDesc].toString(),
               juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType));
    EXPECT_EQ (editor->getMonoModulatorsModel().getType().toString(), "CorvaneMonoModulatorsModel");
    EXPECT_EQ (editor->getModulationsModel().getNumProperties(), 10);
    // PolyModulatorId 7 reads the same buffer as VectorSpace1X, as their equal data pointers show.
    EXPECT_EQ (editor->readTransformed (static_cast<cvl::PolyModulatorId> (7)).data(),
               editor->readTransformed (cvl::PolyModulatorId::VectorSpace1X).data());
}

TEST_F (EditorFixture, ThemesRecolourTheEffectSectionAndTheText)
{
    open();
    auto& main = editor->getMainComponent();
    select (UiModel::ThemeColour, "Blue");
    EXPECT_EQ (cvl::Colours::get (&main.getEffectSection(), cvl::Colours::Background).getARGB(), 0xff425c7fu);
    EXPECT_EQ (cvl::Colours::get (&main, cvl::Colours::Background).getARGB(), 0xff222222u);
    EXPECT_EQ (cvl::Colours::get (&main, cvl::Colours::TextHighlighted).getARGB(), 0xffd9dee5u);

    const auto snapshot = main.createComponentSnapshot (main.getLocalBounds());
    // The top-left pixel of the effect section equals the Blue theme colour set above.
    EXPECT_EQ (snapshot.getPixelAt (0, main.getEffectSection().getY()).getARGB(), 0xff425c7fu)
        << "the effect section's plate, where its gradient starts";
    // The margin left of every control: the background gradient under a faint noise.
    const auto averageRed = [&snapshot] (int y)
    {
        auto sum = 0;
        for (int dy = 0; dy < 6; ++dy)
            for (int x = 0; x < 6; ++x)
                sum += snapshot.getPixelAt (x, y + dy).getRed();
        // The red channel is averaged over a 6 × 6 block, so the sum is divided by 36 with integer
        // division.
        return sum / 36;
    };
    const auto top = averageRed (0);
    // Sampled 30 pixels above the effect section, in the left margin.
    const auto aboveEffects = averageRed (main.getEffectSection().getY() - 30);
    EXPECT_GE (top, 0x22) << "the main editor stays dark";
    EXPECT_LT (top, 0x30);
    EXPECT_LT (aboveEffects, top) << "the gradient darkens towards the effect section";
}

TEST_F (EditorFixture, LogoOpensOneAboutPopupInsetByAHundredPixels)
{
    open();
    editor->getUiModel().setProperty (UiModel::TransformEditorExpanded, true, nullptr);
    editor->getUiModel().setProperty (UiModel::LfoEditorExpanded, true, nullptr);
    auto& main = editor->getMainComponent();
    main.openAboutPopup();
    // A second open request while the popup is open adds no second popup.
    main.openAboutPopup();
    ASSERT_TRUE (main.isAboutPopupOpen());
    EXPECT_EQ (editor->getNumPopups(), 1);

    const auto* about =
        dynamic_cast<cvl::AboutPopup*> (editor->getChildComponent (editor->getNumChildComponents() - 1));
    ASSERT_NE (about, nullptr);
    // With both editors expanded the editor is 1000 × 920; insetting by 50 on each side gives 900
    // × 820 at (50, 50).
    EXPECT_EQ (about->getBounds(), juce::Rectangle<int> (50, 50, 900, 820));
    EXPECT_FALSE (about->getNoticeLabel().isVisible());
    EXPECT_TRUE (about->getVersionLabel().getText().startsWith ("1.0.0 / Linux / "));
    EXPECT_EQ (about->getScaleMenu().getNumButtons(), 7);

    // A press at (10, 10), outside the popup, closes it.
    editor->handleMousePress ({ 10, 10 });
    EXPECT_FALSE (main.isAboutPopupOpen());
}

TEST (AboutPopup, ReadsTheProcessorModelFromCpuinfo)
{
    const auto cpuinfo = juce::String ("processor\t: 0\nvendor_id\t: Some\nmodel name\t:  Fast Chip 3000 \n"
                                       "model name\t: Second\n");
    // The first model name line wins and its value is trimmed; input without such a line gives an
    // empty string.
    EXPECT_EQ (cvl::AboutPopup::processorModelName (cpuinfo), "Fast Chip 3000");
    EXPECT_EQ (cvl::AboutPopup::processorModelName ("nothing here"), "");
}
} // namespace
