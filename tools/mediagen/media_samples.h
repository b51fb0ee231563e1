#pragma once
// Sample media written by our own code: the bytes of whole files.
#include <string>

// A two-note chime: WAV, 8-bit mono, 11025 Hz, 0.6 s, fading out.
std::string MediaSampleChime();
// Colour bars sliding left: AVI, uncompressed bottom-up 32-bit frames of
// 160 x 120, 10 a second for 3 s. The bars, from the left at the first
// frame, are white, cyan, yellow, green, magenta, blue, red and black, 20 px
// wide, and move 4 px a frame.
std::string MediaSampleBars();
