/*
 * Loads shared libraries through dlopen and looks up their entries with dlsym. Load and lookup
 * each clear one shared error string first and store dlerror's text when the system call fails, so
 * the string describes the latest of them.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {
std::string g_error;
std::string g_exeFolder;

void* TryOpen(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
}  // namespace

const char* PlatformExecutableFolder() {
  if (g_exeFolder.empty()) {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length;
    // "/opt/app/run" then gives the folder "/opt/app".
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
      std::string path(buf, static_cast<size_t>(n));
      const auto slash = path.rfind('/');
      g_exeFolder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    } else {
      g_exeFolder = ".";
    }
  }
  return g_exeFolder.c_str();
}

void* PlatformLoadLibrary(const char* fileName) {
  g_error.clear();
  if (!fileName || !*fileName) {
    g_error = "no library name";
    return nullptr;
  }
  const std::string name(fileName);
  void* handle = nullptr;
  if (name.find('/') == std::string::npos)
    handle = TryOpen(std::string(PlatformExecutableFolder()) + "/" + name);
  if (!handle) handle = TryOpen(name);
  if (!handle) {
    const char* e = dlerror();
    g_error = e ? e : "cannot load library";
  }
  return handle;
}

void* PlatformGetEntry(void* library, const char* entryName) {
  g_error.clear();
  if (!library || !entryName) return nullptr;
  // Drops any older message, so the text read after a failed dlsym belongs to this lookup.
  dlerror();
  void* entry = dlsym(library, entryName);
  if (!entry) {
    const char* e = dlerror();
    g_error = e ? e : "entry not found";
  }
  return entry;
}

void PlatformFreeLibrary(void* library) {
  if (library) dlclose(library);
}

const char* PlatformLibraryError() { return g_error.c_str(); }
