/*
 * Collects records per kind and first-letter bucket, then copies them into the store's arena in
 * one pass. Build lays the kinds one after another; for each filled bucket, Lay places the record
 * array, then its name table and texts if the kind has names. The make functions work apart from
 * the builder: they return records by value with defaults set, and references to other records
 * stay zero for the caller to fill.
 */
#include "ndb/store_builder.h"

// Returns false at the first allocation that fails; buckets laid before that stay in the store.
template <class T>
bool NdbStoreBuilder::Lay(const Kind<T>& kind, NdbBuckets<T>& set, NdbNameTable* names) {
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    const std::vector<T>& records = kind.records[b];
    if (records.empty()) continue;
    const NdbPlaced<T> placed = NdbPlaceList(store_, records);
    if (!placed.ptr) return false;
    // Reference and count are set only once the array is placed, so a bucket never counts records
    // that have no memory.
    set.records[b] = placed.ref;
    set.count[b] = placed.count;
    // One named record makes the whole kind named, so each of its filled buckets gets a table,
    // even one without any names.
    if (!names || !kind.named) continue;
    const NdbArena::Block<Ref32<char>> table = store_.arena.Allocate<Ref32<char>>(records.size());
    if (!table.ptr) return false;
    names->names[b] = table.ref;
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string& name = kind.names[b][i];
      // An unnamed record still keeps its slot in the table, so entry i goes on naming record i.
      if (name.empty()) continue;
      // One byte more than the characters leaves room for the terminator: a 4-character name takes
      // 5 bytes.
      const NdbArena::Block<char> text = store_.arena.Allocate<char>(name.size() + 1);
      if (!text.ptr) return false;
      std::memcpy(text.ptr, name.data(), name.size());
      table.ptr[i] = text.ref;
    }
  }
  return true;
}

bool NdbStoreBuilder::Build() {
  const bool ok = Lay(airports_, store_.airports, &store_.airportNames) &&
                  Lay(vhfs_, store_.vhfs, &store_.vhfNames) && Lay(adfs_, store_.adfs, &store_.adfNames) &&
                  Lay(waypoints_, store_.waypoints, nullptr) && Lay(airways_, store_.airways, nullptr) &&
                  Lay(holds_, store_.holds, nullptr);
  // Runs after a failure as well, because the kinds laid before it have already changed the
  // buckets.
  store_.RecordsChanged();
  return ok;
}

namespace {
template <size_t N>
void Put(char (&field)[N], std::string_view text) {
  TextCopy(field, text);
}
// Region codes: 3 characters fill the field without a terminator.
void PutRegion(char (&field)[3], std::string_view region) {
  // Clearing first leaves zeros behind a short code: "ED" becomes E, D, 0. Longer text is cut at 3
  // characters.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, region.data(), region.size() < 3 ? region.size() : 3);
}

// A located record: kind, identifier of at most maxLength characters and
// position; region code and variation where the record has them.
template <class T>
T Located(uint8_t kind, std::string_view ident, size_t maxLength, float latitude, float longitude) {
  T r{};
  r.kind = kind;
  // The limit is the identifier length of the kind, not the field size: an airport keeps 4
  // characters of its 8-byte field, so "EDDFX" is stored as "EDDF".
  Put(r.ident, ident.substr(0, maxLength));
  r.latitude = latitude;
  r.longitude = longitude;
  return r;
}
// T needs an ident, a region and a magVar field. Runways and gates have a name and no region, so
// their make functions fill the record directly.
template <class T>
T Regional(uint8_t kind, std::string_view ident, size_t maxLength, std::string_view region, float latitude,
           float longitude) {
  T r = Located<T>(kind, ident, maxLength, latitude, longitude);
  PutRegion(r.region, region);
  r.magVar = kNdbNoValue;
  return r;
}
}  // namespace

NdbAirport NdbMakeAirport(std::string_view ident, std::string_view region, float latitude, float longitude) {
  return Regional<NdbAirport>(kNdbAirport, ident, 4, region, latitude, longitude);
}

NdbVhf NdbMakeVhf(std::string_view ident, std::string_view region, float latitude, float longitude,
                  float frequency, std::string_view classText) {
  NdbVhf r = Regional<NdbVhf>(kNdbVhf, ident, 5, region, latitude, longitude);
  r.frequency = frequency;
  Put(r.classText, classText);
  // This field has no terminator, so all 5 bytes are blanks rather than zeros.
  std::memset(r.secondText, ' ', sizeof r.secondText);
  // The DME position starts out equal to the station's own; a caller with a separate DME site
  // overwrites it.
  r.dmeLatitude = latitude;
  r.dmeLongitude = longitude;
  r.value2 = -1;
  return r;
}

NdbAdf NdbMakeAdf(std::string_view ident, std::string_view region, float latitude, float longitude,
                  float frequency) {
  NdbAdf r = Regional<NdbAdf>(kNdbAdf, ident, 5, region, latitude, longitude);
  r.frequency = frequency;
  Put(r.classText, "H");
  return r;
}

NdbWaypoint NdbMakeWaypoint(std::string_view ident, std::string_view region, float latitude, float longitude,
                            bool terminal) {
  NdbWaypoint r = Regional<NdbWaypoint>(kNdbWaypoint, ident, 6, region, latitude, longitude);
  r.terminal = terminal ? 'T' : 0;
  return r;
}

NdbAirway NdbMakeAirway(std::string_view name) {
  NdbAirway r{};
  r.kind = kNdbAirway;
  Put(r.name, name);
  return r;
}

NdbRunway NdbMakeRunway(std::string_view name, float latitude, float longitude) {
  NdbRunway r{};
  r.kind = kNdbRunway;
  // "RW09L" is exactly 5 characters, so a full designator with its side letter fits.
  Put(r.name, name.substr(0, 5));
  r.latitude = latitude;
  r.longitude = longitude;
  r.value4 = r.value5 = r.value6 = -1;
  r.value7 = kNdbNoValue;
  return r;
}

NdbGate NdbMakeGate(std::string_view name, float latitude, float longitude) {
  NdbGate r{};
  r.kind = kNdbGate;
  Put(r.name, name.substr(0, 5));
  r.latitude = latitude;
  r.longitude = longitude;
  return r;
}

NdbIls NdbMakeIls(std::string_view ident, std::string_view runway, float frequency, float latitude,
                  float longitude) {
  // The empty region code leaves three zero bytes in the region field.
  NdbIls r = Regional<NdbIls>(kNdbIls, ident, 5, "", latitude, longitude);
  Put(r.runway, runway);
  r.frequency = frequency;
  r.latitude2 = latitude;
  r.longitude2 = longitude;
  r.glideSlope = 3;
  r.value = kNdbNoValue;
  return r;
}

// The kind is stored unchecked; it also tells the 'C' variants (11 to 13) from the plain ones (1
// to 3).
NdbProcedure NdbMakeProcedure(std::string_view name, uint8_t kind) {
  NdbProcedure r{};
  r.kind = kind;
  Put(r.name, name);
  return r;
}

NdbTransition NdbMakeTransition(std::string_view name, char type) {
  NdbTransition r{};
  r.kind = kNdbTransition;
  Put(r.name, name);
  r.type = type;
  return r;
}

// Markers have no kind byte; the runway reference and nearby distance stay zero here.
NdbMarker NdbMakeMarker(std::string_view name, float latitude, float longitude, char type) {
  NdbMarker r{};
  Put(r.name, name);
  r.latitude = latitude;
  r.longitude = longitude;
  r.type = type;
  return r;
}
