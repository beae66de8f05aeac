#pragma once

#include "ParameterRegistry.h"

#include <deque>
#include <functional>
#include <map>

namespace exl
{
class PluginProcessor;

// The user's edits as undoable steps. A step is the list of parameters an edit changed, each with its
// value before and after, so undoing or redoing it restores exactly those values, bit for bit.
//
// Steps come from two sources:
// - change gestures: a parameter's begin-change-gesture opens a step (when none is open) and the end of
//   the last open gesture closes it, so a drag of fifty values is one step. Only editors open gestures;
//   host automation and host state restores set values without one and leave the history alone.
// - transactions: a scope around a compound edit (a preset load, a paste, a swap) snapshots every
//   parameter when it opens and records what differs when it closes; gestures inside it add nothing.
//
// Undo and redo write a step's values inside one parameter batch of the processor, so the audio thread
// takes them all at the same block. The history holds at most `capacity` steps (the oldest go first);
// a step holds at most one entry per parameter, so the memory is bounded by capacity × parameters.
// It is never saved with the state.
//
// Message thread only; gesture reports from other threads are ignored.
class EditHistory
{
public:
    static constexpr std::size_t defaultCapacity = 256;

    struct Change
    {
        std::uint32_t index = 0; // place in the registry's identifier order
        float before = 0.0f;
        float after = 0.0f;
    };

    struct Step
    {
        juce::String name;
        std::vector<Change> changes;
        // Run by undo and by redo before the values are written; for edits that move state outside the
        // parameters along with them (the A/B comparison's stored side).
        std::function<void()> onUndoOrRedo;
    };

    // Told after every change of the history: a step added, undone or redone, the history cleared.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void editHistoryChanged() = 0;
    };

    // Opens a compound step named `name`; nested transactions fold into the outermost one. The step is
    // recorded when the scope closes, if a value changed or `onUndoOrRedo` is set. While it is open the
    // processor holds its parameter dispatch, so the audio thread hears the whole edit at once.
    class Transaction
    {
    public:
        Transaction (EditHistory& history, const juce::String& name, std::function<void()> onUndoOrRedo = {});
        ~Transaction();

    private:
        EditHistory& history;
        bool outermost;

        JUCE_DECLARE_NON_COPYABLE (Transaction)
    };

    explicit EditHistory (PluginProcessor& processor, std::size_t capacity = defaultCapacity);
    ~EditHistory();

    // Listens to the gestures of every registered parameter; call once all parameters exist.
    void watchParameters();
    // Stops listening; the owner calls it before the parameters go.
    void stopWatching();

    // How a parameter is called in step names; the default is the parameter's name.
    void setParameterNamer (std::function<juce::String (const Parameter&)> namer);

    [[nodiscard]] bool canUndo() const noexcept { return position > 0; }
    [[nodiscard]] bool canRedo() const noexcept { return position < steps.size(); }
    // The step an undo or a redo would apply; empty when there is none.
    [[nodiscard]] juce::String getUndoName() const;
    [[nodiscard]] juce::String getRedoName() const;
    [[nodiscard]] std::size_t getNumUndoSteps() const noexcept { return position; }
    [[nodiscard]] std::size_t getNumRedoSteps() const noexcept { return steps.size() - position; }
    [[nodiscard]] std::size_t getCapacity() const noexcept { return capacity; }
    [[nodiscard]] bool isRecordingGesture() const noexcept { return ! openGestures.empty(); }

    // False when there is nothing to undo or redo, or while a gesture or transaction is open.
    bool undo();
    bool redo();
    void clear();

    // "Slot 2 Delay Time 35 % → 50 %" for one parameter; the first parameter and the count of the others
    // for several.
    [[nodiscard]] juce::String describe (const std::vector<Change>& changes) const;

    void addListener (Listener& listener) { listeners.push_back (&listener); }
    void removeListener (Listener& listener) { std::erase (listeners, &listener); }

private:
    class GestureWatch;

    void gestureChanged (std::uint32_t index, bool starting);
    void closeGesture();
    void push (Step step);
    void notify();
    bool apply (bool undoing);
    [[nodiscard]] std::vector<float> snapshot() const;
    [[nodiscard]] const std::vector<Parameter*>& parameters() const noexcept;
    [[nodiscard]] bool isBusy() const noexcept;
    [[nodiscard]] juce::String nameOf (const Parameter& parameter) const;

    PluginProcessor& processor;
    std::size_t capacity;
    std::deque<Step> steps;
    std::size_t position = 0; // steps before it are undoable, from it on redoable

    std::vector<std::unique_ptr<GestureWatch>> watches;
    // Per parameter index: how many of its gestures are open, and its value when the first one began.
    std::map<std::uint32_t, int> openGestures;
    std::map<std::uint32_t, float> gestureBefore;

    int transactionDepth = 0;
    juce::String transactionName;
    std::vector<float> transactionBefore;
    std::function<void()> transactionAction;

    bool applying = false;
    std::function<juce::String (const Parameter&)> parameterNamer;
    // Plain pointers: JUCE's listener list trips GCC 12's dangling-pointer check.
    std::vector<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE (EditHistory)
};
} // namespace exl
