#pragma once
// The screen files beside the page sources (<source>/screens/<NAME>.txt): a
// first line with the screen command that makes the page's state, then what
// that command prints. Reviewers read them; the tests compare them.
#include <filesystem>
#include <string>
#include <vector>

// Renders every screen file's command against its source folder and compares
// (or, with write, rewrites) the rest of the file. report: one line per file
// that differs or failed, and per page source without a screen file.
bool CheckScreenFiles(const std::filesystem::path& source, bool write, std::vector<std::string>& report);

// The text of one screen file: its command line, then the screen.
bool RenderScreenFile(const std::filesystem::path& source, const std::string& commandLine, std::string& out,
                      std::string& error);
