#pragma once
// Cabinet archives: a lesson on a web location may come packed in one (a
// file that cannot be fetched is tried under the same name with the
// extension ".cab"). The reader takes stored and deflate-compressed folders
// of a single cabinet; it refuses cabinets that span several files and the
// other compressions. A data block whose checksum is set must match it. Every
// name inside must stay below the folder the cabinet is unpacked into, and no
// file of it is a program.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// At most this much is read and unpacked from one cabinet, in at most this
// many files.
constexpr size_t kCabinetMaxBytes = size_t{64} << 20;
constexpr size_t kCabinetMaxFiles = 1000;
// Unpacked cabinets live in this folder of the lesson scratch folder, each in
// a folder of its own named after a hash of the cabinet's path.
constexpr const char* kCabinetFolder = "cabinets";

constexpr const char* kMsgCabinetRefused = "The cabinet %s cannot be unpacked: %s";

struct CabinetFile {
  std::string name;  // relative, with '/' between its steps
  std::string bytes;
};

// Reads a whole cabinet held in memory. On failure *files is left empty and
// *error says why.
bool CabinetRead(std::string_view cabinet, std::vector<CabinetFile>* files, std::string* error);

// Unpacks the cabinet at path into folder: every file is written into a new
// folder beside it, which replaces folder only when all are written. *names
// receives the files' names. False with the reason in *error otherwise, and
// folder is left as it was.
bool CabinetUnpack(const std::string& path, const std::string& folder, std::vector<std::string>* names,
                   std::string* error);
