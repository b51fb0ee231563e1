// The text and binary forms of a database give the same records, and the
// writer's text form reads back to the same records as the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "build_paths.h"
#include "ndb/loader.h"
#include "ndb/writer.h"
#include "ndb_dump.h"
#include "ndb_fixture.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

class FileForms : public NdbTest {
 protected:
  std::string Load(const std::string& dir, NdbDumpOptions options = {}) {
    MessageCapture messages;
    db.previousDir.clear();
    EXPECT_EQ(NDBload(dir.c_str()), 1) << dir;
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    return NdbDump(db, options);
  }
};

TEST_F(FileForms, BundledBinaryCopyGivesTheRecordsOfTheTextFiles) {
  // The binary form carries no approach values and no airport links of
  // terminal waypoints; everything else must match byte for byte.
  const NdbDumpOptions options{false, false};
  const std::string text = Load(TARVEN_SAMPLE_NDB, options);
  const std::string binary = Load(std::string(TARVEN_SAMPLE_NDB) + "/binary", options);
  EXPECT_EQ(text, binary);
  EXPECT_GT(text.size(), 5000u);  // not two empty stores
}

TEST_F(FileForms, WrittenFormsReadBackToTheSameRecords) {
  const std::string source = Load(TARVEN_SAMPLE_NDB);
  const TempDir root("ndb-forms");
  for (const auto& [name, form] :
       {std::pair{"text", NdbFileForm::kText}, std::pair{"binary", NdbFileForm::kBinary}}) {
    const std::filesystem::path dir = root / name;
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(TARVEN_SAMPLE_NDB) / "config.ndb", dir / "config.ndb");
    std::filesystem::copy_file(std::filesystem::path(TARVEN_SAMPLE_NDB) / "magvar.dat", dir / "magvar.dat");
    ASSERT_EQ(Load(TARVEN_SAMPLE_NDB), source);
    std::string error;
    ASSERT_TRUE(NdbWriteDatabase(db, dir.string(), form, &error)) << error;
    if (form == NdbFileForm::kText) {
      EXPECT_EQ(Load(dir.string()), source);
    } else {
      EXPECT_EQ(Load(dir.string(), {false, false}), NdbDump(db, {false, false}));
    }
  }
}

}  // namespace
