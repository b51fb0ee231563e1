#pragma once
// The field transfer of snapshot participants. A participant's Snap is one
// fixed sequence of SNAPtransfer calls: it writes while a snapshot is saved
// and reads while one is restored.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "snap/snap_format.h"

// Version of the file being saved (the writer's) or restored. Fields that only
// newer files hold are transferred under "if (SnapVersion > N)".
extern int16_t SnapVersion;

// Moves size bytes at p (kind: a SnapKind). Restoring with a null p skips the
// bytes. After a failed read every further restore transfer does nothing.
// Returns 1 when the bytes were moved, 0 otherwise.
int SNAPtransfer(void* p, int kind, int size);

// True while a snapshot is being restored, false while one is saved. A
// participant whose stored form depends on what it reads asks this.
bool SNAPrestoring();

// True once the restore under way has failed: a short read, a link that found
// nothing, or a participant that refused what it read.
bool SNAPfailed();

// A participant refuses what it read: the text is shown (not in a check) and
// the restore fails as after a short read.
void SNAPrefuse(const char* text);

// The version this program writes.
int16_t SnapWriterVersion();

// A participant's transfers to and from memory while a file is open, so that
// it can keep a copy of its state and put it back: SNAPsaveToMemory runs the
// transfers saving into image, SNAPrestoreFromMemory runs them restoring from
// it. The open file and its state are left as they were. False when the
// transfers did not complete.
bool SNAPsaveToMemory(const std::function<void()>& transfers, std::vector<uint8_t>* image);
bool SNAPrestoreFromMemory(const std::vector<uint8_t>& image, const std::function<void()>& transfers);

// Floats and doubles (kinds SNAP_FLOAT and SNAP_DOUBLE) that restores have
// read so far and that are no number or infinite. A participant that refuses
// such a record compares the count before and after it.
uint32_t SNAPnonFiniteReads();

// Reports a record that a participant refused after reading it (name: the
// participant's); its state from before the restore is kept.
void SNAPreportRefused(const char* name);
// What the boxes call the part a record holds: the module's name in the
// user's words, with the unit number the name gives.
std::string SNAPpartName(const char* name);
