/*
 * Loads a plugin, calls an entry found by name, and checks that failed lookups give null and leave
 * a reason to read.
 */
#include "platform/dynamic_library.h"

#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"

namespace {

TEST(PlatformLibrary, LoadsByPathAndFindsEntriesByName) {
  void* lib = PlatformLoadLibrary(TEST_PLUGIN_PATH);
  ASSERT_NE(lib, nullptr) << PlatformLibraryError();
  // The cast must match the plugin function's real signature, since the lookup knows just its
  // name.
  auto entry = reinterpret_cast<int (*)(int)>(PlatformGetEntry(lib, "TarvenTestEntry"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(20), 41);
  EXPECT_EQ(PlatformGetEntry(lib, "NoSuchEntry"), nullptr);
  EXPECT_STRNE(PlatformLibraryError(), "");
  PlatformFreeLibrary(lib);
}

TEST(PlatformLibrary, MissingLibraryGivesNullAndAReason) {
  EXPECT_EQ(PlatformLoadLibrary("no_such_library_here.so"), nullptr);
  EXPECT_STRNE(PlatformLibraryError(), "");
  EXPECT_EQ(PlatformLoadLibrary(nullptr), nullptr);
  EXPECT_EQ(PlatformGetEntry(nullptr, "x"), nullptr);
}

TEST(PlatformLibrary, ExecutableFolderIsAbsolute) {
  const std::string folder = PlatformExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  // Without a closing slash, callers must add one before a file name.
  EXPECT_NE(folder.back(), '/');
}

}  // namespace
