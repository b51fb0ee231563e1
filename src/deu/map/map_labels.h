#pragma once
// MapLabels: where the map layers send every text they draw. The format that
// draws a layer implements it with its own text set (and a test reads the
// texts there).
class MapLabels {
 public:
  virtual void DrawLabel(double x, double y, int slot, double angle, int pens, int flags,
                         const char* text) = 0;
  void PrintLabel(double x, double y, int slot, double angle, int pens, int flags, const char* format, ...)
      __attribute__((format(printf, 8, 9)));

 protected:
  ~MapLabels() = default;
};
