#include "PluginEditor.h"

#include "Colours.h"
#include "DropDownButton.h"
#include "EditorLayout.h"
#include "editor/EditorFactory.h"
#include "models/ParameterModel.h"
#include "models/Properties.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr double displayShare = 0.9;
constexpr double fullHeight = 920.0;

juce::String storedSetting (const juce::Identifier& key)
{
    cvl::Properties properties;
    return properties.getUserSettings().getValue (key.toString());
}
} // namespace

// Moving the window to another display changes the room it has.
struct CorvaneAudioProcessorEditor::ScreenWatcher final : juce::ComponentMovementWatcher
{
    explicit ScreenWatcher (CorvaneAudioProcessorEditor& e) : juce::ComponentMovementWatcher (&e), editor (e)
    {
    }

    void componentMovedOrResized (bool, bool) override { editor.fitToScreen(); }
    void componentPeerChanged() override { editor.fitToScreen(); }
    void componentVisibilityChanged() override { editor.fitToScreen(); }
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    CorvaneAudioProcessorEditor& editor;
};

CorvaneAudioProcessorEditor::CorvaneAudioProcessorEditor (CorvaneAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), exl::PopupHost (static_cast<juce::Component&> (*this)),
      corvaneProcessor (processorToEdit),
      shownValues (
          processorToEdit.getModulation(), processorToEdit.getModulation(),
          [&processorToEdit] { return processorToEdit.getModulation().getPublishCount(); },
          [&processorToEdit] (const juce::Identifier& id) -> juce::RangedAudioParameter*
          { return processorToEdit.findParameter (id); }),
      monoModulatorsModel (shownValues), polyModulatorsModel (shownValues)
{
    setLookAndFeel (&lookAndFeel);
    // Clicking anywhere in the editor gives it the keyboard, for the undo and redo keys.
    setWantsKeyboardFocus (true);
    parameterValuesModel.startTimer (pollIntervalMs);
    monoModulatorsModel.startTimer (pollIntervalMs);
    polyModulatorsModel.startTimer (pollIntervalMs);

    const auto storedScale = storedSetting (cvl::UiModel::Scale);
    const auto scale = storedScale.isNotEmpty() ? storedScale.getDoubleValue() : defaultZoom();
    uiModel = std::make_unique<cvl::UiModel> (scale, storedSetting (cvl::UiModel::ThemeColour));
    auto ui = uiModel->getTree();
    propertiesModel = std::make_unique<cvl::PropertiesModel> (ui);

    ++corvaneProcessor.getOpenEditorCount();
    ui.setProperty (cvl::UiModel::WrapperType, static_cast<int> (corvaneProcessor.wrapperType), nullptr);
    ui.setProperty (
        cvl::UiModel::WrapperTypeDesc,
        juce::String (juce::AudioProcessor::getWrapperTypeDescription (corvaneProcessor.wrapperType)),
        nullptr);

    cvl::Colours::set (lookAndFeel, cvl::Colours::Type::Terminal,
                       juce::Colour (cvl::Colours::DefaultFrontPlate));
    fillParameterValuesModel();

    mainComponent = std::make_unique<cvl::CorvaneEditor> (*this);
    addAndMakeVisible (*mainComponent);

    uiCallbacks = std::make_unique<exl::ValueTreeCallbacks> (ui);
    uiCallbacks->addCallback (
        cvl::UiModel::TransformEditorExpanded,
        [this] (juce::var value)
        {
            transformEditorExpanded = static_cast<bool> (value);
            updateSize();
        },
        true);
    uiCallbacks->addCallback (
        cvl::UiModel::LfoEditorExpanded,
        [this] (juce::var value)
        {
            lfoEditorExpanded = static_cast<bool> (value);
            updateSize();
        },
        true);
    uiCallbacks->addCallback (
        cvl::UiModel::Scale,
        [this] (juce::var value)
        {
            userScale = static_cast<float> (static_cast<double> (value));
            applyScale();
        },
        true);

    for (const auto* property : { &cvl::UiModel::LfoEditorExpanded, &cvl::UiModel::TransformEditorExpanded,
                                  &cvl::UiModel::Scale, &cvl::UiModel::ThemeColour })
        propertiesModel->addSyncedProperty (*property);

    screenWatcher = std::make_unique<ScreenWatcher> (*this);
    fitToScreen();
}

