/*
 * Tests how a preset save behaves when the file system refuses it, and how selection treats files
 * that are not regular files. SaveFixture starts the shared fixture model, whose failure messages
 * are collected in messages, and saves by writing request_save_to_path on the root. Each failing
 * case checks several things: the request is consumed, the name stays init, the old file and the
 * folder's entry list are unchanged, and exactly one message names the target path and the
 * system's reason.
 */
#include "models/PresetModel.h"
#include "models/PresetModelSync.h"
#include "processor/PluginProcessor.h"
#include "support/FileSystemFaults.h"
#include "support/PresetModelFixture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using cvl::test::entryNames;

// The preset text that a failed save must leave untouched.
const juce::String oldPreset = "<state><param id=\"Bypass\" val=\"1\"/></state>";

// A preset model whose failure messages are collected instead of shown.
struct SaveFixture : cvl::test::PresetModelFixture
{
    SaveFixture() { startModel(); }
    // A save is only a property write; the model consumes the request on the spot.
    void save (const juce::File& file)
    {
        root.setProperty ("request_save_to_path", file.getFullPathName(), nullptr);
    }
};
} // namespace

// Each way a save can fail: the old preset stays byte for byte, no temporary file remains, the message
// box names the path and the reason, and the header does not show the preset as saved.
TEST (PresetSave, AFailedSaveKeepsTheOldPresetAndSaysWhy)
{
    cvl::test::TemporaryFolder scratch;
    // When this is false, the permission case below is marked as not applying and skipped.
    const auto permissionsWork = cvl::test::permissionsStopWriting (scratch.get());

    struct Case
    {
        const char* what;
        // Prepares the user folder (which holds "old.corvane") and returns the path to save to.
        std::function<juce::File (const juce::File& user)> prepare;
        const char* reason;
        // A limit is applied around the save only when this is not RLIM_INFINITY.
        rlim_t fileSizeLimit = RLIM_INFINITY;
        bool applies = true;
    };
    // The 4096-byte limit is set only around the save, after the old file is written, so only the
    // new state's write hits it.
    const Case cases[] = {
        { "a file-size limit, as a full disk",
          [] (const juce::File& user) { return user.getChildFile ("old.corvane"); }, "File too large", 4096 },
        { "a folder in the path is a file",
          [] (const juce::File& user)
          {
              // A plain file stands where the target's parent folder should be.
              user.getChildFile ("plain").replaceWithText ("a file");
              return user.getChildFile ("plain/new.corvane");
          },
          "Not a directory" },
        { "a FIFO named as the preset",
          [] (const juce::File& user)
          {
              ::mkfifo (user.getChildFile ("pipe.corvane").getFullPathName().toRawUTF8(), 0644);
              // The target exists but is a FIFO, so the save must refuse it rather than write into
              // the pipe.
              return user.getChildFile ("pipe.corvane");
          },
          "not a regular file" },
        { "a folder without write access that holds a writable preset",
          [] (const juce::File& user)
          {
              ::chmod (user.getFullPathName().toRawUTF8(), 0555);
              // 0555 leaves the old preset itself writable but lets no new entry be made in the
              // folder, and the save still has to fail.
              return user.getChildFile ("old.corvane");
          },
          "Permission denied", RLIM_INFINITY, permissionsWork },
    };

    for (const auto& c : cases)
    {
        if (! c.applies)
            continue;
        SCOPED_TRACE (c.what);
        SaveFixture f;
        const auto old = f.userFolder().getChildFile ("old.corvane");
        ASSERT_TRUE (old.replaceWithText (oldPreset));
        const auto target = c.prepare (f.userFolder());
        // Entry names before the save; comparing them after proves no temporary or partial file
        // was left.
        const auto before = entryNames (f.userFolder());
        // Changes the state, so a file that did get written would differ from the old preset.
        f.processor.findParameter ("Mix")->setValue (0.5f);
        {
            // The optional confines the limit to this block, so it is lifted before the checks
            // read any files.
            std::optional<cvl::test::ScopedFileSizeLimit> limit;
            if (c.fileSizeLimit != RLIM_INFINITY)
                limit.emplace (c.fileSizeLimit);
            f.save (target);
        }
        ::chmod (f.userFolder().getFullPathName().toRawUTF8(), 0755);

        EXPECT_FALSE (f.root.hasProperty ("request_save_to_path"));
        EXPECT_EQ (f.root["current_preset_name"].toString(), "init");
        EXPECT_EQ (old.loadFileAsString(), oldPreset);
        EXPECT_EQ (entryNames (f.userFolder()), before);
        // Exactly one message per failed save.
        ASSERT_EQ (f.messages.size(), 1u);
        EXPECT_EQ (f.messages[0].first, "Failed to save preset.");
        EXPECT_TRUE (
            f.messages[0].second.startsWith ("Failed to save preset to path " + target.getFullPathName()))
            << f.messages[0].second;
        // The reason comes from the system error text and is matched as a substring.
        EXPECT_TRUE (f.messages[0].second.contains (c.reason)) << f.messages[0].second;
    }
}

