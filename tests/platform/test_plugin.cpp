// Loaded by name in the loader tests.
extern "C" int TarvenTestEntry(int x) { return x * 2 + 1; }
