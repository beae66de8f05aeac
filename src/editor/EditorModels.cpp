/*
 * Builds one editor window's models over the processor. The constructor starts the three polled
 * models and creates the UI model at the stored zoom or at the given one. It then fills the
 * parameter tree with one node per parameter, in sorted order. The shown modulator values read the
 * processor's modulation and its publish count through lambdas, and the mono and poly models are
 * built on them. syncWithStoredSettings is a separate, later step.
 */
#include "EditorModels.h"

#include "models/ParameterModel.h"
#include "models/Properties.h"
#include "processor/PluginProcessor.h"

namespace cvl
{
// shownValues is declared before the two modulator models, so it exists before they take it. The
// lambdas capture this and only reach processor, which is initialised first.
EditorModels::EditorModels (CorvaneAudioProcessor& processorToShow, double initialZoom)
    : processor (processorToShow), shownValues (
                                       processor.getModulation(), processor.getModulation(),
                                       [this] { return processor.getModulation().getPublishCount(); },
                                       [this] (const juce::Identifier& id) -> juce::RangedAudioParameter*
                                       { return processor.findParameter (id); }),
      monoModulatorsModel (shownValues), polyModulatorsModel (shownValues)
{
    // From here on each polled model refreshes every 16 ms.
    parameterValuesModel.startTimer (pollIntervalMs);
    monoModulatorsModel.startTimer (pollIntervalMs);
    polyModulatorsModel.startTimer (pollIntervalMs);

    // An empty stored value means none is stored, so a stored "Scale" such as "1.25" wins over
    // initialZoom whatever the display suggests.
    const auto storedScale = storedSetting (UiModel::Scale);
    const auto scale = storedScale.isNotEmpty() ? storedScale.getDoubleValue() : initialZoom;
    uiModel = std::make_unique<UiModel> (scale, storedSetting (UiModel::ThemeColour));
    auto ui = uiModel->getTree();
    // The properties model gets a handle to the same UI tree that the components and the window
    // read.
    propertiesModel = std::make_unique<PropertiesModel> (ui);

    ui.setProperty (UiModel::WrapperType, static_cast<int> (processor.wrapperType), nullptr);
    ui.setProperty (UiModel::WrapperTypeDesc,
                    juce::String (juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType)),
                    nullptr);
    fillParameterValuesModel();
}

juce::String EditorModels::storedSetting (const juce::Identifier& key)
{
    // A fresh Properties is made on each call; the value comes back as text.
    Properties properties;
    return properties.getUserSettings().getValue (key.toString());
}

void EditorModels::syncWithStoredSettings()
{
    // Only these four UI properties are synced; every other UI property stays local to this
    // window.
    for (const auto* property : { &UiModel::LfoEditorExpanded, &UiModel::TransformEditorExpanded,
                                  &UiModel::Scale, &UiModel::ThemeColour })
        propertiesModel->addSyncedProperty (*property);
}

void EditorModels::fillParameterValuesModel()
{
    auto tree = parameterValuesModel.getTree();
    // Each parameter is both watched for value changes and given its own node in the tree. Because
    // the ids arrive sorted, the nodes follow ascending string order.
    for (const auto& identifier : getParameterIds())
    {
        parameterValuesModel.watch (identifier, getParameter (identifier));
        ParameterModel::addParameterNode (tree, identifier);
    }
}

// The preset tree joins here once the processor offers its preset model.
juce::ValueTree EditorModels::getPresetModel() { return processor.getPresetModel(); }

std::vector<juce::Identifier> EditorModels::getParameterIds()
{
    auto identifiers = processor.getParameterIdList();
    // Sorting compares the identifiers' text, not their order in the processor, so components see
    // a stable order, e.g. "Mix" before "Voices".
    std::sort (identifiers.begin(), identifiers.end(),
               [] (const auto& a, const auto& b) { return a.toString() < b.toString(); });
    return identifiers;
}

juce::RangedAudioParameter* EditorModels::getParameter (const juce::Identifier& identifier)
{
    return processor.findParameter (identifier);
}

exl::EditHistory* EditorModels::getEditHistory() { return &processor.getEditHistory(); }

exl::AbComparison* EditorModels::getAbComparison() { return &processor.getAbComparison(); }
} // namespace cvl
