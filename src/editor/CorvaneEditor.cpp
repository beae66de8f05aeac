/*
 * Builds the main editor's children from the shared component data, gives them tooltips, and
 * places them on each resize using EditorLayout, whose shape depends on two expansion flags read
 * from the UI model. UI model callbacks re-run the layout when either flag flips. They also
 * recolour the effect section and the shell when the theme text changes. Painting keeps a cached
 * random-alpha noise image and layers a vertical gradient, the tiled noise and a shadow band at
 * the effect section's top edge. A left click on the logo opens the about popup, sized from the
 * editor's current size.
 */
#include "CorvaneEditor.h"

#include "AboutPopup.h"
#include "Colours.h"
#include "EditorResources.h"
#include "models/UiModel.h"
#include "modulation/MacroModulator.h"
#include "processor/CorvaneProcessor.h"
#include "processor/PluginProcessor.h"

namespace cvl
{
namespace
{
    constexpr int aboutPopupInset = 100;
    constexpr float backgroundFade = 0.7142857f;
    constexpr float noiseOpacity = 0.05f;
    constexpr float maximumNoise = 0.9999999f;
    constexpr int shadowHeight = 30;
    constexpr juce::uint8 shadowAlpha = 0x40;

    bool isTrue (const juce::var& value) { return static_cast<bool> (value); }

