/*
 * Checks how configuration text becomes sections and keys and how values are found again. Parsing
 * tests feed text straight in, while the loading tests go through files in a temporary folder,
 * where Load joins folder and name, reads the file, expands its stored codes and parses the
 * result. Sections accumulate in the object in the order they were read, and lookup stops at the
 * first section whose name matches, ignoring case. Several tests rest on that order, because a
 * repeated section is kept but does not add to or replace the first.
 */
#include "exec/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

// Tells three outcomes apart: a value, "<absent>" when the lookup fails, and "<untouched>" if it
// claims success without writing. The length must not exceed the 512 bytes of the buffer.
std::string Get(ConfigFile& f, const char* section, const char* key, int length = 256) {
  char buf[512] = "<untouched>";
  if (f.Lookup(section, key, buf, length) != 0) return "<absent>";
  return buf;
}

// Expands and then parses, so a test gets the effect of loading without a file.
ConfigFile Parsed(const std::string& text) {
  ConfigFile f("test.cfg");
  f.Parse(ConfigFile::ExpandTokens(text));
  return f;
}

TEST(ConfigFileParse, SectionsKeysAndComments) {
  ConfigFile f("t.cfg");
  f.Parse(
      "orphan=ignored\r\n"
      "[  Paths\t ]  trailing text\r\n"
      "  PATH_DATA = ./data ; where the data lives\r\n"
      "Colour=#112233\r\n"
      "Name = a=b\r\n"
      "NoValue\r\n"
      "Empty=\r\n"
      "Blank= \r\n"
      "[paths]\r\n"
      "PATH_DATA=second\r\n"
      "[Broken\r\n"
      "after=broken header\r\n"
      "; [Commented]\r\n"
      "# also a comment\r\n");
  // The header has blanks and a tab inside its brackets and text after them. The name is trimmed,
  // the rest is ignored, and names match in any case.
  EXPECT_EQ(Get(f, "PATHS", "path_data"), "./data");
  EXPECT_EQ(Get(f, "paths", "Colour"), "<absent>") << "a value cut at # to nothing has no value token";
  // The value ends at the second equals sign, so "a=b" is stored as "a".
  EXPECT_EQ(Get(f, "Paths", "Name"), "a");
  EXPECT_EQ(Get(f, "Paths", "NoValue"), "<absent>");
  EXPECT_EQ(Get(f, "Paths", "Empty"), "<absent>");
  // One blank after the equals sign is enough to make the key exist with an empty value, whereas
  // "Empty=" with nothing behind it counts as absent.
  EXPECT_EQ(Get(f, "Paths", "Blank"), "");
  EXPECT_EQ(Get(f, "Paths", "orphan"), "<absent>");
  // The second [paths] is stored, never found; a malformed header is a key line.
  ASSERT_EQ(f.Sections().size(), 2u);
  EXPECT_EQ(f.Sections()[1].name, "paths");
  EXPECT_EQ(Get(f, "paths", "after"), "<absent>");
  EXPECT_EQ(f.Sections()[1].keys.size(), 2u);
  EXPECT_EQ(Get(f, "Commented", "x"), "<absent>");
}

TEST(ConfigFileParse, ValueCutAtHashAndSemicolon) {
  ConfigFile f = Parsed("[S]\nA=left#right\nB=left;right\n");
  EXPECT_EQ(Get(f, "S", "A"), "left");
  EXPECT_EQ(Get(f, "S", "B"), "left");
}

TEST(ConfigFileParse, LineEndsOfEitherKindReadExactly) {
  // The last line ends with nothing, with a line feed, or with a lone carriage return, which must
  // not become part of the value.
  for (const char* text :
       {"[S]\r\nKEY=value\r\nLAST=end", "[S]\nKEY=value\nLAST=end\n", "[S]\r\nKEY=value\r\nLAST=end\r"}) {
    SCOPED_TRACE(text);
    ConfigFile f = Parsed(text);
    EXPECT_EQ(Get(f, "S", "KEY"), "value");
    EXPECT_EQ(Get(f, "S", "LAST"), "end");
  }
}

