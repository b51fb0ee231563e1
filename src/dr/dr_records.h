#pragma once
// The byte layout of a discrepancy-report file: header, index of 254 entries,
// then the record areas at the offsets their entries give. Every integer is
// little-endian; texts are terminated and zero-filled behind the terminator.
#include <cstddef>
#include <cstdint>

constexpr int kDrIndexEntries = 254;
constexpr int kDrMaxRecordNumber = 253;
constexpr char kDrFileTag[8] = "DR FILE";
constexpr size_t kDrProjectNameLength = 23;  // characters kept in the header
constexpr uint8_t kDrConverted = 0x01;       // header state bits
constexpr uint8_t kDrPrepared = 0x02;

// Index entry states.
enum DrStatus : uint8_t {
  kDrNeverUsed = 0,
  kDrActive = 1,
  kDrDeleted = 2,
  kDrFree = 3,  // the area of a superseded copy, reusable by a record that fits
};

#pragma pack(push, 1)
struct DrDate {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};

struct DrFileHeader {
  char tag[8];  // "DR FILE"
  char project[24];
  DrDate created;
  DrDate updated;
  uint8_t state;    // kDrConverted, kDrPrepared
  char oldStem[8];  // the file's stem before it was prepared, unterminated
  uint8_t zero[11];
};

struct DrIndexEntry {
  int32_t offset;  // of the record area
  int32_t size;    // of the record area
  uint8_t number;  // record number, from 1
  uint8_t status;  // DrStatus
  uint8_t inUse;   // 1 while a station holds the record
  uint8_t zero[5];
};

struct DrRecordHead {
  DrDate changed;
  int32_t projectNumber;
  char subsystem[50];
  char testGuide[50];
  int32_t priority;  // 0 none, 1 high, 2 medium, 3 low
  char version[50];
  char author[50];
  int32_t text1Length;  // with its terminator; 0 when empty
  int32_t text2Length;
  char documentRef[75];
  int32_t snapshotLength;
};
#pragma pack(pop)

static_assert(sizeof(DrDate) == 4);
static_assert(sizeof(DrFileHeader) == 60);
static_assert(offsetof(DrFileHeader, project) == 8);
static_assert(offsetof(DrFileHeader, created) == 32);
static_assert(offsetof(DrFileHeader, updated) == 36);
static_assert(offsetof(DrFileHeader, state) == 40);
static_assert(offsetof(DrFileHeader, oldStem) == 41);
static_assert(sizeof(DrIndexEntry) == 16);
static_assert(offsetof(DrIndexEntry, number) == 8);
static_assert(offsetof(DrIndexEntry, status) == 9);
static_assert(offsetof(DrIndexEntry, inUse) == 10);
static_assert(sizeof(DrRecordHead) == 299);
static_assert(offsetof(DrRecordHead, projectNumber) == 4);
static_assert(offsetof(DrRecordHead, subsystem) == 8);
static_assert(offsetof(DrRecordHead, testGuide) == 58);
static_assert(offsetof(DrRecordHead, priority) == 108);
static_assert(offsetof(DrRecordHead, version) == 112);
static_assert(offsetof(DrRecordHead, author) == 162);
static_assert(offsetof(DrRecordHead, text1Length) == 212);
static_assert(offsetof(DrRecordHead, text2Length) == 216);
static_assert(offsetof(DrRecordHead, documentRef) == 220);
static_assert(offsetof(DrRecordHead, snapshotLength) == 295);

constexpr int32_t kDrIndexSize = kDrIndexEntries * static_cast<int32_t>(sizeof(DrIndexEntry));
constexpr int32_t kDrFirstArea = static_cast<int32_t>(sizeof(DrFileHeader)) + kDrIndexSize;
static_assert(kDrFirstArea == 4124);
constexpr int32_t kDrHeadSize = static_cast<int32_t>(sizeof(DrRecordHead));
