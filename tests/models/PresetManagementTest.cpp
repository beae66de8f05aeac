/*
 * Checks the preset model as the plugin uses it: the order of the tree, the modified mark, the
 * preset name kept across a host restore, and renaming or deleting presets. Every test builds a
 * Presets fixture, which writes two factory presets into Bright and two user presets before any
 * model exists. Requests are made by setting a property on a tree node, and results are read back
 * from the root's properties, the parameter values, the files on disk and the fixture's collected
 * messages. Parameter changes reach the modified mark either through the sync's timer, which needs
 * the message loop pumped, or at once through checkForChanges.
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
// Upper bound for every pump: a condition that is not met within it fails the check instead of
// hanging the run.
constexpr int timeoutMs = 10000;

using cvl::test::findByPath;

// Keeps tree order, so comparing two arrays checks both which entries are listed and in what
// order.
juce::StringArray childNames (const juce::ValueTree& node)
{
    juce::StringArray names;
    for (const auto& child : node)
        names.add (child["name"].toString());
    return names;
}

// Factory presets "on" (Bypass on) and "off" in Bright, and user presets "mine" and "yours".
struct Presets : cvl::test::PresetModelFixture
{
    // The two values differ only in Bypass, so the parameter shows which preset was last loaded.
    Presets()
    {
        writePreset (factoryFolder.child ("Bright/on.corvane"), 1.0f);
        writePreset (factoryFolder.child ("Bright/off.corvane"), 0.0f);
        writePreset (userFolder().getChildFile ("mine.corvane"), 1.0f);
        writePreset (userFolder().getChildFile ("yours.corvane"), 0.0f);
    }
    // Later lookups search the tree, so the first scan has to have finished before any node can be
    // found.
    void start()
    {
        startModel();
        EXPECT_TRUE (settled());
    }
    bool settled() const
    {
        return cvl::test::pumpUntil ([this] { return model->isScanned(); }, timeoutMs).arrived;
    }
    // Creates the parent folder first, so a path like "Bright/on.corvane" works even when Bright
    // does not exist yet.
    static void writePreset (const juce::File& file, float bypass)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText ("<state><param id=\"Bypass\" val=\"" + juce::String (bypass) +
                                           "\"/></state>"));
    }
    juce::ValueTree node (const juce::File& file) const { return findByPath (root, file); }
    bool waitFor (const std::function<bool()>& condition) const
    {
        return cvl::test::pumpUntil (condition, timeoutMs).arrived;
    }
    // The checks that follow read the name and the mark without pumping, so they expect the load
    // to be finished by the time setProperty returns.
    void select (const juce::File& file) const
    {
        node (file).setProperty ("request_selection", true, nullptr);
    }
    // setValue takes the normalised 0 to 1 value, so 1.0f is on and 0.0f is off.
    void setBypass (float value) const { processor.findParameter ("Bypass")->setValue (value); }
    bool modified() const { return static_cast<bool> (root[cvl::PresetModel::PresetModified]); }
    juce::String name() const { return root[cvl::PresetModel::CurrentPresetName].toString(); }
};
} // namespace

// Folders come before presets, and names compare without case and with digit runs as numbers, so
// "Preset 1" < "preset 2" < "Preset 10". The user folder always stays the last child of the root.
TEST (PresetManagement, FoldersComeFirstThenPresetsInNaturalOrderWithTheUserFolderLast)
{
    Presets f;
    for (const auto* name : { "Preset 10", "preset 2", "Preset 1", "Zeta", "alpha" })
        Presets::writePreset (f.factoryFolder.child (juce::String (name) + ".corvane"), 0.0f);
    Presets::writePreset (f.factoryFolder.child ("Another/x.corvane"), 0.0f);
    // Other files are not presets and are not listed.
    Presets::writePreset (f.factoryFolder.child ("notes.txt"), 0.0f);
    // The name contains ".corvane" but ends in ".bak", so it is not a preset and is not listed.
    Presets::writePreset (f.userFolder().getChildFile ("mine.corvane.bak"), 0.0f);
    for (const auto* name : { "u10", "U9", "u1" })
        Presets::writePreset (f.userFolder().getChildFile (juce::String (name) + ".corvane"), 0.0f);
    f.start();

    const juce::StringArray factoryOrder{ "Another",  "Bright",    "alpha", "Preset 1",
                                          "preset 2", "Preset 10", "Zeta",  "User Presets" };
    ASSERT_TRUE (f.waitFor ([&] { return childNames (f.root) == factoryOrder; }))
        << childNames (f.root).joinIntoString (", ");
    EXPECT_EQ (childNames (f.node (f.factoryFolder.child ("Bright"))), juce::StringArray ("off", "on"));
    const auto user = f.node (f.userFolder());
    // u1, U9, u10: case is ignored, and 9 sorts before 10 because the digits compare as numbers.
    EXPECT_EQ (childNames (user), juce::StringArray ("mine", "u1", "U9", "u10", "yours"));

    // Presets and folders that appear later take their places too.
    Presets::writePreset (f.userFolder().getChildFile ("u2.corvane"), 0.0f);
    Presets::writePreset (f.userFolder().getChildFile ("Sub/deep.corvane"), 0.0f);
    EXPECT_TRUE (f.waitFor (
        [&]
        { return childNames (user) == juce::StringArray ("Sub", "mine", "u1", "u2", "U9", "u10", "yours"); }))
        << childNames (user).joinIntoString (", ");
    // Even after new entries arrive, the user folder node keeps its place at the end of the root.
    EXPECT_EQ (f.root.getChild (f.root.getNumChildren() - 1), user);
}

TEST (PresetManagement, TheModifiedMarkFollowsChangesAndClearsOnLoadSaveAndInit)
{
    Presets f;
    f.start();
    EXPECT_FALSE (f.modified());
    f.select (f.factoryFolder.child ("Bright/on.corvane"));
    EXPECT_EQ (f.name(), "on");
    EXPECT_FALSE (f.modified());

    f.setBypass (0.0f);
    // No checkForChanges here, so only the timer can set the mark, and it does so while waitFor
    // pumps the loop.
    EXPECT_TRUE (f.waitFor ([&] { return f.modified(); })) << "the timer notices the change";
    f.setBypass (1.0f);
    // Bypass is back at 1.0, the value stored in "on", so the comparison finds no change and
    // clears the mark.
    f.sync->checkForChanges();
    EXPECT_FALSE (f.modified()) << "back to the preset's values";

    f.setBypass (0.0f);
    f.sync->checkForChanges();
    ASSERT_TRUE (f.modified());
    f.select (f.factoryFolder.child ("Bright/on.corvane"));
    EXPECT_FALSE (f.modified()) << "loading again";

    f.setBypass (0.0f);
    f.sync->checkForChanges();
    // Saving makes the file the current preset, so the name becomes its stem, "new", and the mark
    // clears.
    f.root.setProperty (cvl::PresetModel::RequestWriteToPath,
                        f.userFolder().getChildFile ("new.corvane").getFullPathName(), nullptr);
    EXPECT_FALSE (f.modified()) << "saving";
    EXPECT_EQ (f.name(), "new");

    f.setBypass (1.0f);
    f.sync->checkForChanges();
    f.root.setProperty (cvl::PresetModel::RequestLoadInit, true, nullptr);
    EXPECT_FALSE (f.modified()) << "init";
    EXPECT_EQ (f.name(), "init");
}

TEST (PresetManagement, AHostRestoreNamesThePresetOnlyWhenTheStateIsUnchangedFromIt)
{
    Presets f;
    f.start();
    f.select (f.factoryFolder.child ("Bright/on.corvane"));
    juce::MemoryBlock unchanged;
    f.processor.getStateInformation (unchanged);
    // The saved state names the preset only while the parameters still equal it; after the change
    // below the attribute is gone.
    EXPECT_TRUE (unchanged.toString().contains ("preset=\"on\""));

    f.setBypass (0.0f);
    juce::MemoryBlock changed;
    f.processor.getStateInformation (changed);
    EXPECT_FALSE (changed.toString().contains ("preset="));

    // A state from before the name was kept has none.
    const juce::String old{ "<state><param id=\"Bypass\" val=\"1\"/></state>" };
    struct Case
    {
        juce::MemoryBlock state;
        juce::String name;
        float bypass;
    };
    // Only the unchanged state restores a name. A changed state, or one that has no name at all,
    // gives "untitled", and in every case the Bypass value comes from the state itself.
    const Case cases[] = {
        { unchanged, "on", 1.0f },
        { changed, "untitled", 0.0f },
        { juce::MemoryBlock (old.toRawUTF8(), old.getNumBytesAsUTF8()), "untitled", 1.0f },
    };
    for (const auto& c : cases)
    {
        // Loading "off" and moving Bypass to 0.5 first means the restore has to replace both the
        // name and the value.
        f.select (f.factoryFolder.child ("Bright/off.corvane"));
        f.setBypass (0.5f);
        f.processor.setStateInformation (c.state.getData(), static_cast<int> (c.state.getSize()));
        EXPECT_TRUE (f.waitFor ([&] { return f.name() == c.name; })) << c.name << " " << f.name();
        EXPECT_FALSE (f.modified());
        EXPECT_FLOAT_EQ (f.processor.findParameter ("Bypass")->getValue(), c.bypass) << "the state is loaded";
        // Next and previous go on from the named preset, which is selected without being loaded again.
        const auto on = f.node (f.factoryFolder.child ("Bright/on.corvane"));
        // "on" is selected only when the restore named it, and its Bypass still reads 1.0 from the
        // state, not from a new load.
        EXPECT_EQ (static_cast<bool> (on["is_selected"]), c.name == "on") << c.name;
    }

    // A state restored before anything asked for the preset tree names its preset as well.
    Presets later;
    // The state arrives before the model exists, so the name is kept and applied once start builds
    // the tree.
    later.processor.setStateInformation (unchanged.getData(), static_cast<int> (unchanged.getSize()));
    later.start();
    EXPECT_EQ (later.name(), "on");
    EXPECT_FALSE (later.modified());
    EXPECT_TRUE (later.waitFor (
        [&later] {
            return static_cast<bool> (
                later.node (later.factoryFolder.child ("Bright/on.corvane"))["is_selected"]);
        }))
        << "selected once the scan lists it";
    // And a fresh processor's starter sound is "init".
    Presets fresh;
    fresh.start();
    EXPECT_EQ (fresh.name(), "init");
}

TEST (PresetManagement, UserPresetsAreRenamedAndDeletedAndFactoryPresetsRefused)
{
    Presets f;
    f.start();
    const auto mine = f.userFolder().getChildFile ("mine.corvane");
    const auto ours = f.userFolder().getChildFile ("ours.corvane");
    f.select (mine);
    // 0.25 matches neither preset, so the value shows whether the rename reloaded the file.
    f.setBypass (0.25f); // changed since the load: the rename must keep the change
    f.sync->checkForChanges();

    // The rename is done before setProperty returns: the file is already moved and the name
    // updated, with no message.
    f.node (mine).setProperty (cvl::PresetModel::RequestRename, "ours", nullptr);
    EXPECT_TRUE (f.messages.empty());
    EXPECT_FALSE (mine.exists());
    EXPECT_TRUE (ours.existsAsFile());
    EXPECT_EQ (f.name(), "ours");
    ASSERT_TRUE (f.waitFor (
        [&] { return static_cast<bool> (f.node (ours)["is_selected"]) && ! f.node (mine).isValid(); }));
    EXPECT_FLOAT_EQ (f.processor.findParameter ("Bypass")->getValue(), 0.25f) << "not loaded again";
    EXPECT_TRUE (f.modified());

    struct Refusal
    {
        juce::File file;
        juce::var request;
        juce::Identifier property;
        juce::String message;
    };
    const auto on = f.factoryFolder.child ("Bright/on.corvane");
    // One refusal for each rule: a name that already exists, a path separator, a leading dot, and
    // any request on a factory preset.
    const Refusal refusals[] = {
        { ours, "yours", cvl::PresetModel::RequestRename, "A preset with this name already exists." },
        { ours, "up/escape", cvl::PresetModel::RequestRename,
          "Names cannot contain \"/\", \"\\\" or control characters." },
        { ours, ".hidden", cvl::PresetModel::RequestRename, "Names cannot start with \".\"." },
        { on, "mine", cvl::PresetModel::RequestRename, "Factory presets are read-only." },
        { on, true, cvl::PresetModel::RequestDelete, "Factory presets are read-only." },
    };
    for (const auto& r : refusals)
    {
        f.messages.clear();
        auto target = f.node (r.file);
        target.setProperty (r.property, r.request, nullptr);
        // A refused request is taken off the node again and produces exactly one message with the
        // reason.
        EXPECT_FALSE (target.hasProperty (r.property));
        ASSERT_EQ (f.messages.size(), 1u) << r.request.toString();
        EXPECT_EQ (f.messages[0].second, r.message);
        EXPECT_TRUE (r.file.existsAsFile());
    }
    EXPECT_TRUE (f.userFolder().getChildFile ("yours.corvane").existsAsFile()) << "nothing replaced";
    // "yours" still holds its own Bypass 0 state, so the clashing rename did not overwrite it.
    EXPECT_EQ (f.userFolder().getChildFile ("yours.corvane").loadFileAsString(),
               "<state><param id=\"Bypass\" val=\"0\"/></state>");

    f.messages.clear();
    // Deleting a user preset takes effect at once on disk; the node disappears only when the watch
    // notices, hence the wait.
    f.node (ours).setProperty (cvl::PresetModel::RequestDelete, true, nullptr);
    EXPECT_TRUE (f.messages.empty());
    EXPECT_FALSE (ours.exists());
    EXPECT_TRUE (f.waitFor ([&] { return ! f.node (ours).isValid(); }));
    EXPECT_TRUE (on.existsAsFile());
}
