#pragma once

#include "EditHistory.h"

#include <array>

namespace exl
{
class PluginProcessor;

// Two complete sets of parameter values, A and B, to compare by ear. The live parameters are the
// active side; the other side is kept here. Switching stores the live values as the active side and
// writes the other side's values (one undoable step); before the first switch the other side is taken to
// be a copy of the live values. Each side also keeps a label (the preset name), handed over through the
// accessors the owner sets. Nothing of it is saved with the state. Message thread only.
class AbComparison
{
public:
    enum class Side
    {
        A = 0,
        B = 1
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void abComparisonChanged() = 0;
    };

    explicit AbComparison (PluginProcessor& processor);

    // Where the active side's label lives; without them no label moves.
    void setLabelAccess (std::function<juce::String()> get, std::function<void (const juce::String&)> set);

    [[nodiscard]] Side getActiveSide() const noexcept { return active; }
    [[nodiscard]] static juce::String nameOf (Side side) { return side == Side::A ? "A" : "B"; }

    // One undo step, "Switch to B".
    void switchSides();
    // From is the live side or the stored one; copying onto the live side is an undo step, copying
    // onto the stored side changes no parameter.
    void copy (Side from, Side to);

    // The values a side holds: the live ones for the active side.
    [[nodiscard]] std::vector<float> getValues (Side side) const;

    void addListener (Listener& listener) { listeners.push_back (&listener); }
    void removeListener (Listener& listener) { std::erase (listeners, &listener); }

private:
    [[nodiscard]] std::vector<float> liveValues() const;
    void writeLive (const std::vector<float>& values);
    // Exchanges the stored side with the live one's bookkeeping (not its values), as undo and redo of
    // a switch need before the history writes the values.
    void exchangeStored();
    [[nodiscard]] juce::String getLabel() const;
    void setLabel (const juce::String& label);
    void notify();

    PluginProcessor& processor;
    Side active = Side::A;
    std::vector<float> stored; // empty until the inactive side is first set
    juce::String storedLabel;
    std::function<juce::String()> labelGetter;
    std::function<void (const juce::String&)> labelSetter;
    // Plain pointers: JUCE's listener list trips GCC 12's dangling-pointer check.
    std::vector<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE (AbComparison)
};
} // namespace exl
