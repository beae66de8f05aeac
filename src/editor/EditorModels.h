#pragma once

#include "IComponentData.h"
#include "models/ModulationsModel.h"
#include "models/MonoModulatorsModel.h"
#include "models/PolyModulatorsModel.h"
#include "models/PropertiesModel.h"
#include "models/ShownModulatorValues.h"
#include "models/UiModel.h"

#include <exl_gui/exl_gui.h>

class CorvaneAudioProcessor;

namespace cvl
{
// The models of one editor window, handed to every component as IComponentData: the parameter values
// and the modulator values (polled from the processor), the UI model with the user's stored settings,
// and the modulation assignments. Message thread.
class EditorModels : public IComponentData, public IVectorSpaceAccess
{
public:
    static constexpr int pollIntervalMs = 16;

    // The UI model starts at the stored zoom, or at initialZoom when none is stored.
    EditorModels (CorvaneAudioProcessor& processor, double initialZoom);

    // From now on the zoom, the theme and the editors' expansion are the stored ones, and each change
    // of them is stored. Once, when the window follows the UI model.
    void syncWithStoredSettings();

    juce::ValueTree getParameterModel() override { return parameterValuesModel.getTree(); }
    juce::ValueTree getMonoModulatorsModel() override { return monoModulatorsModel.getTree(); }
    juce::ValueTree getPresetModel() override;
    juce::ValueTree getUiModel() override { return uiModel->getTree(); }
    juce::ValueTree getModulationsModel() override { return modulationsModel.getTree(); }
    std::vector<juce::Identifier> getParameterIds() override;
    juce::RangedAudioParameter* getParameter (const juce::Identifier& identifier) override;
    IVectorSpaceAccess& getVectorSpaceAccess() override { return *this; }
    exl::EditHistory* getEditHistory() override;
    exl::AbComparison* getAbComparison() override;

    View readInitial (PolyModulatorId id) const override { return polyModulatorsModel.readInitial (id); }
    View readTransformed (PolyModulatorId id) const override
    {
        return polyModulatorsModel.readTransformed (id);
    }

    // A stored user setting, empty when there is none.
    [[nodiscard]] static juce::String storedSetting (const juce::Identifier& key);

private:
    void fillParameterValuesModel();

    CorvaneAudioProcessor& processor;
    exl::ParameterValuesModel parameterValuesModel;
    // Published values while audio runs, the parameters' own positions while it does not.
    ShownModulatorValues shownValues;
    MonoModulatorsModel monoModulatorsModel;
    PolyModulatorsModel polyModulatorsModel;
    std::unique_ptr<UiModel> uiModel;
    ModulationsModel modulationsModel;
    std::unique_ptr<PropertiesModel> propertiesModel;

    JUCE_DECLARE_NON_COPYABLE (EditorModels)
};
} // namespace cvl
