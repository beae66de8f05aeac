/*
 * Ties a parameter's knob and modulation visualizer together and builds the modulation editor
 * popup that appears when the pointer enters the knob. The constructor picks the knob and
 * visualizer kinds from the parameter's mod class, hooks a hover listener to the knob and watches
 * the UI model's hovered parameter. Entering the knob, or dropping a modulator on it, calls hover,
 * which opens the popup and writes this parameter as hovered. Every other instance sees that
 * change and closes its own popup. The popup holds one amount knob and label per modulator
 * assigned to the parameter.
 */
#include "ModulatedParameterSlider.h"

#include "DropTargetKnob.h"
#include "ModulationSlider.h"
#include "SliderLabelPopup.h"
#include "TerminalSlider.h"
#include "editor/overlay/ModulationEditorPopup.h"
#include "editor/overlay/ModulationVisualizer.h"
#include "editor/overlay/ModulationsOverlay.h"
#include "effects/IEffectProcessor.h"
#include "models/ModulationsModel.h"
#include "models/ParameterModel.h"
#include "models/UiModel.h"

namespace cvl
{
ModulatedParameterSlider::ModulatedParameterSlider (IComponentData& componentData,
                                                    const ParameterId& parameterId)
    : data (componentData), id (parameterId),
      effect (parameterId.modClass == IEffectProcessor::EffectModClass),
      uiCallbacks (componentData.getUiModel())
{
    const auto identifier = id.toIdentifier();
    // Effect parameters take the shaded knob and the per-voice visualizer; every other mod class
    // takes the terminal knob and the mono visualizer.
    if (effect)
    {
        knob = std::make_unique<DropTargetKnob<OtherDspSlider>> (data, identifier, *this);
        visualizer = std::make_unique<PolyModulationVisualizer> (data, id);
    }
    else
    {
        knob = std::make_unique<DropTargetKnob<TerminalSlider>> (data, identifier, *this);
        visualizer = std::make_unique<MonoModulationVisualizer> (data, id);
    }
    // The visualizer covers the knob, so it must let clicks through to it.
    visualizer->setInterceptsMouseClicks (false, false);
    knob->setName (id.toString());
    // Tagged with the parameter's id string so the modulations overlay can find the knob.
    knob->getProperties().set (ModulationsOverlay::ParameterProperty, id.toString());

    hoverListener = std::make_unique<exl::MouseHoverListener> (knob.get());
    hoverListener->onHover = [this] (bool entered)
    {
        // Only entering opens the popup; leaving is left to the popup's own close handling.
        if (entered)
            hover();
    };

    uiCallbacks.addCallback (
        UiModel::HoveredParameter,
        [this] (juce::var value)
        {
            // Any hovered value other than this parameter's id closes this popup.
            if (value.toString() != id.toString() && popup.isValid())
                popup.destroy();
        },
        false);
}

ModulatedParameterSlider::~ModulatedParameterSlider()
{
    // Only the listeners added through addMouseListener are removed, from both components they
    // were added to.
    for (auto* listener : listeners)
    {
        knob->removeMouseListener (listener);
        visualizer->removeMouseListener (listener);
    }
}

void ModulatedParameterSlider::addMouseListener (juce::MouseListener* listener)
{
    // Null and repeated listeners are ignored, so each is attached once per component.
    if (listener == nullptr || std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
        return;
    listeners.push_back (listener);
    knob->addMouseListener (listener, false);
    visualizer->addMouseListener (listener, false);
}

void ModulatedParameterSlider::addTo (juce::Component& parent)
{
    parent.addAndMakeVisible (*knob);
    parent.addAndMakeVisible (*visualizer);
}

void ModulatedParameterSlider::setVisible (bool visible)
{
    knob->setVisible (visible);
    visualizer->setVisible (visible);
}

void ModulatedParameterSlider::setEnabled (bool enabled)
{
    knob->setEnabled (enabled);
    visualizer->setEnabled (enabled);
    // Enablement alone repaints nothing; the greying must show at once, not at the next hover.
    knob->repaint();
    visualizer->repaint();
}

void ModulatedParameterSlider::setBounds (juce::Rectangle<int> square)
{
    visualizer->setBounds (square);
    // A 50 px square gives an effect knob 36 px across at 7, 7, or another knob 40 px across at 5,
    // 5.
    knob->setBounds (square.reduced (effect ? effectInset : otherInset));
}

bool ModulatedParameterSlider::canTake (const juce::String& modulator) const
{
    // A modulator fits when the model has an amount parameter for it on this parameter.
    return ModulationsModel::findAmount (data, id, modulator) != nullptr;
}

bool ModulatedParameterSlider::takeModulator (const juce::String& modulator)
{
    // When assignment yields no amount nothing is opened; only success calls hover.
    if (ModulationsModel::assign (data, id, modulator) == nullptr)
        return false;
    hover();
    return true;
}

ModulationEditorPopup* ModulatedParameterSlider::getPopupContent() const noexcept
{
    return dynamic_cast<ModulationEditorPopup*> (popupContent.getComponent());
}

void ModulatedParameterSlider::hover()
{
    openPopup();
    data.getUiModel().setProperty (UiModel::HoveredParameter, id.toString(), nullptr);
}

void ModulatedParameterSlider::openPopup()
{
    // Nothing happens without a host above the knob, with the popup already open, or when the
    // popup cannot be created.
    if (! popup.findHost (*knob) || popup.isValid() || ! popup.create())
        return;

    auto content = std::make_unique<ModulationEditorPopup> (*knob, id.toString(), data.getUiModel());
    const auto node = data.getParameterModel().getChildWithName (id.toIdentifier());
    const auto parameterText =
        ParameterId::toDisplayString (id.name) + " " + ParameterId::toDisplayString (id.modClass);
    std::vector<ModulationSlider*> amountKnobs;
    std::vector<ModulationAmountLabel*> amountLabels;
    // One row per modulator assigned to this parameter: each gets an amount knob, a short-label
    // text field and a mouse listener on the amount.
    for (const auto& amount : ParameterModel (node).getModulatorAssignmentParameters())
    {
        const auto modulator = ParameterId::fromString (amount.toString()).modulator;
        ModulationEditorPopup::Mod mod;
        auto control = std::make_unique<ModulationSlider> (data, amount);
        auto label = std::make_unique<ModulationAmountLabel> (data.getParameter (amount),
                                                              ModulationsOverlay::shortLabel (modulator));
        amountKnobs.push_back (control.get());
        amountLabels.push_back (label.get());
        mod.control = std::move (control);
        mod.label = std::move (label);
        mod.listener = std::make_unique<ModulationsModel::MouseListener> (data, amount, false);
        content->addMod (std::move (mod), ParameterId::toDisplayString (modulator) +
                                              " Modulation Amount For " + parameterText);
    }
    // A row's menu or a value being typed holds the popup open; both end inside it.
    content->isBusy = [amountKnobs, amountLabels]
    {
        // The raw row pointers are copied into the lambda; the rows themselves belong to the same
        // content that holds the lambda.
        return std::any_of (amountKnobs.begin(), amountKnobs.end(),
                            [] (auto* row) { return row->getClickMenu().isOpen(); }) ||
               std::any_of (amountLabels.begin(), amountLabels.end(),
                            [] (auto* label) { return label->isBeingEdited(); });
    };

    const auto rows = content->getNumMods();
    const auto extra = effect ? effectExtraHeight : otherExtraHeight;
    // Width grows with the rows: three rows give 3 × 35 + 12 = 117 px. Height is the knob's height
    // plus 72 for effects or 144 for others.
    const auto width = rows * rowWidth + popupMargin;
    const auto height = knob->getHeight() + extra;
    content->setColumnsHeight (effect ? effectExtraHeight : otherExtraHeight / 2);
    // Non-effect popups put a label that ignores the mouse in the lower half of their extra
    // height, a 72 px strip along the bottom.
    if (! effect)
    {
        auto label = std::make_unique<SliderLabelPopup> (data, id.toIdentifier());
        label->setInterceptsMouseClicks (false, false);
        label->setBounds (0, height - otherExtraHeight / 2, width, otherExtraHeight / 2);
        content->addExtra (std::move (label));
    }
    // The knob pointer is checked so the close runs only while the knob, which this object owns,
    // still exists.
    content->onClose = [this, safeKnob = juce::Component::SafePointer<juce::Component> (knob.get())]
    {
        if (safeKnob != nullptr)
            popup.destroy();
    };
    // Kept before the content moves into the popup, so getPopupContent can reach it; the
    // SafePointer turns null once the content is deleted.
    popupContent = content.get();

    popup.setSize (width, height);
    popup.setRelativeComponent (*knob, false);
    // Effect popups use bottom alignment against the knob; the others are centred on it.
    popup.setAlignment (effect ? exl::PopupAlignment::AlignBottom : exl::PopupAlignment::Centred);
    popup.setContentComponent (std::move (content));
    // The popup judges the pointer itself, with a grace time; the host only closes it on a press outside.
    popup.setCloseCondition (exl::PopupCloseCondition::ClickOutside);
    popup.show();
}
} // namespace cvl
