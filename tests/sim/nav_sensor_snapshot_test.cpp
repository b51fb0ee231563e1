// The navigation sensors in snapshots: every sensor brought to a working
// state (tuned, station found, aligning, keying, under test), saved, disturbed
// and restored; and an older file that lacks some of their members.
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "nav_sensor_fixture.h"
#include "ndb/nav_links.h"
#include "sim/csnvadf.h"
#include "sim/csnvdme.h"
#include "sim/csnvgps.h"
#include "sim/csnviru.h"
#include "sim/csnvlrra.h"
#include "sim/csnvmkr.h"
#include "sim/csnvvhf.h"
#include "sim/cswrd.h"
#include "sim/nav_sensor_constants.h"
#include "snap/snap_file.h"
#include "snap/snap_test_files.h"
#include "snap/snap_transfer.h"
#include "support/temp_dir.h"

namespace {

// On final approach to LSXB runway 34 over its middle marker: XMD (VOR/DME,
// 112.70 MHz) some 18 NM east, the runway's ILS IXBA on 111.10 MHz ahead,
// beacon XA (375 kHz) 35 NM north-east.
constexpr double kMm34Lat = 47.0 + 1.0 / 60 + 46.62 / 3600, kMm34Lon = 7.0 + 57.0 / 60 + 33.95 / 3600;

template <class T>
void Append(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// One participant's record in a saved file.
struct FileRecord {
  std::string cls, inst, data;
};

// The participants' records of a saved file, in file order.
std::vector<FileRecord> ReadRecords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto i32 = [&bytes](size_t at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  std::vector<FileRecord> records;
  std::vector<int32_t> offsets;
  size_t at = 16 + 144;
  for (int32_t n = i32(at); n != 0; n = i32(at)) {
    FileRecord r;
    r.cls = bytes.substr(at + 4, n);
    at += 4 + n;
    r.inst = bytes.substr(at + 4, i32(at));
    at += 4 + r.inst.size();
    offsets.push_back(i32(at));
    at += 4;
    records.push_back(r);
  }
  offsets.push_back(i32(at + 4));
  for (size_t k = 0; k < records.size(); ++k)
    records[k].data = bytes.substr(offsets[k], offsets[k + 1] - offsets[k]);
  return records;
}

class NavSensorSnapshotTest : public NavSensorTest {
 protected:
  void SetUp() override {
    NavSensorTest::SetUp();
    harness.SetSlot<kSlotCSHWWRP_VUSK>(&radarPanel);
    harness.SetSlot<kSlotCSEIDEU>(deu.get());
    OptionsDat.SetValue(kNavSensorSection, kWrdPanelTypeKey, "2");
    SNAPsetScratchFolder(dir.Str().c_str());
    SNAPsetHooks({});
    SNAPuseNavLinks();
  }
  void TearDown() override {
    SNAPsetHooks({});
    SNAPsetScratchFolder(nullptr);
    OptionsDat.SetValue(kNavSensorSection, kWrdPanelTypeKey, "0");
  }

  // Every sensor at work: the receivers tuned and on their stations, the
  // inertial unit aligning on an entered position, the ADF under test, the
  // marker receiver keying, the radar scanning.
  void BringUp() {
    At(kMm34Lat, kMm34Lon, 2300, 500);
    aero.magneticHeading = 340.0;
    aero.trueHeading = 341.0;
    aero.groundSpeed = 0.0;  // the inertial unit aligns only while stopped
    aero.bankAngle = 3.0;
    env.sensorAltitude = 2300;
    env.magneticVariation = -1.0;
    nav1.frequency = 112.70;
    nav2.frequency = 111.10;
    mcp.captainCourse = 70;
    mcp.firstOfficerCourse = 340;
    adfPanel.adf1Frequency = 375.0;
    adfPanel.adf1Mode = 2;
    radarPanel.wxrMode[0] = 5;
    radarPanel.side[0].wxrSetting = -2;
    deu->rangeFlags[3] = 1;
    Start();
    fmc->positionFlags52926[0] = 1;
    fmc->position52928[0] = static_cast<float>(kMm34Lat + 0.01);
    fmc->position52928[1] = static_cast<float>(kMm34Lon - 0.02);
    Frames(45);  // past the identification delay
    adfPanel.adf1Test = 1;
    Frames(12);
    // Saved while the middle marker's lamp is lit and keying.
    for (int i = 0; i < 20 && !(mkr->output.middleLamp && mkr->keyingTimer > 0.0); ++i) Frames(1);
  }

  // The test-owned input blocks, to put back after a disturbance.
  struct Inputs {
    CSENVOutput env;
    CSAEROOutput aero;
    CSHWNAVOutput nav1, nav2;
    CSHWMCPOutput mcp;
    CSHWADF_PELNOROutput adf;
    CSHWWRP_VUSKOutput radar;
    std::unique_ptr<CIOSOutput> ios;
    std::unique_ptr<FmcOutputBlock> fmc;
    std::unique_ptr<CSEIDEUOutput> deu;
  };
  Inputs KeepInputs() const {
    return {env,
            aero,
            nav1,
            nav2,
            mcp,
            adfPanel,
            radarPanel,
            std::make_unique<CIOSOutput>(*ios),
            std::make_unique<FmcOutputBlock>(*fmc),
            std::make_unique<CSEIDEUOutput>(*deu)};
  }
  void PutBack(const Inputs& i) {
    env = i.env;
    aero = i.aero;
    nav1 = i.nav1;
    nav2 = i.nav2;
    mcp = i.mcp;
    adfPanel = i.adf;
    radarPanel = i.radar;
    *ios = *i.ios;
    *fmc = *i.fmc;
    *deu = *i.deu;
  }
  // Everything else happens: the aircraft elsewhere and moving, other
  // frequencies, the test released, failures.
  void Disturb() {
    env.latitude += 1.5;
    env.longitude -= 0.7;
    env.heightAboveGround = 9000;
    aero.groundSpeed = 250;
    nav1.frequency = 113.40;
    nav2.frequency = 109.30;
    adfPanel.adf1Frequency = 999.0;
    adfPanel.adf1Test = 0;
    radarPanel.wxrMode[0] = 1;
    deu->rangeFlags[3] = 0;
    deu->rangeFlags[6] = 1;
    AddItem("IRU 1 FAIL", 1);
    Frames(40);
  }

  TempDir dir{"navsnap"};
  CSHWWRP_VUSKOutput radarPanel{};
  std::unique_ptr<CSEIDEUOutput> deu = std::make_unique<CSEIDEUOutput>();

  std::unique_ptr<CSNVIRU> iru = std::make_unique<CSNVIRU>("CSNVIRU@cSIRU1", 0);
  std::unique_ptr<CSNVGPS> gps = std::make_unique<CSNVGPS>("CSNVGPS@cSGPS1", 0);
  std::unique_ptr<CSNVLRRA> ra = std::make_unique<CSNVLRRA>("CSNVLRRA@cSLRRA1", 0);
  std::unique_ptr<CSNVVHF> vhf1 = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF1", 0);
  std::unique_ptr<CSNVVHF> vhf2 = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF2", 1);
  std::unique_ptr<CSNVDME> dme = std::make_unique<CSNVDME>("CSNVDME@cSNVDME1", 0);
  std::unique_ptr<CSNVADF> adf = std::make_unique<CSNVADF>("CSNVADF@cSADF1", 0);
  std::unique_ptr<CSNVMKR> mkr = std::make_unique<CSNVMKR>();
  std::unique_ptr<CSWRD> radar = std::make_unique<CSWRD>("CSWRD@cSWRD1", 0);

  // Each sensor's published block, and the own state it carries from frame
  // to frame (station records by address: a restore finds the same ones).
  struct Sensor {
    const char* name;
    std::function<std::string()> block, state;
  };
  template <class T>
  static std::string Bytes(const T& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
  }
  std::vector<Sensor> Sensors() {
    return {
        {"inertial reference", [this] { return Bytes(iru->output); },
         [this] {
           std::string s;
           Append(s, iru->alignTimer);
           Append(s, iru->alignTimeRequired);
           Append(s, iru->latchedLatitude);
           Append(s, iru->acceptedLatitude);
           Append(s, iru->acceptedLongitude);
           Append(s, iru->alignState);
           Append(s, iru->positionCheck);
           Append(s, iru->bothLatched);
           return s;
         }},
        {"gps", [this] { return Bytes(gps->output); },
         [this] {
           std::string s;
           Append(s, gps->northVelocity);
           Append(s, gps->eastVelocity);
           Append(s, gps->receiverStatus);
           return s;
         }},
        {"radio altimeter", [this] { return Bytes(ra->output); }, [] { return std::string(); }},
        {"vhf 1 on a VOR", [this] { return Bytes(vhf1->output); },
         [this] {
           std::string s;
           Append(s, vhf1->bearingStation);
           Append(s, vhf1->distanceStation);
           Append(s, vhf1->ils);
           Append(s, vhf1->workingChannel);
           Append(s, vhf1->previousChannel);
           Append(s, vhf1->tuningTimer);
           Append(s, vhf1->identTimer.ramp);
           Append(s, vhf1->identTimer.output);
           return s;
         }},
        {"vhf 2 on an ILS", [this] { return Bytes(vhf2->output); },
         [this] {
           std::string s;
           Append(s, vhf2->ils);
           Append(s, vhf2->bearingStation);
           Append(s, vhf2->workingChannel);
           Append(s, vhf2->coneTimer);
           Append(s, vhf2->identTimer.ramp);
           return s;
         }},
        {"dme", [this] { return Bytes(dme->output); },
         [this] {
           std::string s;
           Append(s, dme->previousFrequency);
           Append(s, dme->tuningTimer);
           Append(s, dme->dmeLatitude);
           Append(s, dme->elevation);
           Append(s, dme->bias);
           Append(s, dme->dmeFailed);
           Append(s, dme->storedIdent);
           return s;
         }},
        {"adf", [this] { return Bytes(adf->output); },
         [this] {
           std::string s;
           Append(s, adf->working);
           Append(s, adf->testTimer);
           Append(s, adf->beaconFailed);
           return s;
         }},
        {"marker", [this] { return Bytes(mkr->output); },
         [this] {
           std::string s;
           Append(s, mkr->keyingTimer);
           Append(s, mkr->failureItem);
           return s;
         }},
        {"weather radar", [this] { return Bytes(radar->output); },
         [this] {
           std::string s;
           // The input block's values the record holds (its flags it does not).
           const WrdInputs& in = radar->in;
           Append(s, radar->tiltTangent);
           Append(s, radar->generated);
           Append(s, +in.displayRange);
           Append(s, +in.tilt);
           Append(s, +in.operatingStatus);
           return s;
         }},
    };
  }
  // Blocks and states of all sensors, in table order.
  std::vector<std::string> Blocks() {
    std::vector<std::string> v;
    for (const Sensor& s : Sensors()) v.push_back(s.block());
    return v;
  }
  std::vector<std::string> States() {
    std::vector<std::string> v;
    for (const Sensor& s : Sensors()) v.push_back(s.state());
    return v;
  }
};

TEST_F(NavSensorSnapshotTest, EverySensorComesBackAsSavedAndRunsOnAsBefore) {
  BringUp();
  // The working state this test is about.
  ASSERT_EQ(+iru->output.alignState, 1);
  ASSERT_EQ(+iru->bothLatched, 1);
  ASSERT_NE(vhf1->bearingStation, nullptr);
  ASSERT_NE(vhf2->ils, nullptr);
  ASSERT_EQ(std::string(TextView(vhf1->output.ident)), "XMD");
  ASSERT_EQ(+dme->output.valid, 1);
  ASSERT_EQ(+adf->output.valid, 1);
  ASSERT_GT(adf->testTimer, 0.0);
  ASSERT_EQ(+mkr->output.middleLamp, 1);
  ASSERT_GT(mkr->keyingTimer, 0.0);
  ASSERT_GE(mkr->lastMarker, 0);
  ASSERT_EQ(+radar->output.operatingStatus, 1);
  ASSERT_GT(ra->output.radioAltitude, 0.0);

  const Inputs inputs = KeepInputs();
  const auto blocks = Blocks(), states = States();
  ASSERT_EQ(SNAPsaveFile("sensors.snp", dir.Str().c_str()), 0);
  Frames(20);
  const auto blocksLater = Blocks(), statesLater = States();

  PutBack(inputs);
  Disturb();
  const auto sensors = Sensors();
  const auto disturbed = Blocks();
  for (size_t i = 0; i < sensors.size(); ++i)
    EXPECT_NE(disturbed[i], blocks[i]) << sensors[i].name << ": the disturbance left it as saved";

  ASSERT_EQ(SNAPloadFile("sensors.snp", dir.Str().c_str()), 0);
  const auto restored = Blocks(), restoredStates = States();
  for (size_t i = 0; i < sensors.size(); ++i) {
    EXPECT_EQ(restored[i], blocks[i]) << sensors[i].name << " block";
    EXPECT_EQ(restoredStates[i], states[i]) << sensors[i].name << " state";
  }
  PutBack(inputs);
  Frames(20);
  const auto runOn = Blocks(), statesOn = States();
  for (size_t i = 0; i < sensors.size(); ++i) {
    EXPECT_EQ(runOn[i], blocksLater[i]) << sensors[i].name << " block, 2 s after the restore";
    EXPECT_EQ(statesOn[i], statesLater[i]) << sensors[i].name << " state, 2 s after the restore";
  }
}

// Every record has its fixed size (the receivers' with one byte for each
// navigation link to no station, 63 for one to a station).
TEST_F(NavSensorSnapshotTest, RecordsHaveTheirFixedSizes) {
  BringUp();
  ASSERT_EQ(SNAPsaveFile("sizes.snp", dir.Str().c_str()), 0);
  std::map<std::string, size_t> sizes;
  for (const FileRecord& r : ReadRecords((dir / "sizes.snp").string()))
    sizes[r.cls + "@" + r.inst] = r.data.size();
  auto links = [](std::initializer_list<const void*> stations) {
    size_t n = 0;
    for (const void* s : stations) n += s ? 63 : 1;
    return n;
  };
  EXPECT_EQ(sizes.at("CSNVIRU@cSIRU1"), 568u);
  EXPECT_EQ(sizes.at("CSNVGPS@cSGPS1"), 480u);
  EXPECT_EQ(sizes.at("CSNVLRRA@cSLRRA1"), 14u);
  EXPECT_EQ(sizes.at("CSNVADF@cSADF1"), 74u);
  EXPECT_EQ(sizes.at("CSNVMKR@cSNVMKR1"), 101u);
  EXPECT_EQ(sizes.at("CSWRD@cSWRD1"), 2893u);
  EXPECT_EQ(sizes.at("CSNVDME@cSNVDME1"), 672u + links({dme->found}));
  EXPECT_EQ(sizes.at("CSNVVHF@cSNVVHF1"),
            207u + links({vhf1->distanceStation, vhf1->ils, vhf1->bearingStation}));
  EXPECT_EQ(sizes.at("CSNVVHF@cSNVVHF2"),
            207u + links({vhf2->distanceStation, vhf2->ils, vhf2->bearingStation}));
}

// Members a version 2 file does not hold: the VHF receiver's step (added in
// version 3), the DME's failure flags, stored identifiers and three arrays
// and one value of the marker receiver (version 4), and all of the weather
// radar (version 6).
std::string WithoutRange(std::string data, size_t fromEnd, size_t size) {
  return data.erase(data.size() - fromEnd, size);
}

TEST_F(NavSensorSnapshotTest, OlderFilesRestoreWhatTheyHoldAndKeepTheRest) {
  BringUp();
  const Inputs inputs = KeepInputs();
  const auto blocks = Blocks();
  ASSERT_EQ(SNAPsaveFile("current.snp", dir.Str().c_str()), 0);
  const auto saved = ReadRecords((dir / "current.snp").string());

  for (int version : {2, 1}) {
    SCOPED_TRACE(version);
    std::vector<SnapFileBuilder::Entry> entries;
    constexpr size_t k = kDmeChannels;
    for (FileRecord r : saved) {
      // Counted from the end of the record, the earliest first.
      if (r.cls == "CSNVVHF") {
        if (version < 2) {
          r.data = WithoutRange(r.data, 174, 1);  // the station's navaid status
          r.data = WithoutRange(r.data, 141, 4);  // the true course
        }
        r.data = WithoutRange(r.data, 8 + 17 + 8 + 16 + 8, 8);  // dt
      }
      if (r.cls == "CSNVDME") {
        r.data = WithoutRange(r.data, 8 + 8 * k * 9 + 2 + k, k);  // failure flags
        r.data = WithoutRange(r.data, 8 + 8 * k * 9, 8 * k);      // stored identifiers
        r.data = WithoutRange(r.data, 8 + 8 * k * 6, 8 * k);      // a reserved array
        r.data = WithoutRange(r.data, 8 + 8 * k * 3, 2 * 8 * k);  // two reserved arrays
      }
      if (r.cls == "CSNVMKR") r.data = WithoutRange(r.data, 4 + 3 * 17 + 8 + 8 + 8, 8);  // a reserved value
      if (r.cls == "CSWRD") r.data.clear();
      entries.push_back({r.cls, r.inst, r.data});
    }
    SnapFileBuilder file;
    file.Magic(version == 1 ? "XXXX_VER001" : "XXXX_VER002")
        .Header()
        .Participants(entries)
        .Globals(kSnapShownPanelsOld, "", 0);
    std::ofstream(dir / "old.snp", std::ios::binary) << file.bytes;

    PutBack(inputs);
    Disturb();
    // Values of the members the file lacks, which the restore must leave alone.
    vhf1->dt = 0.05;
    vhf1->output.trueCourse = 123.0f;
    vhf1->output.navaidStatus = 0x40;
    dme->dmeFailed[0] = 1;
    std::strcpy(dme->storedIdent[0], "QQQ");
    dme->reservedChannelValues[2][5] = 4.5;
    mkr->reservedValue = 7.5;
    const std::string radarBlock = Bytes(radar->output);
    const double tilt = radar->tiltTangent;

    ASSERT_EQ(SNAPloadFile("old.snp", dir.Str().c_str()), 0);
    if (version < 2) {
      EXPECT_EQ(+vhf1->output.trueCourse, 123.0f);
      EXPECT_EQ(+vhf1->output.navaidStatus, 0x40);
      // The rest of both receivers' blocks is as saved.
      for (const auto& [receiver, index] : {std::pair{vhf1.get(), 3}, std::pair{vhf2.get(), 4}}) {
        CSNVVHFOutput savedBlock;
        std::memcpy(&savedBlock, blocks[index].data(), sizeof savedBlock);
        receiver->output.trueCourse = savedBlock.trueCourse;
        receiver->output.navaidStatus = savedBlock.navaidStatus;
      }
    }
    const auto sensors = Sensors();
    const auto restored = Blocks();
    for (size_t i = 0; i < sensors.size(); ++i) {
      if (std::string(sensors[i].name) == "weather radar") continue;
      EXPECT_EQ(restored[i], blocks[i]) << sensors[i].name << " block";
    }
    EXPECT_NE(vhf1->bearingStation, nullptr);
    EXPECT_EQ(vhf1->dt, 0.05);
    EXPECT_EQ(+dme->dmeFailed[0], 1);
    EXPECT_STREQ(dme->storedIdent[0], "QQQ");
    EXPECT_EQ(dme->reservedChannelValues[2][5], 4.5);
    EXPECT_EQ(mkr->reservedValue, 7.5);
    EXPECT_EQ(Bytes(radar->output), radarBlock);
    EXPECT_EQ(radar->tiltTangent, tilt);
  }
}

}  // namespace
