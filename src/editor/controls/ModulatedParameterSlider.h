#pragma once

#include "editor/IComponentData.h"
#include "parameters/ParameterId.h"

#include <exl_gui/exl_gui.h>

namespace cvl
{
class Slider;
class ModulationEditorPopup;

// A knob with its modulation visualizer, and the modulation editor popup that opens when the pointer
// enters the knob. Effect parameters get the shaded knob and the per-voice visualizer, the others the
// terminal knob and the mono visualizer. Only one such popup is open at a time. Not a component: the
// owner adds the knob and the visualizer to itself. Message thread.
class ModulatedParameterSlider
{
public:
    static constexpr int rowWidth = 35;
    static constexpr int popupMargin = 12;
    static constexpr int effectExtraHeight = 72;
    static constexpr int otherExtraHeight = 144;
    // How far the knob sits inside its visualizer.
    static constexpr int effectInset = 7;
    static constexpr int otherInset = 5;

    ModulatedParameterSlider (IComponentData& data, const ParameterId& id);
    ~ModulatedParameterSlider();

    // Adds the listener to the knob and the visualizer, each at most once.
    void addMouseListener (juce::MouseListener* listener);
    void addTo (juce::Component& parent);
    void setVisible (bool visible);
    void setEnabled (bool enabled);
    // The visualizer takes the square, the knob its inside.
    void setBounds (juce::Rectangle<int> square);

    [[nodiscard]] Slider* getKnob() const noexcept { return knob.get(); }
    [[nodiscard]] juce::Component* getVisualizer() const noexcept { return visualizer.get(); }
    [[nodiscard]] bool isEffect() const noexcept { return effect; }
    [[nodiscard]] const ParameterId& getId() const noexcept { return id; }

    // What the pointer entering the knob does: open the popup and mark this parameter as hovered.
    void hover();
    // The popup as the hover opens it.
    void openPopup();
    [[nodiscard]] bool isPopupOpen() { return popup.isValid(); }
    [[nodiscard]] ModulationEditorPopup* getPopupContent() const noexcept;

    // Whether a modulator (by name, "Lfo1") dragged onto the knob can modulate this parameter.
    [[nodiscard]] bool canTake (const juce::String& modulator) const;
    // A modulator dropped on the knob: assigns it (an amount at zero starts at a visible value) and
    // opens the popup with its amount. False, and nothing changed, when the parameter cannot take it.
    bool takeModulator (const juce::String& modulator);

private:
    IComponentData& data;
    ParameterId id;
    bool effect;
    std::unique_ptr<Slider> knob;
    std::unique_ptr<juce::Component> visualizer;
    std::unique_ptr<exl::MouseHoverListener> hoverListener;
    exl::PopupClient popup;
    exl::ValueTreeCallbacks uiCallbacks;
    juce::Component::SafePointer<juce::Component> popupContent;
    std::vector<juce::MouseListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE (ModulatedParameterSlider)
};
} // namespace cvl
