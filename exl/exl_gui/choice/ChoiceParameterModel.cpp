/*
 * Builds a value tree with one child per step of a discrete parameter, each holding its index and
 * display text, or an Error tree with no children when the parameter is null or not discrete.
 * Selection runs both ways: the timer callback polls the parameter and requests selection of the
 * matching child whenever the index has moved, and ParameterSync turns a selected child back into
 * one host gesture that sets the parameter to that child's index.
 */
namespace exl
{
const juce::Identifier ChoiceParameterModel::Type{ "ChoiceParameterModel" };
const juce::Identifier ChoiceParameterModel::ErrorType{ "Error" };
const juce::Identifier ChoiceParameterModel::Name{ "ChoiceParameterModel_Name" };
const juce::Identifier ChoiceParameterModel::ParameterId{ "ChoiceParameterModel_ParameterId" };
const juce::Identifier ChoiceParameterModel::ChoiceType{ "Choice" };
const juce::Identifier ChoiceParameterModel::ChoiceIndex{ "ChoiceParameterModel_Choice_Index" };
const juce::Identifier ChoiceParameterModel::ChoiceText{ "ChoiceParameterModel_Choice_Text" };

namespace
{
    juce::ValueTree buildChoiceTree (juce::RangedAudioParameter* parameter)
    {
        if (parameter == nullptr || ! parameter->isDiscrete())
            return juce::ValueTree{ ChoiceParameterModel::ErrorType };

        juce::ValueTree tree{ ChoiceParameterModel::Type };
        // The name the plug-in gave the parameter, not the longer one hosts list.
        tree.setProperty (ChoiceParameterModel::Name, parameter->name, nullptr);
        tree.setProperty (ChoiceParameterModel::ParameterId, parameter->getParameterID(), nullptr);
        const auto& range = parameter->getNormalisableRange();
        for (int i = 0; i < parameter->getNumSteps(); ++i)
        {
            // Step i is snapped to a legal value and normalised before asking for its text; for
            // example, with three choices on a range of 0 to 2, step 1 gives 0.5.
            const auto normalised = range.convertTo0to1 (range.snapToLegalValue (static_cast<float> (i)));
            juce::ValueTree choice{ ChoiceParameterModel::ChoiceType };
            choice.setProperty (ChoiceParameterModel::ChoiceIndex, i, nullptr);
            choice.setProperty (ChoiceParameterModel::ChoiceText,
                                parameter->getText (normalised, ChoiceParameterModel::maximumTextLength),
                                nullptr);
            tree.appendChild (choice, nullptr);
        }
        return tree;
    }
} // namespace

ChoiceParameterModel::ChoiceParameterModel (juce::RangedAudioParameter* parameterToShow)
    : parameter (parameterToShow), tree (buildChoiceTree (parameterToShow))
{
}

// Stopping the timer first keeps timerCallback from running while members are destroyed.
ChoiceParameterModel::~ChoiceParameterModel() { stopTimer(); }

int ChoiceParameterModel::currentIndex() const
{
    // Without a parameter the index is 0, and the Error tree has no child 0, so nothing gets
    // selected.
    if (parameter == nullptr)
        return 0;
    return choiceIndexFromNormalised (parameter->getNormalisableRange(), parameter->getValue());
}

void ChoiceParameterModel::selectCurrentChoice()
{
    // lastIndex is updated even when no child matches, so the timer does not request again until
    // the parameter moves.
    lastIndex = currentIndex();
    // getChild gives an invalid tree for an index out of range, and then no selection is
    // requested.
    const auto child = tree.getChild (lastIndex);
    if (child.isValid())
        SelectionModel::requestSelection (child);
}

void ChoiceParameterModel::timerCallback()
{
    if (currentIndex() != lastIndex)
        selectCurrentChoice();
}

ChoiceParameterModel::ParameterSync::ParameterSync (juce::ValueTree choices,
                                                    juce::RangedAudioParameter* parameter)
    : SelectionModelListener (std::move (choices)), handler (parameter)
{
}

void ChoiceParameterModel::ParameterSync::onSelectedTreeChanged (juce::ValueTree selected)
{
    handler.gestureBegin();
    // The child's index is passed as a plain, not normalised, value inside a begin and end pair so
    // the host sees one gesture.
    handler.gestureSetRangedValue (
        static_cast<float> (static_cast<int> (selected.getProperty (ChoiceIndex))));
    handler.gestureEnd();
}
} // namespace exl
