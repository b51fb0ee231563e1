#pragma once
// Whether an OpenGL renderer (its GL_RENDERER text) rasterises in software
// on the processor: no GPU draws for it, so an OpenGL path through it is
// slower than drawing into a raster image. Header only, so the OpenGL
// graphics driver library shares the test without linking the platform.
#include <cstring>

inline bool PlatformGlRendererIsSoftware(const char* renderer) {
  return !renderer || std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
         std::strstr(renderer, "Software") || std::strstr(renderer, "SwiftShader");
}
