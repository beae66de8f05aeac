/*
 * Records undoable steps, each a list of parameter index with its before and after normalised
 * values. Steps come from two sources: per-parameter gesture watches, which open a combined
 * gesture at the first begin and close it into a step when every open gesture has ended, and
 * Transactions, which snapshot all values on construction and diff them on destruction. push drops
 * the redo tail and the oldest steps beyond the capacity. apply runs a step's action, then writes
 * its before or after values with the applying flag set, so gestures and transactions arising
 * meanwhile are not recorded. Indices follow registry order, so watchParameters must run after the
 * registry holds its parameters.
 */
namespace exl
{
namespace
{
    constexpr int maximumTextLength = 1024;

    bool onMessageThread()
    {
        const auto* manager = juce::MessageManager::getInstanceWithoutCreating();
        // Without a message manager no thread counts as the message thread, so no gesture is
        // recorded.
        return manager != nullptr && manager->isThisTheMessageThread();
    }
} // namespace

// Hears one parameter's gestures. Value changes are not needed (a step keeps the values at the
// gesture's ends), and they may come from the audio thread of a host, so they are left alone.
class EditHistory::GestureWatch final : public juce::AudioProcessorParameter::Listener
{
public:
    GestureWatch (EditHistory& owner, Parameter& watched, std::uint32_t place)
        : history (owner), parameter (watched), index (place)
    {
        // The destructor removes this listener, so watches must be destroyed before their
        // parameters; the history's destructor does this through stopWatching.
        parameter.addListener (this);
    }
    ~GestureWatch() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override
    {
        // Gestures reported from any other thread are dropped.
        if (onMessageThread())
            history.gestureChanged (index, starting);
    }

private:
    EditHistory& history;
    Parameter& parameter;
    std::uint32_t index;

