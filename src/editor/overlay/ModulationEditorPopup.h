#pragma once

#include "editor/controls/Tooltips.h"

#include <exl_gui/exl_gui.h>

#include <functional>

namespace cvl
{
// The popup that lists a control's modulation amounts, one column each: the amount knob above its
// label. It lets the pointer through to its anchor and to everything it does not paint. It stays open
// while the pointer is over the anchor or over what it paints, and closes a short grace time after the
// pointer has left both (so the pointer can travel from the knob to a row across empty space), on a
// press outside both, and on a right press on the anchor (whose menu would open over it). It watches
// the pointer in its parent and everything the parent holds. Message thread.
class ModulationEditorPopup : public juce::Component, private exl::ClockTimer
{
public:
    static constexpr int margin = 6;
    static constexpr int anchorSlack = 6;
    static constexpr int closeDelayMs = 300;
    static constexpr float cornerRadius = 5.0f;

    struct Mod
    {
        std::unique_ptr<juce::Component> control;
        std::unique_ptr<juce::Component> label;
        std::unique_ptr<juce::MouseListener> listener;
    };

    ModulationEditorPopup (juce::Component& anchor, const juce::String& name, juce::ValueTree uiModel);
    ~ModulationEditorPopup() override;

    void addMod (Mod mod, const juce::String& tooltip);
    // The area the columns use; the rest (below them) is free for the owner's extra content.
    void setColumnsHeight (int height) noexcept { columnsHeight = height; }
    // Shows and owns a component of the owner's, placed by the owner; the popup stays open over it.
    void addExtra (std::unique_ptr<juce::Component> component);

    // What the popup does with the pointer anywhere in its parent; the event may come from any
    // component there.
    void pointerMoved (const juce::MouseEvent& event);
    void pointerPressed (const juce::MouseEvent& event);
    void pointerDragged();

    // Whether the pointer at a point in the popup's coordinates keeps the popup open.
    [[nodiscard]] bool keepsOpenAt (juce::Point<int> position) const;
    // The part of the popup that it paints and that takes the pointer.
    [[nodiscard]] juce::Rectangle<int> getPaintedArea() const;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    [[nodiscard]] int getNumMods() const noexcept { return static_cast<int> (mods.size()); }
    [[nodiscard]] const Mod& getMod (int index) const { return mods[static_cast<std::size_t> (index)]; }
    [[nodiscard]] Tooltips& getTooltips() noexcept { return tooltips; }
    [[nodiscard]] bool isClosing() const noexcept { return isTimerRunning(); }

    // Called to close the popup; set by the owner of the popup's handle.
    std::function<void()> onClose;
    // While it answers true (a row's menu is open, a value is being typed) nothing closes the popup.
    std::function<bool()> isBusy;

private:
    class Watcher;

    void timerCallback() override;
    void close();
    void watch (juce::Component* parent);
    [[nodiscard]] bool busy() const { return isBusy && isBusy(); }
    [[nodiscard]] juce::Rectangle<int> columnsArea() const;
    [[nodiscard]] juce::Rectangle<int> anchorArea() const;

    juce::Component::SafePointer<juce::Component> anchor;
    std::vector<Mod> mods;
    std::vector<std::unique_ptr<juce::Component>> extras;
    Tooltips tooltips;
    int columnsHeight = -1;
    std::unique_ptr<Watcher> watcher;
    juce::Component::SafePointer<juce::Component> watched;

    JUCE_DECLARE_NON_COPYABLE (ModulationEditorPopup)
};
} // namespace cvl
