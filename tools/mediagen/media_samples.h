#pragma once
// Sample media written by our own code: the bytes of whole files.
#include <cstdint>
#include <string>
#include <vector>

// A two-note chime: WAV, 8-bit mono, 11025 Hz, 0.6 s, fading out.
std::string MediaSampleChime();
// Colour bars sliding left: AVI, uncompressed bottom-up 32-bit frames of
// 160 x 120, 10 a second for 3 s. The bars, from the left at the first
// frame, are white, cyan, yellow, green, magenta, blue, red and black, 20 px
// wide, and move 4 px a frame.
std::string MediaSampleBars();
// An animated GIF of frames width x height, each filled with the colour
// (0xRRGGBB) at its index in the palette (up to four), 50 ms a frame.
std::string MediaSampleGif(int width, int height, const std::vector<uint32_t>& palette,
                           const std::vector<int>& frames);
// A lamp of 64 x 32 blinking red, amber, green and off.
std::string MediaSampleBlink();