CorvaneAudioProcessorEditor::~CorvaneAudioProcessorEditor()
{
    --corvaneProcessor.getOpenEditorCount();
    screenWatcher.reset();
    // Popup contents see the models and the look-and-feel; they go before them.
    closeAllPopups();
    uiCallbacks.reset();
    mainComponent.reset();
    setLookAndFeel (nullptr);
}

void CorvaneAudioProcessorEditor::fillParameterValuesModel()
{
    auto tree = parameterValuesModel.getTree();
    for (const auto& identifier : getParameterIds())
    {
        parameterValuesModel.watch (identifier, getParameter (identifier));
        cvl::ParameterModel::addParameterNode (tree, identifier);
    }
}

void CorvaneAudioProcessorEditor::updateSize()
{
    setBounds (getX(), getY(), cvl::EditorLayout::width,
               cvl::EditorLayout::heightFor (lfoEditorExpanded, transformEditorExpanded));
    fitToScreen();
}

void CorvaneAudioProcessorEditor::applyScale()
{
    juce::AudioProcessorEditor::setScaleFactor (hostScale * userScale);
    fitToScreen();
}

CorvaneAudioProcessorEditor::ScreenArea& CorvaneAudioProcessorEditor::screenArea()
{
    static ScreenArea area = [] (const juce::Component& editor) -> std::optional<juce::Rectangle<int>>
    {
        // An editor that is not on the screen has no screen to fit.
        if (! editor.isShowing())
            return std::nullopt;
        const auto* display =
            juce::Desktop::getInstance().getDisplays().getDisplayForRect (editor.getScreenBounds());
        if (display == nullptr)
            return std::nullopt;
        return display->userArea;
    };
    return area;
}

// What the window adds around the editor: the host's own components (a stand-alone window's title bar
// and notices) and the native frame.
juce::Point<int> CorvaneAudioProcessorEditor::windowOverhead() const
{
    juce::Point<int> overhead;
    const auto* top = getTopLevelComponent();
    if (top != nullptr && top != this)
    {
        const auto outer = top->getScreenBounds();
        const auto inner = getScreenBounds();
        overhead += { std::max (outer.getWidth() - inner.getWidth(), 0),
                      std::max (outer.getHeight() - inner.getHeight(), 0) };
    }
    if (const auto* peer = top != nullptr ? top->getPeer() : nullptr)
        if (const auto frame = peer->getFrameSizeIfPresent())
            overhead += { frame->getLeftAndRight(), frame->getTopAndBottom() };
    return overhead;
}

bool CorvaneAudioProcessorEditor::fitsScreen (double zoom, int editorHeight) const
{
    const auto area = screenArea() (*this);
    if (! area.has_value())
        return true;
    const auto scale = static_cast<double> (hostScale) * zoom;
    const auto overhead = windowOverhead();
    const auto width = static_cast<int> (std::ceil (cvl::EditorLayout::width * scale)) + overhead.x;
    const auto height = static_cast<int> (std::ceil (editorHeight * scale)) + overhead.y;
    return width <= area->getWidth() && height <= area->getHeight();
}

void CorvaneAudioProcessorEditor::fitToScreen()
{
    if (fitting || uiModel == nullptr)
        return;
    const juce::ScopedValueSetter<bool> guard (fitting, true);
    auto choices = uiModel->getTree().getChildWithName (cvl::UiModel::Scale);
    const auto tallest = cvl::EditorLayout::heightFor (true, true);
    for (auto choice : choices)
        choice.setProperty (cvl::DropDownButton::Menu::UnavailableProperty,
                            ! fitsScreen (static_cast<double> (choice[cvl::UiModel::ChoiceValue]), tallest),
                            nullptr);

    const auto height = cvl::EditorLayout::heightFor (lfoEditorExpanded, transformEditorExpanded);
    if (fitsScreen (userScale, height))
        return;
    // The largest step that fits, or the smallest when none does.
    juce::ValueTree fallback;
    for (auto choice : choices)
    {
        const auto zoom = static_cast<double> (choice[cvl::UiModel::ChoiceValue]);
        if (! fallback.isValid() || fitsScreen (zoom, height))
            fallback = choice;
    }
    if (fallback.isValid() &&
        ! juce::approximatelyEqual (static_cast<double> (fallback[cvl::UiModel::ChoiceValue]),
                                    static_cast<double> (userScale)))
        exl::SelectionModel::requestSelection (fallback);
    keepWindowOnScreen();
}

