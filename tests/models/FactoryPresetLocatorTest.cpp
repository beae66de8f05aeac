/*
 * Checks how FactoryPresetLocator turns the running binary's path and the environment into a
 * factory preset folder. The tests cover findPrefix recognising an install prefix, candidates
 * ordering the prefix's share folder ahead of the XDG data folders, and locate taking the first
 * candidate that exists. A last test reads a real install layout through PresetModel. Environments
 * are plain maps wrapped as lookups, so each test decides exactly which variables exist.
 */
#include "models/FactoryPresetLocator.h"
#include "models/PresetModel.h"
#include "support/MessagePump.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using cvl::FactoryPresetLocator;

FactoryPresetLocator::Environment environmentOf (std::map<juce::String, juce::String> variables)
{
    // The lambda copies the map, so the lookup outlives its argument. A name not in the map reads
    // as an empty string, just like a variable that is set but empty.
    return [variables] (const juce::String& name)
    {
        const auto found = variables.find (name);
        return found == variables.end() ? juce::String() : found->second;
    };
}

juce::File presetsBelow (const juce::String& dataFolder)
{
    // Every candidate is this fixed subpath under a data folder, so expected values are built with
    // it.
    return juce::File (dataFolder).getChildFile ("vst3/presets/HalvikAudio/Corvane/Presets");
}

int countPresets (const juce::ValueTree& node)
{
    // A node counts itself when its path ends in .corvane, then adds the counts of all its
    // descendants.
    auto count = node["path"].toString().endsWith (".corvane") ? 1 : 0;
    for (const auto& child : node)
        count += countPresets (child);
    return count;
}
} // namespace

TEST (FactoryPresetLocator, FindsThePrefixOfEachInstalledForm)
{
    struct Case
    {
        const char* binary;
        const char* prefix; // empty: not an installed layout
    };
    // The installed forms put the binary under bin, or inside a Corvane bundle under lib or lib64,
    // and the prefix is the folder above that. A build tree, bundles in ~/.vst3 or ~/.lv2, and a
    // .so outside a bundle yield no prefix.
    const Case cases[] = {
        { "/opt/corvane/bin/Corvane", "/opt/corvane" },
        { "/home/u/.local/lib/vst3/Corvane.vst3/Contents/x86_64-linux/Corvane.so", "/home/u/.local" },
        { "/usr/local/lib/lv2/Corvane.lv2/libCorvane.so", "/usr/local" },
        { "/usr/lib64/vst3/Corvane.vst3/Contents/aarch64-linux/Corvane.so", "/usr" },
        // A build tree, and bundles that hosts find outside a prefix.
        { "/work/build/Corvane_artefacts/Release/Standalone/Corvane", "" },
        { "/home/u/.vst3/Corvane.vst3/Contents/x86_64-linux/Corvane.so", "" },
        { "/home/u/.lv2/Corvane.lv2/libCorvane.so", "" },
        { "/usr/lib/vst3/Other.so", "" },
    };
    for (const auto& c : cases)
    {
        const auto prefix = FactoryPresetLocator::findPrefix (juce::File (c.binary));
        // No prefix is a default juce::File, whose full path is empty.
        EXPECT_EQ (prefix.getFullPathName(), juce::String (c.prefix)) << c.binary;
    }
}

TEST (FactoryPresetLocator, SearchesThePrefixThenTheXdgDataFoldersThenUsrShare)
{
    const auto candidates = FactoryPresetLocator::candidates (
        juce::File ("/opt/corvane/bin/Corvane"),
        environmentOf ({ { "HOME", "/home/u" },
                         { "XDG_DATA_HOME", "/data/home" },
                         { "XDG_DATA_DIRS", "/usr/share:relative/share:/data/one:/usr/share/" } }));
    // The relative entry is dropped, /usr/share and /usr/share/ count as one folder, and that
    // folder comes last even though XDG_DATA_DIRS lists it first. XDG_DATA_HOME takes the place of
    // the HOME-based default.
    const juce::Array<juce::File> expected{ presetsBelow ("/opt/corvane/share"), presetsBelow ("/data/home"),
                                            presetsBelow ("/data/one"), presetsBelow ("/usr/share") };
    EXPECT_EQ (candidates, expected);
}