TEST(ConfigFileParse, LongLinesAndLongValues) {
  const std::string longValue(4997, 'v');  // "K=" + value: a line of 4,999 characters
  ConfigFile f = Parsed("[S]\nK=" + longValue + "\n");
  char big[5000];
  ASSERT_EQ(f.Lookup("S", "K", big, sizeof big), 0);
  EXPECT_EQ(std::string(big), longValue);
  // A value longer than the caller's buffer is cut and terminated.
  char small[6];
  // Filled with x first, so that a missing terminator would show up in the comparison. Six bytes
  // hold five characters and the terminator.
  std::memset(small, 'x', sizeof small);
  ASSERT_EQ(f.Lookup("S", "K", small, sizeof small), 0);
  EXPECT_STREQ(small, "vvvvv");
}

TEST(ConfigFileParse, StoredCodesExpandBeforeParsing) {
  // 1 '[', 2 ']', 3 '=', 8 CR LF, 0x90 dropped.
  const std::string coded = std::string("\x01Sec\x02\x08Key\x03Va\x90lue\x08");
  EXPECT_EQ(ConfigFile::ExpandTokens(coded), "[Sec]\r\nKey=Value\r\n");
  ConfigFile f = Parsed(coded);
  EXPECT_EQ(Get(f, "Sec", "Key"), "Value");
  // Text without codes passes unchanged, so the same expansion can run on plain files.
  EXPECT_EQ(ConfigFile::ExpandTokens("plain [text]\r\n"), "plain [text]\r\n");
}

TEST(ConfigFileLookup, NullArgumentsAndMissingNamesLeaveTheBufferAlone) {
  ConfigFile f = Parsed("[S]\nK=v\n");
  char buf[8] = "keep";
  EXPECT_NE(f.Lookup(nullptr, "K", buf, 8), 0);
  EXPECT_NE(f.Lookup("S", nullptr, buf, 8), 0);
  EXPECT_NE(f.Lookup("S", "K", nullptr, 8), 0);
  // A length of zero leaves no room even for a terminator, so it fails instead of writing an empty
  // string.
  EXPECT_NE(f.Lookup("S", "K", buf, 0), 0);
  EXPECT_NE(f.Lookup("T", "K", buf, 8), 0);
  EXPECT_NE(f.Lookup("S", "L", buf, 8), 0);
  EXPECT_STREQ(buf, "keep");
}

TEST(ConfigFileSetValue, CreatesSectionAndKeyOrReplacesTheValue) {
  ConfigFile f = Parsed("[S]\nK=old\n");
  // The name differs in case from the stored one, yet it must reach the existing key: a second K
  // added behind it would leave "old" as the value found.
  EXPECT_EQ(f.SetValue("s", "k", "new"), 0);
  EXPECT_EQ(Get(f, "S", "K"), "new");
  EXPECT_EQ(f.SetValue("Overrides", "SPEED", "250"), 0);
  EXPECT_EQ(Get(f, "OVERRIDES", "speed"), "250");
  // An empty value set this way is present, unlike an "Empty=" line in parsed text.
  EXPECT_EQ(f.SetValue("S", "Empty", ""), 0);
  EXPECT_EQ(Get(f, "S", "Empty"), "");
  EXPECT_EQ(f.SetValue(nullptr, "k", "v"), 1);
  EXPECT_EQ(f.SetValue("S", nullptr, "v"), 1);
  EXPECT_EQ(f.SetValue("S", "k", nullptr), 1);
  // A new section becomes the last: following key lines land in it.
  f.ParseLine("Late=1");
  EXPECT_EQ(Get(f, "Overrides", "Late"), "1");
}

class ConfigFileLoad : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) { temp.Write(name, bytes); }
  // Declared before dir, because members are initialised in this order and dir takes its path from
  // it.
  TempDir temp{"cfg"};
  const std::filesystem::path dir = temp.Path();
};

