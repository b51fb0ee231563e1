#pragma once
// The map symbol lists of the map formats: singly linked lists of the points
// drawn on a map frame (waypoints and route fixes, radio stations, airports
// and runways). A list lives for one map step: it is filled, drawn and freed
// in the same call; deleting the head frees the whole list.
#include <cstdint>

#include "lib/data_words.h"

constexpr int kMapSymbolInputChars = 8;  // 7 characters and a NUL
constexpr int kMapSymbolNodeChars = 12;

// What a waypoint or station node is built from.
struct NDMapSymbolInput {
  double latitude = 0.0, longitude = 0.0;
  char ident[kMapSymbolInputChars] = {};
  int16_t type = 0;
};

// What an airport or runway node is built from.
struct NDMapAirportInput {
  double latitude = 0.0, longitude = 0.0;
  char ident[kMapSymbolInputChars] = {};
  double length = 0.0;   // NM; -1 failed, -2 none
  double param = 0.0;    // only its validity counts; -1 failed, -2 none
  double heading = 0.0;  // deg; -999 failed, -888 none
  char runway[kMapSymbolInputChars] = {};
  int16_t type = 0;
};

// What every node of the map symbol lists holds: its place, ident and type,
// and the next node of its list.
template <typename Node>
class CMapNode {
 public:
  CMapNode(const CMapNode&) = delete;
  CMapNode& operator=(const CMapNode&) = delete;

  double Latitude() const { return latitude; }
  double Longitude() const { return longitude; }
  const char* Ident() const { return ident; }
  int16_t Type() const { return type; }
  Node* Next() const { return next; }
  Node* SetNext(Node* node) {
    next = node;
    return static_cast<Node*>(this);
  }

 protected:
  template <typename Input>
  explicit CMapNode(const Input& in)
      : latitude(in.latitude), longitude(in.longitude), ident{}, type(in.type) {}
  ~CMapNode() = default;

  double latitude, longitude;
  char ident[kMapSymbolNodeChars];
  int16_t type;
  Node* next = nullptr;
};

// A waypoint or route fix (list 1).
class CMAPSYMBOL : public CMapNode<CMAPSYMBOL> {
 public:
  explicit CMAPSYMBOL(const NDMapSymbolInput& in);
  ~CMAPSYMBOL();
};

// A radio station (list 2).
class CMAPNAVAID : public CMapNode<CMAPNAVAID> {
 public:
  explicit CMAPNAVAID(const NDMapSymbolInput& in);
  ~CMAPNAVAID();
};

// An airport or runway (list 3).
class CMAPAIRPORT : public CMapNode<CMAPAIRPORT> {
 public:
  explicit CMAPAIRPORT(const NDMapAirportInput& in);
  ~CMAPAIRPORT();

  double Length() const { return length; }
  double Heading() const { return heading; }
  const char* Runway() const { return runway; }
  // Statuses by the marker the value holds (exact comparison).
  DW_SSM LengthStatus() const;
  DW_SSM ParamStatus() const;
  DW_SSM HeadingStatus() const;

 private:
  double length, param, heading;
  char runway[kMapSymbolNodeChars];
};
