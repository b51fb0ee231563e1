#pragma once
// What the page engine shows: a page of a display (or source) folder after
// setting tags and pressing keys, as text.
#include <string>
#include <vector>

struct ScreenRequest {
  std::string folder;  // a display folder, or a source folder (with pages.lst): compiled first
  std::string listFile;
  std::string page;               // empty: the start page
  std::vector<std::string> tags;  // "<tag>=<variant>[:<value>]"
  std::string keys;               // a key script
};

// Reads the arguments after "screen": <folder> [--list <file>] [--page <name>]
// [--tag <tag>=<variant>[:<value>]]... [--keys "<script>"].
bool ParseScreenArguments(const std::vector<std::string>& args, ScreenRequest& request, std::string& error);

// The screen as rows between bars with their attributes, after a line naming
// the page; after keys, a last line with the key event.
bool RenderScreen(const ScreenRequest& request, std::string& out, std::string& error);

// The key codes of a key script (--keys): 1L-6L and 1R-6R, CLR, DEL, SP,
// CLR-ALL, +/-, function keys by name or as F<n>, raw codes as #<code>; any
// other word, or a 'quoted' one, is typed character by character. Function
// keys are named by their legends ('-' for a line break) in the keyboard
// layout that the layout option selects (KEYBOARD_LAYOUT); without one, by
// the legends of layout 1.
bool KeyScriptCodes(const std::string& script, std::vector<int>& codes, std::string& error);
bool KeyScriptCodes(const std::string& script, int layoutOption, std::vector<int>& codes, std::string& error);

// The arguments of a screen file's first line ("cdupages screen ..."), split
// as a shell would split them (words, and "quoted" or 'quoted' words).
std::vector<std::string> SplitCommandLine(const std::string& line);