TEST (FactoryPresetLocator, UsesTheXdgDefaultsWhenTheVariablesAreUnsetOrEmpty)
{
    const juce::Array<juce::File> expected{ presetsBelow ("/home/u/.local/share"),
                                            presetsBelow ("/usr/local/share"), presetsBelow ("/usr/share") };
    // An empty binary File has no prefix, so only the XDG defaults remain.
    EXPECT_EQ (FactoryPresetLocator::candidates ({}, environmentOf ({ { "HOME", "/home/u" } })), expected);
    EXPECT_EQ (
        FactoryPresetLocator::candidates (
            {}, environmentOf ({ { "HOME", "/home/u" }, { "XDG_DATA_HOME", "" }, { "XDG_DATA_DIRS", "" } })),
        expected);
    // Without a home folder there is no user data folder to look in.
    EXPECT_EQ (FactoryPresetLocator::candidates ({}, environmentOf ({})).getLast(),
               presetsBelow ("/usr/share"));
}

TEST (FactoryPresetLocator, TakesTheFirstFolderThatExists)
{
    cvl::test::TemporaryFolder temporary;
    const auto prefix = temporary.child ("prefix");
    // The binary sits under prefix/lib/lv2, so prefix/share is a candidate that ranks ahead of
    // data-home.
    const auto binary = prefix.getChildFile ("lib/lv2/Corvane.lv2/libCorvane.so");
    const auto dataHome = temporary.child ("data-home");
    const auto environment =
        environmentOf ({ { "XDG_DATA_HOME", dataHome.getFullPathName() },
                         { "XDG_DATA_DIRS", temporary.child ("none").getFullPathName() } });

    // Nothing installed anywhere we look: the system folder, as before.
    EXPECT_EQ (FactoryPresetLocator::locate (binary, environment), FactoryPresetLocator::SystemFolder);

    // The data-home folder becomes the first existing candidate. Creating the prefix folder then
    // takes over, because the prefix ranks higher.
    ASSERT_TRUE (presetsBelow (dataHome.getFullPathName()).createDirectory());
    EXPECT_EQ (FactoryPresetLocator::locate (binary, environment), presetsBelow (dataHome.getFullPathName()));

    const auto installed = presetsBelow (prefix.getChildFile ("share").getFullPathName());
    ASSERT_TRUE (installed.createDirectory());
    EXPECT_EQ (FactoryPresetLocator::locate (binary, environment), installed);
}

// The library as `cmake --install` lays it out under a prefix, found from the plug-in's place there.
TEST (FactoryPresetLocator, APluginInstalledUnderAPrefixListsTheFactoryLibrary)
{
    cvl::test::TemporaryFolder temporary;
    const auto prefix = temporary.child ("prefix");
    const auto installed = presetsBelow (prefix.getChildFile ("share").getFullPathName());
    // The source tree's presets are copied to where an install under the prefix places them.
    ASSERT_TRUE (juce::File (CORVANE_SOURCE_DIR "/presets").copyDirectoryTo (installed));

    const auto plugin = prefix.getChildFile ("lib/vst3/Corvane.vst3/Contents/x86_64-linux/Corvane.so");
    // HOME points nowhere, so only the prefix candidate can exist.
    const auto folder = FactoryPresetLocator::locate (plugin, environmentOf ({ { "HOME", "/nonexistent" } }));
    ASSERT_EQ (folder, installed);

    cvl::PresetModel model (folder, temporary.child ("User Presets"));
    // Messages are pumped until the model reports isScanned, and the test fails if that has not
    // happened within the 10000 limit.
    ASSERT_TRUE (cvl::test::pumpUntil ([&model] { return model.isScanned(); }, 10000).arrived);
    const auto root = model.getRoot();
    auto folders = 0;
    // Top-level folder nodes other than the user preset folder are counted as factory categories.
    for (const auto& child : root)
        if (child["path"].toString() != temporary.child ("User Presets").getFullPathName() &&
            static_cast<int> (child[vdm::DirectoryModel::TypeKey]) == vdm::DirectoryModel::folderType)
            ++folders;
    EXPECT_GE (folders, 5);
    EXPECT_GE (countPresets (root), 32);
}
