/*
 * Creates files with CreateNewFile in a temporary directory and reads them back by name, to check
 * that bytes arrive unchanged and that a taken name or a missing directory gives an empty handle.
 */
#include "common/platform_file.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(CreateNewFile, MakesAFileThatIsWrittenInBinary) {
    TempDir dir;
    FileHandle file = CreateNewFile(dir / "new.download");
    ASSERT_TRUE(file) << std::strerror(errno);
    // The length 8 is given because the bytes hold a NUL, where a plain C string would end and
    // lose the c.
    const std::string bytes("a\r\nb\n\x1a\0c", 8);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
    EXPECT_EQ(std::fclose(file.release()), 0);
    EXPECT_EQ(ReadFile(dir / "new.download"), bytes);
}

// Another run's file of that name is never opened, let alone emptied.
TEST(CreateNewFile, RefusesANameThatIsTaken) {
    TempDir dir;
    WriteFile(dir / "taken.download", "another run's bytes");
    errno = 0;
    EXPECT_FALSE(CreateNewFile(dir / "taken.download"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadFile(dir / "taken.download"), "another run's bytes");
    EXPECT_FALSE(CreateNewFile(dir / "missing" / "x.download"));
}

}  // namespace
}  // namespace tarvonel
