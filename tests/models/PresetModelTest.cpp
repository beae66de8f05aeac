/*
 * Tests the preset browser model and its sync object against a real processor. The fixture builds
 * a factory folder with one preset in a subfolder and one empty folder, points the model at it and
 * at a user folder, and waits for the background scan. Each test then drives the model only
 * through request properties written on the root or on nodes (request_selection,
 * request_load_init_preset, request_save_to_path). It checks the processor's parameters, the
 * root's current_preset_name and the files on disk. The sync is built from the model's root after
 * the model exists, and is destroyed before it.
 */
#include "models/PresetModel.h"
#include "models/PresetModelSync.h"
#include "processor/PluginProcessor.h"
#include "support/MessagePump.h"
#include "support/PresetModelFixture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
using cvl::test::waitUntil;

using cvl::test::findByPath;

// The destructor drops the sync before the model, and the declared order keeps both temporary
// folders alive until after the processor, model and sync are gone.
struct PresetFixture
{
    cvl::test::TemporaryFolder factoryFolder;
    cvl::test::TemporaryFolder userParent;
    CorvaneAudioProcessor processor;
    std::unique_ptr<cvl::PresetModel> model;
    std::unique_ptr<cvl::PresetModelSync> sync;
    juce::ValueTree root;

    PresetFixture()
    {
        // create() makes the Bright folder and an empty file; the second call gives it a state
        // that sets Bypass to 1, which the selection test looks for.
        factoryFolder.child ("Bright/on.corvane").create();
        factoryFolder.child ("Bright/on.corvane")
            .replaceWithText ("<state><param id=\"Bypass\" val=\"1\"/></state>");
        // A folder holding no preset, which the first test expects to be left out of the tree.
        factoryFolder.child ("empty").createDirectory();
        // The user folder does not exist yet; the first test checks that building the model
        // creates it.
        model = std::make_unique<cvl::PresetModel> (factoryFolder.get(), userFolder());
        // The sync gets the model's root and the processor, so requests written on that root can
        // reach the parameters the tests read.
        sync = std::make_unique<cvl::PresetModelSync> (model->getRoot(), processor);
        root = model->getRoot();
        // The folders are scanned on another thread.
        EXPECT_TRUE (waitUntil ([this] { return model->isScanned(); }));
    }
    ~PresetFixture()
    {
        sync.reset();
        model.reset();
    }
    juce::File userFolder() const { return userParent.child ("User Presets"); }
    // Reads the normalised 0..1 value, so a loaded Bypass of 1 reads 1.0.
    float bypass() const { return processor.findParameter ("Bypass")->getValue(); }
};
} // namespace

TEST (PresetModel, TreeStartsAtTheRootWithTheUserFolderLastAndNameInit)
{
    PresetFixture f;
    EXPECT_TRUE (f.userFolder().isDirectory());
    EXPECT_EQ (f.root["current_preset_name"].toString(), "init");
    EXPECT_TRUE (static_cast<bool> (f.root["is_selected"]));
    EXPECT_TRUE (static_cast<bool> (f.root["dir_open"]));
    EXPECT_EQ (f.root.getNumChildren(), 2); // "empty" holds no preset and is left out
    // Index 1 shows the user folder comes after the factory's Bright folder.
    EXPECT_EQ (f.root.getChild (1)["path"].toString(), f.userFolder().getFullPathName());
}

TEST (PresetModel, MissingFactoryFolderStillCarriesTheUserFolder)
{
    cvl::test::TemporaryFolder userParent;
    cvl::PresetModel model (juce::File ("/nonexistent-corvane-factory"), userParent.child ("User"));
    ASSERT_TRUE (waitUntil ([&model] { return model.isScanned(); }));
    // Without a factory folder, the root still carries file_type 2 and holds only the user folder.
    EXPECT_EQ (static_cast<int> (model.getRoot()["file_type"]), 2);
    ASSERT_EQ (model.getRoot().getNumChildren(), 1);
    EXPECT_EQ (model.getRoot().getChild (0)["path"].toString(), userParent.child ("User").getFullPathName());
}

TEST (PresetModel, SelectingAFileLoadsItAndFoldersLoadNothing)
{
    PresetFixture f;
    auto folder = findByPath (f.root, f.factoryFolder.child ("Bright"));
    // Selecting a folder must leave the name at init and Bypass at its default of 0.
    folder.setProperty ("request_selection", true, nullptr);
    EXPECT_EQ (f.root["current_preset_name"].toString(), "init");
    EXPECT_FLOAT_EQ (f.bypass(), 0.0f);

    findByPath (f.root, f.factoryFolder.child ("Bright/on.corvane"))
        .setProperty ("request_selection", true, nullptr);
    // The file's state sets Bypass, and the shown name is the file name without its extension.
    EXPECT_FLOAT_EQ (f.bypass(), 1.0f);
    EXPECT_EQ (f.root["current_preset_name"].toString(), "on");
}

TEST (PresetModel, InitRequestResetsEveryParameterToItsDefault)
{
    PresetFixture f;
    for (const auto& id : f.processor.getParameterIdList())
        f.processor.findParameter (id)->setValue (0.75f);
    f.root.setProperty ("request_load_init_preset", 1, nullptr);
    for (const auto& id : f.processor.getParameterIdList())
        EXPECT_FLOAT_EQ (f.processor.findParameter (id)->getValue(),
                         f.processor.findParameter (id)->getDefaultValue());
    EXPECT_EQ (f.root["current_preset_name"].toString(), "init");
    EXPECT_FALSE (f.root.hasProperty ("request_load_init_preset"));
}

TEST (PresetModel, SavingWritesTheStateAndSelectsTheNewNode)
{
    PresetFixture f;
    f.processor.findParameter ("Bypass")->setValue (1.0f);
    const auto file = f.userFolder().getChildFile ("mine.corvane");
    // The save runs inside setProperty: on the next lines the request is already removed and the
    // name already reads "mine".
    f.root.setProperty ("request_save_to_path", file.getFullPathName(), nullptr);
    EXPECT_FALSE (f.root.hasProperty ("request_save_to_path"));
    EXPECT_EQ (f.root["current_preset_name"].toString(), "mine");

    juce::MemoryBlock state;
    f.processor.getStateInformation (state);
    EXPECT_EQ (file.loadFileAsString(), state.toString());

    // The new node's selection is awaited rather than checked at once; when it arrives, the root
    // is no longer selected.
    ASSERT_TRUE (waitUntil ([&] { return static_cast<bool> (findByPath (f.root, file)["is_selected"]); }));
    EXPECT_FALSE (static_cast<bool> (f.root["is_selected"]));

    // Saving again replaces the file.
    f.processor.findParameter ("Bypass")->setValue (0.0f);
    // The same path again overwrites the file with the new state.
    f.root.setProperty ("request_save_to_path", file.getFullPathName(), nullptr);
    juce::MemoryBlock again;
    f.processor.getStateInformation (again);
    EXPECT_EQ (file.loadFileAsString(), again.toString());
}