// A real full disk and a real read-only file system, where this process may mount a small tmpfs.
TEST (PresetSave, AFullOrReadOnlyFileSystemKeepsTheOldPreset)
{
    SaveFixture f;
    const auto small = f.userFolder().getChildFile ("small");
    // Mounts a 16k tmpfs on a subfolder of the user folder; the test is skipped where mounting is
    // not permitted.
    cvl::test::ScopedTmpfs tmpfs (small, "16k");
    if (! tmpfs.isMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const auto old = small.getChildFile ("old.corvane");
    ASSERT_TRUE (old.replaceWithText (oldPreset));
    // Leaves less room than a state needs.
    ASSERT_TRUE (small.getChildFile ("filler").replaceWithText (juce::String::repeatedString ("x", 4096)));

    f.save (old);
    ASSERT_EQ (f.messages.size(), 1u);
    EXPECT_TRUE (f.messages.back().second.contains ("No space left on device")) << f.messages.back().second;
    EXPECT_EQ (old.loadFileAsString(), oldPreset);
    // Only these two names remain, so the failed write left no temporary file behind.
    EXPECT_EQ (entryNames (small), juce::StringArray ({ "filler", "old.corvane" }));

    // Remounting read-only makes a second save fail on the same file for a different reason.
    ASSERT_TRUE (tmpfs.remountReadOnly());
    f.save (old);
    // The count grows to 2: one message per failed save.
    ASSERT_EQ (f.messages.size(), 2u);
    EXPECT_TRUE (f.messages.back().second.contains ("Read-only file system")) << f.messages.back().second;
    EXPECT_EQ (old.loadFileAsString(), oldPreset);
    EXPECT_EQ (f.root["current_preset_name"].toString(), "init");
}

TEST (PresetSave, AUserFolderDeletedWhileRunningIsCreatedAgainBySaving)
{
    SaveFixture f;
    // The folder is deleted after the scan; the save must create it again rather than report a
    // failure.
    f.userFolder().deleteRecursively();
    const auto file = f.userFolder().getChildFile ("back.corvane");
    f.save (file);
    EXPECT_TRUE (f.messages.empty());
    EXPECT_EQ (f.root["current_preset_name"].toString(), "back");
    juce::MemoryBlock state;
    f.processor.getStateInformation (state);
    // The file holds exactly the processor's current state.
    EXPECT_EQ (file.loadFileAsString(), state.toString());
}

// A FIFO or a link to an endless device named as a preset loads nothing and does not block.
TEST (PresetSave, SelectingAPresetThatIsNotARegularFileLoadsNothing)
{
    SaveFixture f;
    const auto fifo = f.userFolder().getChildFile ("pipe.corvane");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto zero = f.userFolder().getChildFile ("zero.corvane");
    // Reading a link to /dev/zero never reaches the end of the file.
    ASSERT_EQ (::symlink ("/dev/zero", zero.getFullPathName().toRawUTF8()), 0);

    for (const auto& file : { fifo, zero })
    {
        // A hand-built, selected file node is passed straight to onTreeSelectionChanged, without
        // going through the model's tree.
        juce::ValueTree node ("file");
        node.setProperty ("path", file.getFullPathName(), nullptr);
        node.setProperty ("file_type", 2, nullptr);
        node.setProperty ("is_selected", true, nullptr);
        f.sync->onTreeSelectionChanged (node);
        // The name stays init, so neither target was loaded.
        EXPECT_EQ (f.root["current_preset_name"].toString(), "init") << file.getFileName();
    }
}
