/*
 * Keeps side B's or A's values while the other lives in the parameters, in registry order.
 * switchSides runs exchangeStored and the write of the incoming values inside one edit-history
 * transaction, whose undo and redo action exchanges the bookkeeping again while the history writes
 * the values. copy either snapshots the live side into storage or writes storage onto the live
 * side as an undoable step. Listeners are told after each change.
 */
namespace exl
{
AbComparison::AbComparison (PluginProcessor& owner) : processor (owner) {}

void AbComparison::setLabelAccess (std::function<juce::String()> get,
                                   std::function<void (const juce::String&)> set)
{
    labelGetter = std::move (get);
    labelSetter = std::move (set);
}

juce::String AbComparison::getLabel() const { return labelGetter ? labelGetter() : juce::String(); }

void AbComparison::setLabel (const juce::String& label)
{
    if (labelSetter)
        labelSetter (label);
}

// Registry order is the index order used by stored, writeLive and the edit history.
std::vector<float> AbComparison::liveValues() const
{
    const auto& all = processor.getParameterRegistry().getOrderedParameters();
    std::vector<float> values;
    values.reserve (all.size());
    for (const auto* parameter : all)
        values.push_back (parameter->getValue());
    return values;
}

void AbComparison::writeLive (const std::vector<float>& values)
{
    const auto& all = processor.getParameterRegistry().getOrderedParameters();
    // Only values that differ are written; if the two vectors differ in length, the shorter one
    // bounds the loop.
    const PluginProcessor::ParameterBatch batch (processor);
    for (std::size_t i = 0; i < std::min (values.size(), all.size()); ++i)
    {
        if (all[i]->getValue() == values[i])
            continue;
        all[i]->setValue (values[i]);
        all[i]->sendValueChangedMessageToListeners (values[i]);
    }
}

std::vector<float> AbComparison::getValues (Side side) const
{
    // Before anything is stored both sides report the live values.
    if (side == active || stored.empty())
        return liveValues();
    return stored;
}

void AbComparison::exchangeStored()
{
    auto live = liveValues();
    auto liveLabel = getLabel();
    // On the first switch nothing is stored, so the live label stays in place.
    if (! stored.empty())
        setLabel (storedLabel);
    stored = std::move (live);
    storedLabel = std::move (liveLabel);
    active = active == Side::A ? Side::B : Side::A;
    notify();
}

void AbComparison::switchSides()
{
    const auto other = active == Side::A ? Side::B : Side::A;
    // Undo and redo of the switch find the live values of one side and must leave those of the other:
    // the same exchange of bookkeeping, with the history writing the values.
    const EditHistory::Transaction transaction (processor.getEditHistory(), "Switch to " + nameOf (other),
                                                [this] { exchangeStored(); });
    // Copied before exchangeStored overwrites stored with the live values.
    auto incoming = stored;
    exchangeStored();
    // On the first switch there is nothing to write; the transaction still records a step because
    // it carries an action.
    if (! incoming.empty())
        writeLive (incoming);
}

void AbComparison::copy (Side from, Side to)
{
    if (from == to)
        return;
    if (from == active)
    {
        // Copying onto the stored side changes no parameter, so no history step is made.
        stored = liveValues();
        storedLabel = getLabel();
        notify();
        return;
    }
    if (stored.empty())
        return;
    // The label goes with the values, and back with them on undo.
    const auto oldLabel = getLabel();
    const auto newLabel = storedLabel;
    const EditHistory::Transaction transaction (
        processor.getEditHistory(), "Copy " + nameOf (from) + " to " + nameOf (to),
        [this, oldLabel, newLabel] { setLabel (getLabel() == newLabel ? oldLabel : newLabel); });
    writeLive (stored);
    setLabel (newLabel);
    notify();
}

void AbComparison::notify()
{
    // A listener may remove itself while told.
    const auto told = listeners;
    // Iterates a copy and skips any listener no longer in the live list.
    for (auto* listener : told)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->abComparisonChanged();
}
} // namespace exl
