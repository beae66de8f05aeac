/*
 * Holds one LFO's row of controls, which are placed into an owner component, plus Wave, which
 * records the LFO's output from the mono-modulators value tree and draws it as a filled trace. The
 * constructor derives the LFO number from the frequency parameter's scope and from it the
 * modulator id. It links emphasis to the modulations model, makes the wave the drag handle, sets
 * tooltips and greys the controls while the enable parameter is off. addTo adds the controls to a
 * parent, and setBounds lays them out left to right, hiding them all when the height is zero.
 */
#include "LfoEditor.h"

#include "editor/Colours.h"
#include "editor/controls/Slider.h"
#include "editor/overlay/ModulationsOverlay.h"
#include "models/MonoModulatorsModel.h"

namespace cvl
{
namespace
{
    constexpr int gap = 6;
    constexpr int toggleSize = 20;
    constexpr int knobSize = 35;
    constexpr int selectorWidth = 56;
    constexpr juce::uint8 waveAlpha = 0x4c;

    // Uses the scope's trailing number clamped to 1..6: "Lfo3" gives 3, and a scope with no
    // trailing digits gives 0, clamped to 1.
    int lfoNumber (const juce::String& scope) { return std::clamp (scope.getTrailingIntValue(), 1, 6); }
} // namespace

// Clicks are off here; LfoEditor turns them on so the wave can be dragged.
LfoEditor::Wave::Wave (juce::ValueTree monoModel, std::size_t modulatorIndex)
    : mono (std::move (monoModel)), property (MonoModulatorsModel::propertyFor (modulatorIndex))
{
    setInterceptsMouseClicks (false, false);
    mono.addListener (this);
}

// Detaches from the tree so it holds no listener pointer to a destroyed Wave.
LfoEditor::Wave::~Wave() { mono.removeListener (this); }

void LfoEditor::Wave::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& changed)
{
    // A listener also hears changes on child trees, so the tree check keeps only this modulator's
    // own property.
    if (tree == mono && changed == property)
        push (static_cast<float> (tree[property]));
}

// Nothing is stored until the wave has a width. The newest value goes to the front, and the
// history is trimmed to fewer than twice the width: at width 100 it holds at most 199 values.
void LfoEditor::Wave::push (float value)
{
    const auto w = static_cast<std::size_t> (std::max (getWidth(), 0));
    if (w == 0)
        return;
    history.push_front (value);
    while (history.size() >= 2 * w)
        history.pop_back();
    repaint();
}

void LfoEditor::Wave::paint (juce::Graphics& g)
{
    if (history.empty())
        return;
    // Drawing keeps a 1 px inset on every side.
    const auto W = static_cast<float> (std::max (getWidth() - 2, 0));
    const auto H = static_cast<float> (std::max (getHeight() - 2, 0));
    const auto n = static_cast<float> (history.size());
    // Maps -1..1 to 0..1 after clamping, so 1 is drawn at the top, -1 at the bottom and 0 at
    // mid-height.
    const auto share = [] (float v) { return (std::clamp (v, -1.0f, 1.0f) + 1.0f) / 2.0f; };

    juce::Path path;
    // The path starts at the bottom right, runs through the samples from newest at the right edge
    // leftward in steps of W / n so the whole history spans the width, then drops to the bottom,
    // giving a closed area under the trace.
    path.startNewSubPath (W + 1.0f, H + 1.0f);
    auto x = W;
    const auto step = W / n;
    for (const auto v : history)
    {
        path.lineTo (x + 1.0f, 1.0f + (1.0f - share (v)) * H);
        x = std::max (x - step, 0.0f);
    }
    path.lineTo (x + 1.0f, H + 1.0f);

    const auto text = Colours::get (this, Colours::Text);
    // The radial fill is centred on the newest point and fades out over twice the width, so older
    // samples to the left are drawn fainter.
    const juce::Point<float> centre{ W + 1.0f, 1.0f + share (history.front()) * H };
    g.setGradientFill (juce::ColourGradient (text.withAlpha (waveAlpha), centre,
                                             text.withAlpha (juce::uint8 (0)),
                                             { centre.x + 2.0f * W, centre.y }, true));
    g.fillPath (path);
}

