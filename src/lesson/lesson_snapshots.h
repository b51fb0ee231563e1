#pragma once
// Snapshot files of lessons: every lesson's snapshots live in the lesson
// scratch folder under numbers the snapshot counter hands out, and travel
// inside the lesson file (length, then the bytes).
#include <cstdint>
#include <string>

// scratch folder + "/snap.%03d".
std::string QLPE_SnapFileName(int32_t number);
// Starts the counter at 1 when it is 0 (a lesson was begun or opened).
void QLPE_SnapCounterStart();
// Copies snapshot file number to the next number; that number, or -1 after a
// message when the copy fails.
int32_t QLPE_SnapFileDuplicate(int32_t number);
// Appends the file's length and bytes to out; 0 after a message.
uint8_t QLPE_SnapFileEmbed(std::string* out, int32_t number);
// Writes length bytes as the next numbered file: its number, -1 for a length
// of 0 or after a message when it cannot be written.
int32_t QLPE_SnapFileExtract(const unsigned char* bytes, int32_t length);
// Deletes the numbered files 1 up to the counter (once a lesson was begun or
// opened); the engine's shutdown calls it.
void QLPE_SnapFilesDelete();