// A window that was too large may hang over the screen's edges once it has shrunk: bring it back whole,
// frame included.
void CorvaneAudioProcessorEditor::keepWindowOnScreen()
{
    auto* top = getTopLevelComponent();
    const auto area = screenArea() (*this);
    if (top == nullptr || ! top->isOnDesktop() || ! area.has_value())
        return;
    auto outer = top->getScreenBounds();
    if (const auto* peer = top->getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            outer = frame->addedTo (outer);
    const auto inside = outer.constrainedWithin (*area);
    if (inside != outer)
        top->setTopLeftPosition (top->getPosition() + (inside.getPosition() - outer.getPosition()));
}

void CorvaneAudioProcessorEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    applyScale();
}

void CorvaneAudioProcessorEditor::resized()
{
    if (mainComponent != nullptr)
        mainComponent->setBounds (getLocalBounds());
    layoutPopups();
}

double CorvaneAudioProcessorEditor::defaultZoomFor (double userAreaHeight)
{
    const auto fit = userAreaHeight * displayShare / fullHeight;
    const auto& choices = cvl::UiModel::ScaleChoices;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value > fit)
            return i == 0 ? choices[0].value : choices[i - 1].value;
    return choices.back().value;
}

double CorvaneAudioProcessorEditor::defaultZoom()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return defaultZoomFor (static_cast<double> (display->userArea.getHeight()));
    return 1.0;
}

juce::ValueTree CorvaneAudioProcessorEditor::getParameterModel() { return parameterValuesModel.getTree(); }
juce::ValueTree CorvaneAudioProcessorEditor::getMonoModulatorsModel()
{
    return monoModulatorsModel.getTree();
}
// The preset tree joins here once the processor offers its preset model.
juce::ValueTree CorvaneAudioProcessorEditor::getPresetModel() { return corvaneProcessor.getPresetModel(); }
juce::ValueTree CorvaneAudioProcessorEditor::getUiModel() { return uiModel->getTree(); }
juce::ValueTree CorvaneAudioProcessorEditor::getModulationsModel() { return modulationsModel.getTree(); }

std::vector<juce::Identifier> CorvaneAudioProcessorEditor::getParameterIds()
{
    auto identifiers = corvaneProcessor.getParameterIdList();
    std::sort (identifiers.begin(), identifiers.end(),
               [] (const auto& a, const auto& b) { return a.toString() < b.toString(); });
    return identifiers;
}

juce::RangedAudioParameter* CorvaneAudioProcessorEditor::getParameter (const juce::Identifier& identifier)
{
    return corvaneProcessor.findParameter (identifier);
}

exl::EditHistory* CorvaneAudioProcessorEditor::getEditHistory() { return &corvaneProcessor.getEditHistory(); }

exl::AbComparison* CorvaneAudioProcessorEditor::getAbComparison()
{
    return &corvaneProcessor.getAbComparison();
}

bool CorvaneAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    if (! modifiers.isCommandDown() || modifiers.isAltDown())
        return false;
    const auto code =
        juce::CharacterFunctions::toUpperCase (static_cast<juce::juce_wchar> (key.getKeyCode()));
    auto& history = corvaneProcessor.getEditHistory();
    // The keys are taken even when there is nothing to undo, so that they do not reach the host.
    if (code == 'Z' && ! modifiers.isShiftDown())
        history.undo();
    else if ((code == 'Z' && modifiers.isShiftDown()) || (code == 'Y' && ! modifiers.isShiftDown()))
        history.redo();
    else
        return false;
    return true;
}

cvl::IVectorSpaceAccess::View CorvaneAudioProcessorEditor::readInitial (cvl::PolyModulatorId id) const
{
    return polyModulatorsModel.readInitial (id);
}

cvl::IVectorSpaceAccess::View CorvaneAudioProcessorEditor::readTransformed (cvl::PolyModulatorId id) const
{
    return polyModulatorsModel.readTransformed (id);
}

namespace cvl
{
juce::AudioProcessorEditor* createEditor (CorvaneAudioProcessor& processor)
{
    return new CorvaneAudioProcessorEditor (processor);
}
} // namespace cvl
