// Loading the graphics driver library and filling the driver table by name.
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/font.h"
#include "gfx/qsd_state.h"
#include "platform/dynamic_library.h"
#include "platform/host_window.h"
#include "platform/main_window.h"
#include "platform/message_box.h"

namespace {

// Entries of the table while no driver is loaded: they draw nothing and
// answer zero, so a stray call before loading cannot crash.
template <class R, class... A>
R InertEntry(A...) {
  return R();
}
template <class R, class... A>
void SetInert(R (*&entry)(A...)) {
  entry = &InertEntry<R, A...>;
}

QSD_DRIVER MakeInertDriver() {
  QSD_DRIVER d{};
#define QSD_SET_INERT(ret, op, params, args) SetInert(d.op);
  QSD_DRIVER_OPS(QSD_SET_INERT)
#undef QSD_SET_INERT
  return d;
}

const QSD_DRIVER kInertDriver = MakeInertDriver();
QSD_DRIVER g_driver = kInertDriver;
void* g_instance = nullptr;
void* g_module = nullptr;
std::string g_loadProblem;  // why the last load found no driver

// The flavours' libraries are shared objects built beside the executable;
// the names the system uses for them map onto these files.
struct LibraryName {
  const char* flavour;
  const char* file;
};
constexpr LibraryName kLibraryNames[] = {
    {"qsdgl", "libqsdgl.so"},
    {"qsdgl.dll", "libqsdgl.so"},
    {"qsdgdi", "libqsdgdi.so"},
    {"qsdgdi.dll", "libqsdgdi.so"},
};

// Folder + separator + file, bounded like the system's 256-character path buffer.
void* OpenFlavour(const char* flavour, const char* folder) {
  const char* file = QSDlibraryFileName(flavour);
  if (!folder) {
    void* module = PlatformLoadLibrary(file);
    if (!module)
      g_loadProblem =
          "the graphics driver " + std::string(file) + " was looked for in " + PlatformExecutableFolder() +
          " (the program's folder) and on the system's library path: " + PlatformLibraryError() + ".";
    return module;
  }
  char path[256];
  const int n = std::snprintf(path, sizeof path, "%s/%s", folder, file);
  if (n < 0 || n >= static_cast<int>(sizeof path)) {
    QSDreportError("QSDloadDriverFrom: the driver path is longer than 255 characters");
    return nullptr;
  }
  void* module = PlatformLoadLibrary(path);
  if (!module)
    g_loadProblem =
        "the graphics driver " + std::string(path) + " cannot be loaded: " + PlatformLibraryError() + ".";
  return module;
}

template <class F>
bool Lookup(void* module, const char* prefix, const char* op, F& entry) {
  const std::string name = std::string(prefix) + op;
  entry = reinterpret_cast<F>(PlatformGetEntry(module, name.c_str()));
  if (entry) return true;
  const std::string text = "The graphics driver has no entry " + name + "; it is not used.";
  QSDreportError(text.c_str());
  return false;
}

// Steps 4 and 5 of loading: start entries first, then every other operation.
// A library lacking any entry is freed and the table stays inert.
bool FillTable(void* module, const char* prefix, int32_t pixelFormat, bool viewport) {
  QSD_DRIVER d = kInertDriver;
  if (!Lookup(module, prefix, "setPixelFormat", d.setPixelFormat)) return false;
  d.setPixelFormat(pixelFormat);
  if (!Lookup(module, prefix, "inst", d.inst)) return false;
  d.inst(g_instance);
  bool ok = true;
  ok &= Lookup(module, prefix, viewport ? "createViewport" : "createView", d.createView);
  ok &= Lookup(module, prefix, viewport ? "setViewport" : "setView", d.setView);
  ok &= Lookup(module, prefix, viewport ? "drawViewport" : "drawView", d.drawView);
#define QSD_LOOKUP_REST(ret, op, params, args)                                                            \
  if (std::strcmp(#op, "setPixelFormat") && std::strcmp(#op, "inst") && std::strcmp(#op, "createView") && \
      std::strcmp(#op, "setView") && std::strcmp(#op, "drawView"))                                        \
    ok &= Lookup(module, prefix, #op, d.op);
  QSD_DRIVER_OPS(QSD_LOOKUP_REST)
#undef QSD_LOOKUP_REST
  if (!ok) return false;
  g_driver = d;
  return true;
}

void ReleaseModule() {
  PlatformFreeLibrary(g_module);
  g_module = nullptr;
  g_driver = kInertDriver;
}

bool LoadGdi(const char* folder) {
  g_module = OpenFlavour("qsdgdi", folder);
  if (!g_module) return false;
  if (FillTable(g_module, "QGDI", 1, false)) return true;
  ReleaseModule();
  return false;
}

bool LoadGl(int32_t pixelFormat, bool viewport) {
  if (FillTable(g_module, "QGL", pixelFormat, viewport)) return true;
  ReleaseModule();
  return false;
}

int QSDload(void* instance, void* window, int mode, const char* folder) {
  if (g_module) ReleaseModule();
  g_instance = instance;
  g_module = nullptr;
  g_loadProblem.clear();
  switch (mode) {
    case 0: {
      // No OpenGL library, or one without its capability test, counts as a
      // failed test: the GDI-like flavour is used instead.
      g_module = OpenFlavour("qsdgl", folder);
      auto test =
          reinterpret_cast<QSD_OGLTEST>(g_module ? PlatformGetEntry(g_module, "QGLoglTest") : nullptr);
      const int32_t format = test ? test(instance, window) : 0;
      if (format != 0) {
        if (!LoadGl(format, false)) return 0;
      } else {
        if (g_module) ReleaseModule();
        if (!LoadGdi(folder)) return 0;
      }
      break;
    }
    case 1:
      if (!LoadGdi(folder)) return 0;
      break;
    case 7:
      g_module = OpenFlavour("qsdgl", folder);
      if (!g_module || !LoadGl(0, true)) return 0;
      break;
    default:
      PlatformMessageBox(nullptr, "No valid QSD mode was chosen!  The program will now terminate.",
                         "UNRECOVERABLE ERROR", MB_OK);
      PlatformPostQuit(1);
      break;
  }
  QSDinitState();
  if (!g_module) return 0;
  QSDbuildStandardFont();
  return 1;
}

}  // namespace

const char* QSDlibraryFileName(const char* flavour) {
  for (const auto& n : kLibraryNames) {
    if (flavour && std::strcmp(n.flavour, flavour) == 0) return n.file;
  }
  return flavour;
}

int QSDloadDriver(void* instance, void* window, int mode) { return QSDload(instance, window, mode, nullptr); }

int QSDloadDriverFrom(void* instance, void* window, int mode, const char* folder) {
  return QSDload(instance, window, mode, folder);
}

void QSDunloadDriver() {
  QSDscratchFreeAll();
  QSDfreeFonts();
  if (g_module) ReleaseModule();
}

bool QSDdriverLoaded() { return g_module != nullptr; }

const char* QSDloadProblem() {
  if (g_module) return "";
  return g_loadProblem.empty() ? "the graphics driver has not every entry it needs." : g_loadProblem.c_str();
}

const QSD_DRIVER& QSDdriver() { return g_driver; }

int QSDchoosePixelFormat(void* window) { return PlatformChooseGlPixelFormat(window); }