    // Scales the red, green and blue channels by factor, truncating each, and keeps alpha; with
    // factor 0.5 a channel of 200 becomes 100 and one of 255 becomes 127.
    juce::Colour faded (juce::Colour colour, float factor)
    {
        const auto channel = [factor] (juce::uint8 v)
        { return static_cast<juce::uint8> (static_cast<float> (v) * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()),
                             channel (colour.getBlue()), colour.getAlpha());
    }

} // namespace

// number counts from 1, so the modulator id is Macro1's index plus number minus one: number 3
// picks the id two places after Macro1. The slider and the drag source compute the same id, so
// dragging a macro's label hands out the modulator its knob drives.
CorvaneEditor::Macro::Macro (IComponentData& data, int number)
    : slider (data, MacroModulator::CreateId (number),
              static_cast<MonoModulatorId> (MonoModulators::index (MonoModulatorId::Macro1) +
                                            static_cast<std::size_t> (number - 1))),
      label (data, MacroModulator::CreateId (number)),
      dragSource (label, MonoModulators::nameString (
                             static_cast<MonoModulatorId> (MonoModulators::index (MonoModulatorId::Macro1) +
                                                           static_cast<std::size_t> (number - 1))))
{
    // These names are what findChild matches, from "Macro 1" up to "Macro 4".
    slider.setName ("Macro " + juce::String (number));
    label.setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

CorvaneEditor::MixSlider::MixSlider (IComponentData& data)
    : slider (data, CorvaneProcessor::Mix), label (data, CorvaneProcessor::Mix)
{
    slider.setName ("Mix");
}

CorvaneEditor::CorvaneEditor (IComponentData& componentData)
    : data (componentData), logo (EditorResources::corvaneLogo()), voiceCount (componentData),
      voiceCountLabel (componentData, CorvaneAudioProcessor::VoiceCountParameter),
      bypass (componentData, CorvaneAudioProcessor::BypassParameter), mix (componentData),
      lfoToggle (componentData.getUiModel(), UiModel::LfoEditorExpanded, "Monophonic Modulators"),
      transformToggle (componentData.getUiModel(), UiModel::TransformEditorExpanded, "Transforms"),
      tooltips (componentData.getUiModel()), tooltipLine (componentData),
      uiCallbacks (componentData.getUiModel()), effectSection (componentData)
{
    voiceCount.setName ("Voice Count");
    bypass.setName ("Bypass");
    // Macros, LFO editors and vector spaces are numbered from 1 for their ids, while the arrays
    // index from 0.
    for (std::size_t i = 0; i < macros.size(); ++i)
        macros[i] = std::make_unique<Macro> (data, static_cast<int> (i) + 1);
    for (std::size_t i = 0; i < lfos.size(); ++i)
        lfos[i] = std::make_unique<LfoEditor> (
            data, LfoModulatorController::ParameterIds (static_cast<int> (i) + 1));
    for (std::size_t i = 0; i < vectorSpaceEditors.size(); ++i)
    {
        vectorSpaceEditors[i] = std::make_unique<VectorSpaceEditor> (data, static_cast<int> (i) + 1);
        visualizerPairs[i] = std::make_unique<VectorSpaceVisualizerPair> (data, static_cast<int> (i) + 1);
    }
    effectSection.setName ("Effect Section");
    // Each effect slot's type button gets a 1-based tooltip, so slot 0 reads "Effect Slot 1 Type".
    for (int slot = 0; slot < ProcessorEditor::slotCount; ++slot)
        effectSection.getTooltips().set (effectSection.getSection (slot).typeButton,
                                         "Effect Slot " + juce::String (slot + 1) + " Type");

    // If the embedded font is empty or cannot be loaded, the default typeface is left as it was.
    installTypeface();

    logoClick.onClick = [this] (const juce::ModifierKeys& mods)
    {
        if (mods.isLeftButtonDown())
            openAboutPopup();
    };
    for (auto* child :
         std::initializer_list<juce::Component*>{ &logo, &voiceCountLabel, &voiceCount, &bypass, &lfoToggle,
                                                  &transformToggle, &tooltipLine.getLabel(), &effectSection })
        addAndMakeVisible (child);
    // The preset selector adds its own buttons to this editor rather than being a child itself;
    // resized places them through setButtonBounds.
    presetSelector.addButtonsTo (*this);
    addAndMakeVisible (editHistoryButtons);
    for (auto& macro : macros)
    {
        addAndMakeVisible (macro->slider);
        addAndMakeVisible (macro->label);
    }
    addAndMakeVisible (mix.label);
    addAndMakeVisible (mix.slider);
    for (auto& lfo : lfos)
        lfo->addTo (this);
    for (auto& editor : vectorSpaceEditors)
        editor->addTo (this);
    for (auto& pair : visualizerPairs)
        addAndMakeVisible (*pair);

    // The effect section gets its own look-and-feel, so front-plate colours set here do not reach
    // the rest of the editor; it starts from the default front plate until applyTheme overwrites
    // it.
    Colours::set (effectLookAndFeel, Colours::Type::FrontPlate, juce::Colour (Colours::DefaultFrontPlate));
    effectSection.setLookAndFeel (&effectLookAndFeel);

    // Toggling either expansion flag only changes the layout, so these callbacks just re-run
    // resized.
    uiCallbacks.addCallback (
        UiModel::LfoEditorExpanded, [this] (juce::var) { resized(); }, false);
    uiCallbacks.addCallback (
        UiModel::TransformEditorExpanded, [this] (juce::var) { resized(); }, false);
    uiCallbacks.addCallback (
        UiModel::ThemeColour, [this] (juce::var value) { applyTheme (value); }, true);

    tooltips.set (logo, "About, Zoom And Theme");
    tooltips.set (voiceCount, "Voice Count");
    tooltips.set (bypass, "Bypass Entire Plugin");
    for (std::size_t i = 0; i < macros.size(); ++i)
        tooltips.set (macros[i]->slider, "Macro " + juce::String (i + 1));
    tooltips.set (mix.slider, "Global Mix");
    tooltips.set (transformToggle, "Expand Transform Editor");
    tooltips.set (lfoToggle, "Expand Lfo Editor");
    for (std::size_t i = 0; i < visualizerPairs.size(); ++i)
        tooltips.set (*visualizerPairs[i], "Vector Space " + juce::String (i + 1) + " Visualizer");
}

CorvaneEditor::~CorvaneEditor() { effectSection.setLookAndFeel (nullptr); }

void CorvaneEditor::installTypeface()
{
    const auto bytes = EditorResources::typeface();
    if (bytes.data == nullptr || bytes.size <= 0)
        return;
    auto typeface =
        juce::Typeface::createSystemTypefaceFor (bytes.data, static_cast<std::size_t> (bytes.size));
    if (typeface == nullptr)
        return;
    // Fonts find their typeface through the default look-and-feel, so the change is global.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (typeface);
    // Clearing the cache drops typefaces already resolved for existing fonts, so they pick up the
    // new default.
    juce::Typeface::clearTypefaceCache();
}

void CorvaneEditor::applyTheme (const juce::var& themeText)
{
    const auto colour = Colours::fromThemeText (themeText.toString());
    Colours::set (effectLookAndFeel, Colours::Type::FrontPlate, colour);
    // The terminal colours live in the shell's look-and-feel; before the shell holds this editor they
    // would land in the application's default, which other windows share.
    if (getParentComponent() != nullptr)
        Colours::set (getLookAndFeel(), Colours::Type::Terminal, colour);
    // Tells the effect section and its children to re-read colours from the look-and-feel just
    // changed.
    effectSection.sendLookAndFeelChange();
    repaint();
}

// Re-applies the stored theme once the editor's parent changes, because applyTheme skips the
// terminal colours while there is no parent.
void CorvaneEditor::parentHierarchyChanged() { applyTheme (data.getUiModel()[UiModel::ThemeColour]); }

void CorvaneEditor::openAboutPopup()
{
    // Does nothing if the popup already exists, no host is found or creation fails, so a second
    // click while it is open is ignored.
    if (aboutPopup.isValid() || ! aboutPopup.findHost (*this) || ! aboutPopup.create())
        return;
    aboutPopup.setRelativeComponent (*this, false);
    aboutPopup.setAlignment (exl::PopupAlignment::Centred);
    // The popup is aboutPopupInset smaller in each dimension and centred, so a 1000 by 920 editor
    // gets a 900 by 820 popup; sizes never go below zero.
    aboutPopup.setSize (std::max (getWidth() - aboutPopupInset, 0),
                        std::max (getHeight() - aboutPopupInset, 0));
    aboutPopup.setContentComponent (std::make_unique<AboutPopup> (data));
    aboutPopup.show();
}

// Looks one level deep in each: the editor's direct children first, then the effect section's, so
// a name present in both returns the editor's own child.
juce::Component* CorvaneEditor::findChild (const juce::String& name) const
{
    for (auto* child : getChildren())
        if (child->getName() == name)
            return child;
    for (auto* child : effectSection.getChildren())
        if (child->getName() == name)
            return child;
    return nullptr;
}

void CorvaneEditor::resized()
{
    // The flags are read afresh on every call, so calling resized after a flag change is enough to
    // reflow everything.
    const auto ui = data.getUiModel();
    const auto layout =
        EditorLayout::compute (getWidth(), getHeight(), isTrue (ui[UiModel::LfoEditorExpanded]),
                               isTrue (ui[UiModel::TransformEditorExpanded]));
    logo.setBounds (layout.logo);
    editHistoryButtons.setBounds (layout.editHistory);
    presetSelector.setButtonBounds (layout.previousPreset, layout.presetName, layout.nextPreset,
                                    layout.initPreset, layout.savePreset, layout.modulationOverlay);
    voiceCountLabel.setBounds (layout.voiceCountLabel);
    voiceCount.setBounds (layout.voiceCount);
    bypass.setBounds (layout.bypass);
    mix.label.setBounds (layout.mixLabel);
    mix.slider.setBounds (layout.mix);
    for (std::size_t i = 0; i < macros.size(); ++i)
    {
        // The layout arrays are indexed in step with the member arrays, so macro i, LFO i and
        // vector space i each take the rectangle of the same index.
        macros[i]->slider.setBounds (layout.macroSliders[i]);
        macros[i]->label.setBounds (layout.macroLabels[i]);
    }
    lfoToggle.setBounds (layout.lfoToggle);
    for (std::size_t i = 0; i < lfos.size(); ++i)
        lfos[i]->setBounds (layout.lfos[i]);
    transformToggle.setBounds (layout.transformToggle);
    for (std::size_t i = 0; i < vectorSpaceEditors.size(); ++i)
    {
        vectorSpaceEditors[i]->setBounds (layout.vectorSpaceEditors[i]);
        visualizerPairs[i]->setBounds (layout.visualizerPairs[i]);
    }
    tooltipLine.getLabel().setBounds (layout.tooltip);
    effectSection.setBounds (layout.effectSection);
}

void CorvaneEditor::refreshNoise()
{
    // The image is rebuilt only when missing or smaller than the component; after a shrink the
    // larger image is kept and the tiled fill uses its top-left part.
    if (noise.isValid() && noise.getWidth() >= getWidth() && noise.getHeight() >= getHeight())
        return;
    // Width and height are clamped to at least 1, so a zero-sized editor still yields a valid
    // image.
    noise = juce::Image (juce::Image::ARGB, std::max (getWidth(), 1), std::max (getHeight(), 1), false);
    auto& random = juce::Random::getSystemRandom();
    const juce::Image::BitmapData pixels (noise, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            // Each pixel is white with a random alpha up to 255, so the pattern differs on every
            // rebuild.
            const auto r = std::min (random.nextFloat(), maximumNoise);
            const auto alpha = static_cast<juce::uint8> (juce::roundToInt (r * 255.0f));
            pixels.setPixelColour (x, y, juce::Colours::white.withAlpha (alpha));
        }
}

void CorvaneEditor::paint (juce::Graphics& g)
{
    refreshNoise();
    const auto effectTop = effectSection.getY();
    const auto background = Colours::get (this, Colours::Background);
    // The gradient runs from the theme background at y 0 to its faded version at the effect
    // section's top, and only the area above the section is filled.
    g.setGradientFill (juce::ColourGradient::vertical (background, 0.0f, faded (background, backgroundFade),
                                                       static_cast<float> (effectTop)));
    g.fillRect (0, 0, getWidth(), effectTop);

    // The noise is tiled across the whole editor at 5 percent opacity, over the gradient and under
    // every child.
    g.setTiledImageFill (noise, 0, 0, noiseOpacity);
    g.fillAll();

    // The band is shadowHeight tall and centred on the effect section's top edge: with the section
    // at y 750 it spans 735 to 765, fading from transparent to black at alpha 0x40.
    const auto shadowTop = static_cast<float> (effectTop - shadowHeight / 2);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::transparentBlack, shadowTop,
                                                       juce::Colours::black.withAlpha (shadowAlpha),
                                                       shadowTop + static_cast<float> (shadowHeight)));
    g.fillRect (0, effectTop - shadowHeight / 2, getWidth(), shadowHeight);
}
} // namespace cvl