TEST_F(ConfigFileLoad, LoadsAppendsAndLeavesTheFileAlone) {
  const std::string bytes = "[A]\r\nX=\x01one\x02\r\n";
  Write("options.dat", bytes);
  ConfigFile f("options.dat");
  EXPECT_EQ(f.GetPath(), nullptr);
  ASSERT_EQ(f.Load(dir.c_str()), 0);
  EXPECT_EQ(std::string(f.GetPath()), (dir / "options.dat").string());
  // The codes stand inside a value, so the brackets they turn into belong to the value and open no
  // section.
  EXPECT_EQ(Get(f, "A", "X"), "[one]");

  // Loading again appends: the first values still win.
  Write("options.dat", "[A]\nX=two\nY=2\n");
  ASSERT_EQ(f.Load(dir.c_str()), 0);
  EXPECT_EQ(Get(f, "A", "X"), "[one]");
  // The second load stored another [A] with Y in it. The search ends at the first [A], which has
  // no Y.
  EXPECT_EQ(Get(f, "A", "Y"), "<absent>");
  EXPECT_EQ(f.Sections().size(), 2u);

  // The expansion never touches the file, and leaves no temporary behind.
  Write("coded.cfg", bytes);
  ConfigFile g("coded.cfg");
  ASSERT_EQ(g.Load(dir.c_str()), 0);
  std::ifstream in(dir / "coded.cfg", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
  // The two entries are options.dat and coded.cfg.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            2);
}

TEST_F(ConfigFileLoad, FailuresReturnOne) {
  ConfigFile missing("missing.cfg");
  EXPECT_EQ(missing.Load(dir.c_str()), 1);
  EXPECT_EQ(missing.Load(nullptr), 1);
  EXPECT_EQ(missing.Load(std::string(300, 'd').c_str()), 1);

  ConfigFile unnamed(nullptr);
  EXPECT_EQ(unnamed.Load(dir.c_str()), 1);
  ConfigFile overlong(std::string(260, 'n').c_str());
  EXPECT_EQ(overlong.Load(dir.c_str()), 1);

  // Folder and name each fit, together they do not.
  const std::string folder = (dir / std::string(200, 'f')).string();
  std::filesystem::create_directories(folder);
  // The folder's last part has 200 characters and the name 100, so the joined path is over 300
  // long.
  ConfigFile f(std::string(100, 'n').c_str());
  EXPECT_EQ(f.Load(folder.c_str()), 1);
}

TEST_F(ConfigFileLoad, AnythingButAReadableFileFailsWithItsReason) {
  std::filesystem::create_directories(dir / "user.cfg" / "inside");
  // Opening a pipe for reading normally waits for a writer, and none exists here. The loader has
  // to recognise it without getting stuck.
  ASSERT_EQ(mkfifo((dir / "pipe.cfg").c_str(), 0600), 0);
  Write("good.cfg", "[S]\nK=v\n");
  Write("sub/inner.cfg", "[S]\nK=v\n");
  // Names from settings stay in the folder: no "..", no link out of it.
  const std::filesystem::path beside = dir.parent_path() / (dir.filename().string() + "-beside.cfg");
  { std::ofstream(beside) << "[S]\nK=v\n"; }
  // The link's target is a readable, well-formed file, so its place outside the folder is the sole
  // reason to refuse it.
  std::filesystem::create_symlink(beside, dir / "link.cfg");
  {
    std::ofstream huge(dir / "huge.cfg");
    // The four bytes of the header line put the file just over the limit. The rest is one comment
    // line, so nothing but the size is wrong with it.
    huge << "[S]\n" << std::string(kConfigMaxFileBytes, ';');
  }
  struct Case {
    std::string name;
    int result;
    WholeFileResult why;
  };
  for (const Case& c :
       {Case{"user.cfg", 1, WholeFileResult::kFolder}, Case{"pipe.cfg", 1, WholeFileResult::kNotRegular},
        Case{"missing.cfg", 1, WholeFileResult::kMissing}, Case{"good.cfg", 0, WholeFileResult::kOk},
        Case{"sub/inner.cfg", 0, WholeFileResult::kOk}, Case{"link.cfg", 1, WholeFileResult::kOutsideFolder},
        Case{"../" + beside.filename().string(), 1, WholeFileResult::kOutsideFolder},
        Case{"huge.cfg", 1, WholeFileResult::kTooLarge}}) {
    SCOPED_TRACE(c.name);
    ConfigFile f(c.name.c_str());
    EXPECT_EQ(f.Load(dir.c_str()), c.result);
    EXPECT_EQ(f.LoadResult(), c.why);
    // A failed load must not leave a half-filled object behind.
    EXPECT_EQ(f.Sections().size(), c.result == 0 ? 1u : 0u);
  }
  // This file lies next to the temporary folder, not in it, so removing the folder would leave it
  // behind.
  std::filesystem::remove(beside);
  ConfigFile unset("user.cfg");
  EXPECT_EQ(unset.Load(""), 1);
  EXPECT_EQ(unset.LoadResult(), WholeFileResult::kMissing) << "an empty folder setting is a missing file";
}

}  // namespace
