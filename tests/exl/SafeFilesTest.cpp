/*
 * Tests AtomicFileWriter and BoundedFileReader on POSIX file systems in temporary folders. A
 * successful replace must leave exactly the new bytes, the old permissions and no extra folder
 * entry, and it must write through a symbolic link instead of replacing the link. A failed replace
 * must keep the old file byte for byte, leave no temporary file and return a message containing
 * the system's reason. Failures come from prepared paths, a forked child under a file-size limit,
 * and a small tmpfs that is filled and then remounted read-only; the reader and
 * renameWithoutReplacing are checked case by case as well.
 */
#include "support/FileSystemFaults.h"
#include "support/TemporaryFolder.h"

#include <exl_processor/exl_processor.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

namespace
{
using cvl::test::entryNames;

// The old file's text, which every failing case checks for afterwards.
const juce::String oldContent = "<state><param id=\"Mix\" val=\"0.25\"/></state>";

// Repeating a … z byte by byte lets a comparison catch a short or shifted write.
juce::MemoryBlock largeContent (size_t bytes)
{
    juce::MemoryBlock block (bytes);
    for (size_t i = 0; i < bytes; ++i)
        static_cast<char*> (block.getData())[i] = static_cast<char> ('a' + i % 26);
    return block;
}

// Runs a save in a child process under a file-size limit, so that nothing in this process is limited;
// the child reports the writer's message through a pipe.
juce::String replaceUnderFileSizeLimit (const juce::File& target, const juce::MemoryBlock& content,
                                        rlim_t limitBytes)
{
    // The pipe carries the child's result back, since the child cannot report through this
    // process's test state.
    int channel[2];
    if (::pipe (channel) != 0)
        return "no pipe";
    const auto child = ::fork();
    // In the child, SIGXFSZ is ignored so that passing the limit makes the write fail with an
    // error instead of killing the process; soft and hard limits are both set.
    if (child == 0)
    {
        ::close (channel[0]);
        ::signal (SIGXFSZ, SIG_IGN);
        rlimit limit{ limitBytes, limitBytes };
        ::setrlimit (RLIMIT_FSIZE, &limit);
        const auto result =
            exl::AtomicFileWriter::replaceWithData (target, content.getData(), content.getSize());
        const auto message = result.wasOk() ? std::string ("ok") : result.getErrorMessage().toStdString();
        // The child writes "ok" or the writer's message, then leaves through _exit so no handlers
        // or destructors of the copied process run.
        [[maybe_unused]] const auto written = ::write (channel[1], message.data(), message.size());
        ::_exit (0);
    }
    ::close (channel[1]);
    std::string message;
    char buffer[256];
    // Reads until end of file, which arrives once the child's end is closed, since the parent has
    // already closed its own write end.
    for (ssize_t n; (n = ::read (channel[0], buffer, sizeof (buffer))) > 0;)
        message.append (buffer, static_cast<size_t> (n));
    ::close (channel[0]);
    int status = 0;
    ::waitpid (child, &status, 0);
    return juce::String (message);
}
} // namespace

TEST (AtomicFileWriter, ReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporaryFile)
{
    cvl::test::TemporaryFolder folder;
    const auto target = folder.child ("preset.corvane");
    // The mode is set to 0640 before the replace so the test can see it carried over to the new
    // file.
    ASSERT_TRUE (target.replaceWithText (oldContent));
    ::chmod (target.getFullPathName().toRawUTF8(), 0640);

    const auto content = largeContent (100000);
    const auto result = exl::AtomicFileWriter::replaceWithData (target, content.getData(), content.getSize());
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    juce::MemoryBlock written;
    ASSERT_TRUE (target.loadFileAsData (written));
    EXPECT_EQ (written, content);
    struct stat status
    {
    };
    ::stat (target.getFullPathName().toRawUTF8(), &status);
    // The 07777 mask drops the file-type bits and keeps only permission bits.
    EXPECT_EQ (status.st_mode & 07777, 0640u);
    // The folder holds only the target, so no temporary file was left behind.
    EXPECT_EQ (entryNames (folder.get()), juce::StringArray ("preset.corvane"));

    // A new file in a folder that holds nothing yet.
    const auto fresh = folder.child ("fresh.corvane");
    ASSERT_TRUE (exl::AtomicFileWriter::replaceWithData (fresh, "x", 1).wasOk());
    EXPECT_EQ (fresh.loadFileAsString(), "x");
}

