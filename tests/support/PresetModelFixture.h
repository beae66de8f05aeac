#pragma once

#include "models/PresetModel.h"
#include "models/PresetModelSync.h"
#include "processor/PluginProcessor.h"
#include "support/TemporaryFolder.h"

#include <memory>
#include <utility>
#include <vector>

namespace cvl::test
{
// The node of a preset tree whose path is the file's, or an invalid tree.
inline juce::ValueTree findByPath (juce::ValueTree node, const juce::File& file)
{
    if (node["path"].toString() == file.getFullPathName())
        return node;
    for (auto child : node)
        if (auto found = findByPath (child, file); found.isValid())
            return found;
    return {};
}

// A processor and a preset model over a factory folder and a user folder of their own, the model's
// failure messages collected instead of shown.
struct PresetModelFixture
{
    TemporaryFolder factoryFolder;
    TemporaryFolder userParent;
    CorvaneAudioProcessor processor;
    std::unique_ptr<PresetModel> model;
    std::unique_ptr<PresetModelSync> sync;
    juce::ValueTree root;
    std::vector<std::pair<juce::String, juce::String>> messages;

    ~PresetModelFixture()
    {
        sync.reset();
        model.reset();
    }

    void startModel()
    {
        model = std::make_unique<PresetModel> (factoryFolder.get(), userFolder());
        sync = std::make_unique<PresetModelSync> (model->getRoot(), processor,
                                                  [this] (const juce::String& title, const juce::String& text)
                                                  { messages.emplace_back (title, text); });
        root = model->getRoot();
    }

    [[nodiscard]] juce::File userFolder() const { return userParent.child ("User Presets"); }
};
} // namespace cvl::test