    JUCE_DECLARE_NON_COPYABLE (GestureWatch)
};

// A maximum of 0 still keeps one step.
EditHistory::EditHistory (PluginProcessor& owner, std::size_t maximumSteps)
    : processor (owner), capacity (std::max<std::size_t> (maximumSteps, 1))
{
}

EditHistory::~EditHistory() { stopWatching(); }

const std::vector<Parameter*>& EditHistory::parameters() const noexcept
{
    return processor.getParameterRegistry().getOrderedParameters();
}

void EditHistory::watchParameters()
{
    // Clearing first keeps a second call from listening twice to the same parameter.
    stopWatching();
    const auto& all = parameters();
    watches.reserve (all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        watches.push_back (std::make_unique<GestureWatch> (*this, *all[i], static_cast<std::uint32_t> (i)));
}

void EditHistory::stopWatching()
{
    watches.clear();
    // A gesture pending at this point is forgotten; its later end finds no open entry and is
    // ignored.
    openGestures.clear();
    gestureBefore.clear();
}

void EditHistory::setParameterNamer (std::function<juce::String (const Parameter&)> namer)
{
    parameterNamer = std::move (namer);
}

bool EditHistory::isBusy() const noexcept
{
    // Undo and redo are refused while a step is being applied, a transaction is open or any
    // gesture is open.
    return applying || transactionDepth > 0 || ! openGestures.empty();
}

std::vector<float> EditHistory::snapshot() const
{
    std::vector<float> values;
    values.reserve (parameters().size());
    for (const auto* parameter : parameters())
        values.push_back (parameter->getValue());
    return values;
}

void EditHistory::gestureChanged (std::uint32_t index, bool starting)
{
    // Undo and redo write values without gestures, and a transaction records its own diff.
    if (applying || transactionDepth > 0 || index >= parameters().size())
        return;

    if (starting)
    {
        // Begins are counted per parameter, and the before value is taken only once per combined
        // gesture, so a parameter whose gesture ends and starts again while another is still open
        // keeps its first before value.
        if (++openGestures[index] == 1 && ! gestureBefore.contains (index))
            gestureBefore[index] = parameters()[index]->getValue();
        return;
    }

    const auto open = openGestures.find (index);
    if (open == openGestures.end())
        return;
    if (--open->second <= 0)
        openGestures.erase (open);
    // Overlapping gestures on parameters 3 and 5 close into one step only when both have ended.
    if (openGestures.empty())
        closeGesture();
}

void EditHistory::closeGesture()
{
    Step step;
    for (const auto& [index, before] : gestureBefore)
    {
        const auto after = parameters()[index]->getValue();
        // A parameter that ended where it started is left out; if none changed, no step is made.
        if (after != before)
            step.changes.push_back ({ index, before, after });
    }
    gestureBefore.clear();
    if (step.changes.empty())
        return;
    step.name = describe (step.changes);
    push (std::move (step));
}

void EditHistory::push (Step step)
{
    // With five steps and position 3 after two undos, the two redo steps are erased, the new one
    // appended, and position becomes 4.
    steps.erase (steps.begin() + static_cast<std::ptrdiff_t> (position), steps.end());
    steps.push_back (std::move (step));
    // The oldest steps go first once the capacity is passed.
    while (steps.size() > capacity)
        steps.pop_front();
    position = steps.size();
    notify();
}

juce::String EditHistory::getUndoName() const
{
    // The step just below position is the one undo reverts; the one at position is the one redo
    // repeats.
    return canUndo() ? steps[position - 1].name : juce::String();
}

juce::String EditHistory::getRedoName() const { return canRedo() ? steps[position].name : juce::String(); }

bool EditHistory::undo() { return apply (true); }

bool EditHistory::redo() { return apply (false); }

bool EditHistory::apply (bool undoing)
{
    if (isBusy() || (undoing ? ! canUndo() : ! canRedo()))
        return false;

    const auto& step = steps[undoing ? position - 1 : position];
    {
        // Also makes any Transaction opened by the action or by listeners non-outermost, so it
        // records nothing.
        const juce::ScopedValueSetter<bool> guard (applying, true);
        const PluginProcessor::ParameterBatch batch (processor);
        // The action runs before any value is written.
        if (step.onUndoOrRedo)
            step.onUndoOrRedo();
        const auto& all = parameters();
        for (const auto& change : step.changes)
        {
            // Changes for indices the registry no longer has are skipped.
            if (change.index >= all.size())
                continue;
            const auto value = undoing ? change.before : change.after;
            all[change.index]->setValue (value);
            all[change.index]->sendValueChangedMessageToListeners (value);
        }
    }
    position = undoing ? position - 1 : position + 1;
    notify();
    return true;
}

// A listener may remove itself while told.
void EditHistory::notify()
{
    const auto told = listeners;
    for (auto* listener : told)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->editHistoryChanged();
}

void EditHistory::clear()
{
    steps.clear();
    position = 0;
    notify();
}

juce::String EditHistory::nameOf (const Parameter& parameter) const
{
    return parameterNamer ? parameterNamer (parameter) : parameter.getName (maximumTextLength);
}

juce::String EditHistory::describe (const std::vector<Change>& changes) const
{
    if (changes.empty())
        return {};
    const auto& first = changes.front();
    const auto& all = parameters();
    if (first.index >= all.size())
        return {};
    const auto& parameter = *all[first.index];
    const auto name = nameOf (parameter);
    if (changes.size() > 1)
        return name + " and " + juce::String (changes.size() - 1) + " more";
    const auto text = [&parameter] (float value)
    {
        auto shown = parameter.getText (value, maximumTextLength).trim();
        const auto label = parameter.getLabel().trim();
        // Text "440" with label "Hz" reads "440 Hz"; text already ending in the label is left as
        // it is.
        if (label.isNotEmpty() && ! shown.endsWith (label))
            shown << " " << label;
        return shown;
    };
    return name + " " + text (first.before) + juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 ")) +
           text (first.after);
}

EditHistory::Transaction::Transaction (EditHistory& owner, const juce::String& name,
                                       std::function<void()> onUndoOrRedo)
    : history (owner), outermost (owner.transactionDepth == 0 && ! owner.applying)
{
    ++history.transactionDepth;
    if (! outermost)
        return;
    // The batch opened here is closed in the destructor before the diff is taken.
    history.processor.beginParameterBatch();
    history.transactionName = name;
    history.transactionAction = std::move (onUndoOrRedo);
    history.transactionBefore = history.snapshot();
}

EditHistory::Transaction::~Transaction()
{
    --history.transactionDepth;
    if (! outermost)
        return;
    history.processor.endParameterBatch();

    Step step;
    step.name = history.transactionName;
    step.onUndoOrRedo = std::move (history.transactionAction);
    const auto& before = history.transactionBefore;
    const auto& all = history.parameters();
    // Bounded by both sizes in case the registry changed while the transaction was open.
    for (std::size_t i = 0; i < std::min (before.size(), all.size()); ++i)
    {
        const auto after = all[i]->getValue();
        if (after != before[i])
            step.changes.push_back ({ static_cast<std::uint32_t> (i), before[i], after });
    }
    history.transactionBefore.clear();
    // The snapshot can hold every parameter, so its memory is released between transactions.
    history.transactionBefore.shrink_to_fit();
    history.transactionAction = nullptr;
    // A transaction that changed no value but carries an action, such as the first A/B switch,
    // still becomes a step.
    if (! step.changes.empty() || step.onUndoOrRedo)
        history.push (std::move (step));
}
} // namespace exl