TEST (AtomicFileWriter, ALinkToARegularFileStaysALinkAndItsFileIsReplaced)
{
    cvl::test::TemporaryFolder folder;
    const auto real = folder.child ("real.corvane");
    ASSERT_TRUE (real.replaceWithText (oldContent));
    const auto link = folder.child ("link.corvane");
    ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    // The write goes through the link: the link stays a link and the real file gets the new text.
    ASSERT_TRUE (exl::AtomicFileWriter::replaceWithData (link, "new", 3).wasOk());
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (real.loadFileAsString(), "new");
    // Exactly the two entries remain, with no temporary file beside them.
    EXPECT_EQ (entryNames (folder.get()), juce::StringArray ({ "link.corvane", "real.corvane" }));
}

// Every way a save can fail that this process can bring about: the old file is byte for byte intact,
// no temporary file remains and the message names the reason.
TEST (AtomicFileWriter, AFailedSaveKeepsTheOldFileRemovesItsTemporaryFileAndSaysWhy)
{
    cvl::test::TemporaryFolder scratch;
    // The permission case runs only when this helper reports that permissions stop writing in the
    // scratch folder.
    const auto permissionsWork = cvl::test::permissionsStopWriting (scratch.get());

    struct Case
    {
        const char* what;
        // Prepares the folder (which holds the old file "old.corvane") and returns the path to write.
        std::function<juce::File (const juce::File& folder)> prepare;
        const char* reason;
        bool applies = true;
    };
    // 200000 bytes, far more than the old file, so a failure can happen part way through writing.
    const auto content = largeContent (200000);
    const Case cases[] = {
        { "a folder in the path is a file",
          [] (const juce::File& folder)
          {
              folder.getChildFile ("plain").replaceWithText ("a file");
              return folder.getChildFile ("plain/new.corvane");
          },
          "Not a directory" },
        { "the target is a folder",
          [] (const juce::File& folder)
          {
              folder.getChildFile ("taken.corvane").createDirectory();
              return folder.getChildFile ("taken.corvane");
          },
          "Is a directory" },
        { "the target is a FIFO",
          [] (const juce::File& folder)
          {
              ::mkfifo (folder.getChildFile ("pipe.corvane").getFullPathName().toRawUTF8(), 0644);
              return folder.getChildFile ("pipe.corvane");
          },
          "not a regular file" },
        { "the target is a link to a device",
          [] (const juce::File& folder)
          {
              [[maybe_unused]] const auto linked =
                  ::symlink ("/dev/null", folder.getChildFile ("null.corvane").getFullPathName().toRawUTF8());
              return folder.getChildFile ("null.corvane");
          },
          "not a regular file" },
        { "the folder is missing",
          [] (const juce::File& folder) { return folder.getChildFile ("gone/new.corvane"); },
          "No such file or directory" },
        { "a folder without write access that holds a writable file",
          [] (const juce::File& folder)
          {
              // The old file stays writable while the folder loses write access (mode 0555), so
              // only a new entry beside it is refused.
              folder.setReadOnly (false, false);
              ::chmod (folder.getFullPathName().toRawUTF8(), 0555);
              return folder.getChildFile ("old.corvane");
          },
          "Permission denied", permissionsWork },
    };

    for (const auto& c : cases)
    {
        if (! c.applies)
            continue;
        SCOPED_TRACE (c.what);
        cvl::test::TemporaryFolder temporary;
        const auto folder = temporary.child ("presets");
        // Each case gets a fresh "presets" folder holding "old.corvane" before its own preparation
        // runs.
        folder.createDirectory();
        ASSERT_TRUE (folder.getChildFile ("old.corvane").replaceWithText (oldContent));
        const auto target = c.prepare (folder);
        const auto before = entryNames (folder);

        const auto result =
            exl::AtomicFileWriter::replaceWithData (target, content.getData(), content.getSize());
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
        EXPECT_EQ (folder.getChildFile ("old.corvane").loadFileAsString(), oldContent);
        // Comparing the entries with the list taken before the write proves no temporary file
        // remains.
        EXPECT_EQ (entryNames (folder), before);
    }

    // A file-size limit stops the write part way, as a full disk does.
    {
        SCOPED_TRACE ("a file-size limit");
        const auto target = scratch.child ("old.corvane");
        ASSERT_TRUE (target.replaceWithText (oldContent));
        const auto before = entryNames (scratch.get());
        // A 4096-byte limit is far below the 200000 bytes written, so the write stops part way.
        const auto message = replaceUnderFileSizeLimit (target, content, 4096);
        EXPECT_TRUE (message.contains ("File too large")) << message;
        EXPECT_EQ (target.loadFileAsString(), oldContent);
        EXPECT_EQ (entryNames (scratch.get()), before);
    }
}

