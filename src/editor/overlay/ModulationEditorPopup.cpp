/*
 * A popup laid out as equal columns, each a control above its label, plus extra components that
 * the owner places. A Watcher attached to the popup's parent and all its descendants forwards
 * every pointer event. A move outside the kept-open region starts a 300 ms countdown and a move
 * back inside cancels it; the countdown's expiry, a press outside, or a popup-menu press on the
 * anchor calls close, which only runs onClose. While isBusy answers true, nothing closes the
 * popup. hitTest passes the pointer through everywhere except the painted area, and excludes the
 * anchor.
 */
#include "ModulationEditorPopup.h"

#include "editor/Colours.h"

namespace cvl
{
// Hears the pointer everywhere in the popup's parent, the popup and its rows included.
class ModulationEditorPopup::Watcher : public juce::MouseListener
{
public:
    explicit Watcher (ModulationEditorPopup& popupToServe) : popup (popupToServe) {}

    void mouseMove (const juce::MouseEvent& event) override { popup.pointerMoved (event); }
    void mouseEnter (const juce::MouseEvent& event) override { popup.pointerMoved (event); }
    // Leaving a component (the window included) is judged by where the pointer went.
    void mouseExit (const juce::MouseEvent& event) override { popup.pointerMoved (event); }
    void mouseDown (const juce::MouseEvent& event) override { popup.pointerPressed (event); }
    // A drag's position is not checked here; only the release is judged by where it ends.
    void mouseDrag (const juce::MouseEvent&) override { popup.pointerDragged(); }
    // A release is treated like a move, so a drag that ends outside starts the countdown.
    void mouseUp (const juce::MouseEvent& event) override { popup.pointerMoved (event); }

private:
    ModulationEditorPopup& popup;
};

// The anchor is held as a SafePointer, so anchorArea becomes empty once the anchor is deleted. The
// watcher exists from the start but is attached only when a parent appears.
ModulationEditorPopup::ModulationEditorPopup (juce::Component& anchorComponent, const juce::String& name,
                                              juce::ValueTree uiModel)
    : anchor (&anchorComponent), tooltips (std::move (uiModel)), watcher (std::make_unique<Watcher> (*this))
{
    setName (name);
}

// resized does not lay out extras. They count in keepsOpenAt but not in getPaintedArea.
void ModulationEditorPopup::addExtra (std::unique_ptr<juce::Component> component)
{
    addAndMakeVisible (*component);
    extras.push_back (std::move (component));
}

// The timer stops first so that close cannot fire during teardown. The row listeners are removed
// here, before the members holding the controls and listeners are destroyed after this body.
ModulationEditorPopup::~ModulationEditorPopup()
{
    stopTimer();
    watch (nullptr);
    // The tooltips object detaches itself; the rows' own listeners go first.
    for (auto& mod : mods)
        if (mod.listener != nullptr && mod.control != nullptr)
            mod.control->removeMouseListener (mod.listener.get());
}

// Detaching from the previous parent first keeps the watcher on at most one parent. Because
// watched is a SafePointer, a parent that was already deleted is skipped.
void ModulationEditorPopup::watch (juce::Component* parent)
{
    if (watched != nullptr)
        watched->removeMouseListener (watcher.get());
    watched = parent;
    if (parent != nullptr)
        parent->addMouseListener (watcher.get(), true);
}

// Runs on every hierarchy change; losing the parent detaches the watcher.
void ModulationEditorPopup::parentHierarchyChanged() { watch (getParentComponent()); }

// The control and the label share one tooltip. The row's listener hears only the control itself,
// not its children. Null parts are skipped, and every column is laid out again.
void ModulationEditorPopup::addMod (Mod mod, const juce::String& tooltip)
{
    if (mod.control != nullptr)
    {
        addAndMakeVisible (*mod.control);
        tooltips.set (*mod.control, tooltip);
        if (mod.listener != nullptr)
            mod.control->addMouseListener (mod.listener.get(), false);
    }
    if (mod.label != nullptr)
    {
        addAndMakeVisible (*mod.label);
        tooltips.set (*mod.label, tooltip);
    }
    mods.push_back (std::move (mod));
    resized();
}

// -1 means the columns take the whole inner area. Otherwise a popup 200 px high with columnsHeight
// 80 gets columns min(188, 68) = 68 px high.
juce::Rectangle<int> ModulationEditorPopup::columnsArea() const
{
    auto area = getLocalBounds().reduced (margin);
    if (columnsHeight >= 0)
        area = area.withHeight (std::min (area.getHeight(), std::max (columnsHeight - 2 * margin, 0)));
    return area;
}

juce::Rectangle<int> ModulationEditorPopup::anchorArea() const
{
    if (anchor == nullptr)
        return {};
    return getLocalArea (anchor.getComponent(), anchor->getLocalBounds());
}

// Integer division leaves any remainder unused on the right; a width of 100 with 3 mods gives
// three 33 px columns. The control takes the top half of its column and the label the bottom half.
void ModulationEditorPopup::resized()
{
    if (mods.empty())
        return;
    const auto area = columnsArea();
    const auto count = static_cast<int> (mods.size());
    const auto columnWidth = area.getWidth() / count;
    for (int i = 0; i < count; ++i)
    {
        auto column =
            juce::Rectangle<int> (area.getX() + i * columnWidth, area.getY(), columnWidth, area.getHeight());
        auto& mod = mods[static_cast<std::size_t> (i)];
        const auto upper = column.removeFromTop (column.getHeight() / 2);
        if (mod.control != nullptr)
            mod.control->setBounds (upper);
        if (mod.label != nullptr)
            mod.label->setBounds (column);
    }
}

// The union starts from the first part's bounds, because a union with the empty rectangle at the
// origin would stretch to (0,0). The result is empty when there are no parts.
juce::Rectangle<int> ModulationEditorPopup::getPaintedArea() const
{
    juce::Rectangle<int> all;
    for (const auto& mod : mods)
        for (const auto* part : { mod.control.get(), mod.label.get() })
            if (part != nullptr)
                all = all.isEmpty() ? part->getBounds() : all.getUnion (part->getBounds());
    return all.isEmpty() ? all : all.expanded (margin);
}

void ModulationEditorPopup::paint (juce::Graphics& g)
{
    const auto area = getPaintedArea();
    if (! area.isEmpty())
        Colours::paintPopupBackground (g, this, area.toFloat(), cornerRadius);
}

bool ModulationEditorPopup::hitTest (int x, int y)
{
    // Only what is painted takes the pointer: the anchor and its neighbours stay usable.
    return ! anchorArea().contains (x, y) && getPaintedArea().contains (x, y);
}

// The anchor counts with 6 px of slack on each side. Extras are tested by their bounds, which are
// in the popup's coordinates because they are its children.
bool ModulationEditorPopup::keepsOpenAt (juce::Point<int> position) const
{
    if (anchorArea().expanded (anchorSlack).contains (position) || getPaintedArea().contains (position))
        return true;
    return std::any_of (extras.begin(), extras.end(),
                        [position] (const auto& extra) { return extra->getBounds().contains (position); });
}

// The event is converted to the popup's coordinates because it may come from any component in the
// parent. The timer is started only when it is idle, so continued movement outside does not push
// the close back.
void ModulationEditorPopup::pointerMoved (const juce::MouseEvent& event)
{
    if (busy() || keepsOpenAt (event.getEventRelativeTo (this).getPosition()))
    {
        stopTimer();
        return;
    }
    if (! isTimerRunning())
        startTimer (closeDelayMs);
}

void ModulationEditorPopup::pointerDragged()
{
    // A drag (an amount turned past the popup's edge) keeps it open; the release is judged by its place.
    stopTimer();
}

// A press while busy does nothing. A press outside closes the popup at once, with no grace time.
void ModulationEditorPopup::pointerPressed (const juce::MouseEvent& event)
{
    if (busy())
        return;
    const auto position = event.getEventRelativeTo (this).getPosition();
    // The anchor's own menu would open over the popup: make way for it.
    if (anchorArea().contains (position) && event.mods.isPopupMenu())
    {
        close();
        return;
    }
    if (! keepsOpenAt (position))
        close();
}

// The countdown is one-shot. If busy began during the delay, the popup stays open until the next
// move restarts the countdown.
void ModulationEditorPopup::timerCallback()
{
    stopTimer();
    if (! busy())
        close();
}

// Stopping the timer here also makes isClosing false.
void ModulationEditorPopup::close()
{
    stopTimer();
    if (onClose)
        onClose();
}
} // namespace cvl
