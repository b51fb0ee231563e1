#pragma once
// What this system can show and play: picture formats through the image
// readers, sound and video through the media player when the build has one.

// True when pictures of the format ("jpeg", "gif", "bmp") can be read.
bool PlatformImageFormatReadable(const char* format);
// True when the file is a picture that can be read.
bool PlatformImageFileReadable(const char* path);
// True when the build has media playback and it offers formats to decode.
bool PlatformMediaPlaybackAvailable();