// modulator is derived from index, which is initialised first because it is declared first; LFO 3
// maps to the Lfo1 index plus 2.
LfoEditor::LfoEditor (IComponentData& data, const LfoModulatorController::ParameterIds& ids)
    : index (lfoNumber (ids.frequency.modClass)),
      modulator (static_cast<MonoModulatorId> (MonoModulators::index (MonoModulatorId::Lfo1) +
                                               static_cast<std::size_t> (index - 1))),
      enableButton (data, ids.enable.toIdentifier()), shapeButton (data, ids.shape.toIdentifier()),
      syncTypeButton (data, ids.syncType.toIdentifier()), frequency (data, ids.frequency),
      scale (data, ids.scale), wave (data.getMonoModulatorsModel(), MonoModulators::index (modulator)),
      state (data.getModulationsModel()), modulationsListener (data), tooltips (data.getUiModel()),
      callbacks (data.getParameterModel())
{
    ModulationsOverlay::setModulator (emphasisArea, modulator);
    emphasisArea.setInterceptsMouseClicks (false, false);
    emphasisArea.setName ("Lfo " + juce::String (index));
    // The emphasis area follows the modulations model's emphasis for this modulator.
    state.onChange = [this]
    {
        emphasisArea.emphasised = state.isEmphasized (modulator);
        emphasisArea.repaint();
    };
    modulationsListener.setFlag (modulator, true);
    // The wave forwards its mouse events to the modulations listener and, with clicks turned on,
    // receives drags.
    wave.addMouseListener (&modulationsListener, false);
    wave.setInterceptsMouseClicks (true, false);
    wave.setMouseCursor (juce::MouseCursor::DraggingHandCursor);

    const auto prefix = "LFO " + juce::String (index);
    tooltips.set (enableButton, prefix + " Enable");
    tooltips.set (shapeButton, prefix + " Shape");
    tooltips.set (syncTypeButton, prefix + " Sync Type");
    tooltips.set (frequency, prefix + " Frequency");
    tooltips.set (scale, prefix + " Output Scale");

    callbacks.addCallback (
        ids.enable.toIdentifier(),
        [this] (juce::var value)
        {
            // A void value counts as disabled.
            const auto enabled = ! value.isVoid() && static_cast<bool> (value);
            shapeButton.setEnabled (enabled);
            syncTypeButton.setEnabled (enabled);
            frequency.setEnabled (enabled);
            scale.setEnabled (enabled);
            // Enablement alone repaints nothing; the greying shows at once.
            shapeButton.repaint();
            syncTypeButton.repaint();
        },
        true);
}

// modulationsListener is destroyed before wave, so the wave must drop its pointer to it here,
// before any member is destroyed.
LfoEditor::~LfoEditor() { wave.removeMouseListener (&modulationsListener); }

// A null parent is ignored. The emphasis area is added first, so it lies behind the controls.
void LfoEditor::addTo (juce::Component* parent)
{
    if (parent == nullptr)
        return;
    parent->addAndMakeVisible (emphasisArea);
    parent->addAndMakeVisible (enableButton);
    parent->addAndMakeVisible (shapeButton);
    parent->addAndMakeVisible (syncTypeButton);
    frequency.addTo (*parent);
    scale.addTo (*parent);
    parent->addAndMakeVisible (wave);
}

void LfoEditor::setBounds (juce::Rectangle<int> area)
{
    // A zero-height area hides the whole row.
    const auto shown = area.getHeight() > 0;
    for (auto* component : std::initializer_list<juce::Component*>{ &emphasisArea, &enableButton,
                                                                    &shapeButton, &syncTypeButton, &wave })
        component->setVisible (shown);
    frequency.setVisible (shown);
    scale.setVisible (shown);

    // The emphasis area spans the whole row before the area is cut up.
    emphasisArea.setBounds (area);
    enableButton.setBounds (area.removeFromLeft (std::min (toggleSize, area.getWidth())));
    area.removeFromLeft (std::min (gap, area.getWidth()));
    shapeButton.setBounds (area.removeFromLeft (std::min (selectorWidth, area.getWidth())));
    area.removeFromLeft (std::min (gap, area.getWidth()));
    syncTypeButton.setBounds (area.removeFromLeft (std::min (selectorWidth, area.getWidth())));
    // The knobs sit side by side with no gap, each squared to the smaller side of its 35 px slot.
    // At 400x30 the knobs are 30x30 and the wave gets 400 - 20 - 6 - 56 - 6 - 56 - 70 - 6 = 180
    // px.
    for (auto* slider : { &frequency, &scale })
    {
        const auto knobArea = area.removeFromLeft (std::min (knobSize, area.getWidth()));
        const auto side = std::min (knobArea.getWidth(), knobArea.getHeight());
        const auto square = knobArea.withSizeKeepingCentre (side, side);
        slider->setBounds (square);
    }
    area.removeFromLeft (std::min (gap, area.getWidth()));
    wave.setBounds (area);
}
} // namespace cvl
