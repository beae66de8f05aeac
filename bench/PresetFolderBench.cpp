#include "models/PresetModel.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int presetCount = 30000;

// A user folder of 30,000 presets, made once for every benchmark of this file.
class ManyPresets
{
public:
    static const ManyPresets& get()
    {
        static const ManyPresets instance;
        return instance;
    }
    ~ManyPresets() { parent.deleteRecursively(); }

    juce::File factory() const { return parent.getChildFile ("factory"); }
    juce::File user() const { return parent.getChildFile ("User Presets"); }

private:
    ManyPresets()
    {
        parent.createDirectory();
        user().createDirectory();
        const auto folder = user().getFullPathName().toStdString() + "/";
        for (int i = 0; i < presetCount; ++i)
            ::close (::open ((folder + "preset " + std::to_string (i) + ".corvane").c_str(),
                             O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }

    juce::File parent = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("corvane-bench-presets", "", false);
};

struct PresetFiles final : juce::FileFilter
{
    PresetFiles() : juce::FileFilter ("presets") {}
    bool isFileSuitable (const juce::File& file) const override { return file.hasFileExtension ("corvane"); }
    bool isDirectorySuitable (const juce::File&) const override { return true; }
};

// What a user waits for when the browser first opens: the model made, both folders watched and
// scanned, and the tree handed to the message thread.
void presetFolderFirstScan (benchmark::State& state)
{
    const auto& presets = ManyPresets::get();
    for (auto _ : state)
    {
        auto model = std::make_unique<cvl::PresetModel> (presets.factory(), presets.user());
        while (! model->isScanned())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        benchmark::DoNotOptimize (model->getRoot().getChild (0).getNumChildren());
        state.PauseTiming();
        model.reset(); // not timed
        state.ResumeTiming();
    }
    state.counters["presets"] = presetCount;
}
BENCHMARK (presetFolderFirstScan)->Unit (benchmark::kMillisecond)->UseRealTime();

// A directory model of one folder with the update handlers the preset model gives it.
struct FolderModel
{
    FolderModel (const juce::File& root, const juce::FileFilter& filter)
    {
        model.addUpdateHandler (&names);
        model.addUpdateHandler (&paths);
        model.setRoot (root, &filter);
    }

    vdm::NameUpdateHandler names;
    vdm::PathUpdateHandler paths;
    vdm::DirectoryModel model;
};

// The part of the first scan that runs on the message thread: the scanned tree taken over by the
// model's tree, which the browser's tree listens to.
void presetFolderAdoption (benchmark::State& state)
{
    const auto& presets = ManyPresets::get();
    PresetFiles filter;
    for (auto _ : state)
    {
        state.PauseTiming();
        FolderModel folder (presets.user(), filter);
        auto& model = folder.model;
        auto scanned = vdm::FolderScanner (model).scan();
        struct Listener final : juce::ValueTree::Listener
        {
            int added = 0;
            void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++added; }
        } listener;
        auto root = model.getRootNode();
        root.addListener (&listener);
        state.ResumeTiming();

        model.adopt (std::move (scanned));
        benchmark::DoNotOptimize (listener.added);
        root.removeListener (&listener);
    }
}
BENCHMARK (presetFolderAdoption)->Unit (benchmark::kMillisecond);

// The walk of the disk alone, on the scanning thread.
void presetFolderWalk (benchmark::State& state)
{
    const auto& presets = ManyPresets::get();
    PresetFiles filter;
    FolderModel folder (presets.user(), filter);
    for (auto _ : state)
        benchmark::DoNotOptimize (vdm::FolderScanner (folder.model).scan());
}
BENCHMARK (presetFolderWalk)->Unit (benchmark::kMillisecond);
} // namespace