// A real full disk and a real read-only file system, where this process may mount a small tmpfs.
TEST (AtomicFileWriter, AFullAndAReadOnlyFileSystemKeepTheOldFile)
{
    cvl::test::TemporaryFolder scratch;
    // A 64 KiB tmpfs cannot hold the 1 MiB content, so the write runs out of space part way.
    cvl::test::ScopedTmpfs tmpfs (scratch.child ("small"), "64k");
    if (! tmpfs.isMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const auto target = scratch.child ("small/old.corvane");
    ASSERT_TRUE (target.replaceWithText (oldContent));
    const auto content = largeContent (1 << 20);

    auto result = exl::AtomicFileWriter::replaceWithData (target, content.getData(), content.getSize());
    EXPECT_TRUE (result.getErrorMessage().contains ("No space left on device")) << result.getErrorMessage();
    EXPECT_EQ (target.loadFileAsString(), oldContent);
    // Only the old file remains on the full file system.
    EXPECT_EQ (entryNames (target.getParentDirectory()), juce::StringArray ("old.corvane"));

    ASSERT_TRUE (tmpfs.remountReadOnly());
    // After the remount even a single byte is refused, and the old file still reads the same.
    result = exl::AtomicFileWriter::replaceWithData (target, "x", 1);
    EXPECT_TRUE (result.getErrorMessage().contains ("Read-only file system")) << result.getErrorMessage();
    EXPECT_EQ (target.loadFileAsString(), oldContent);
}

TEST (BoundedFileReader, ReadsRegularFilesAndRefusesEverythingElseWithoutBlocking)
{
    cvl::test::TemporaryFolder folder;
    const auto preset = folder.child ("a.corvane");
    ASSERT_TRUE (preset.replaceWithText (oldContent));
    const auto fifo = folder.child ("fifo.corvane");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto zero = folder.child ("zero.corvane");
    ASSERT_EQ (::symlink ("/dev/zero", zero.getFullPathName().toRawUTF8()), 0);
    const auto linked = folder.child ("linked.corvane");
    ASSERT_EQ (::symlink (preset.getFullPathName().toRawUTF8(), linked.getFullPathName().toRawUTF8()), 0);
    const auto large = folder.child ("large.corvane");
    // One byte over the reader's default limit.
    const auto content = largeContent (exl::BoundedFileReader::defaultLimitBytes + 1);
    ASSERT_TRUE (large.replaceWithData (content.getData(), content.getSize()));

    struct Case
    {
        juce::File file;
        const char* reason; // nullptr: read
    };
    // A link to a preset is read, while a FIFO, a link to /dev/zero and a folder are refused as
    // not regular before any read could block or run forever.
    const Case cases[] = { { preset, nullptr },
                           { linked, nullptr },
                           { fifo, "not a regular file" },
                           { zero, "not a regular file" },
                           { folder.get(), "not a regular file" },
                           { large, "larger than" },
                           { folder.child ("missing"), "No such file" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        // The block starts as "before" so a failed read can be shown to leave it untouched.
        juce::MemoryBlock block ("before", 6);
        const auto result = exl::BoundedFileReader::read (c.file, block);
        if (c.reason == nullptr)
        {
            ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (block.toString(), oldContent);
        }
        else
        {
            EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
            EXPECT_EQ (block.toString(), "before");
        }
    }
}

TEST (AtomicFileWriter, RenamingNeverReplacesAFileAlreadyThere)
{
    cvl::test::TemporaryFolder folder;
    const auto from = folder.child ("from.corvane");
    const auto taken = folder.child ("taken.corvane");
    ASSERT_TRUE (from.replaceWithText ("from"));
    ASSERT_TRUE (taken.replaceWithText ("taken"));

    const auto refused = exl::AtomicFileWriter::renameWithoutReplacing (from, taken);
    EXPECT_TRUE (refused.failed());
    // An existing target is refused with the system's own "File exists", and both files keep their
    // text.
    EXPECT_EQ (refused.getErrorMessage(), "File exists");
    EXPECT_EQ (from.loadFileAsString(), "from");
    EXPECT_EQ (taken.loadFileAsString(), "taken");

    const auto free = folder.child ("free.corvane");
    EXPECT_TRUE (exl::AtomicFileWriter::renameWithoutReplacing (from, free).wasOk());
    EXPECT_FALSE (from.exists());
    EXPECT_EQ (free.loadFileAsString(), "from");
    // After the successful move "from" no longer exists, so a second rename has nothing to move
    // and fails.
    EXPECT_TRUE (exl::AtomicFileWriter::renameWithoutReplacing (from, folder.child ("x")).failed())
        << "nothing to rename";
}
