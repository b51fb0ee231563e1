/*
 * Loads a configuration file's text, turning each read failure into a message, and splits a
 * configuration line into its parts.
 */
#include "windows/yrda/config/config_lines.h"

#include "exec/whole_file.h"
#include "windows/yrda/core/limits.h"
#include "windows/yrda/files/panel_file_lexer.h"

bool YrdaCfgReadFile(const char* path, std::string* text) {
  const WholeFileResult read = ReadWholeFile(path, text, kYrdaTextFileMax);
  if (read == WholeFileResult::kOk) return true;
  if (read == WholeFileResult::kMissing) {
    YRDAmessagef(kYrdaMsgOpen, path);
  } else {
    YRDAmessagef(kYrdaMsgNotRead, path, WholeFileProblem(read));
  }
  return false;
}

// The name is a view into line, so callers copy it before line changes. Braces are looked for
// first: "@CONFIG002:{A,B},3,1" gives the name "A,B", 3 entries and navigation 1.
YrdaConfigLine YrdaReadConfigLine(std::string_view line, std::string_view tag) {
  YrdaConfigLine r;
  std::string_view rest = line.substr(std::min(line.size(), tag.size() + 1));
  const size_t open = rest.find('{');
  if (open != std::string_view::npos) {
    // Without a closing brace the rest of the line is the name, and both numbers stay 0.
    const size_t close = rest.find('}', open + 1);
    r.name =
        rest.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
  } else {
    YrdaItems first(rest);
    first.Next(&r.name);
    rest = first.Rest();
  }
  YrdaItems items(rest);
  items.NextInt(&r.entries);
  items.NextInt(&r.navigation);
  std::string_view fourth;
  r.noScale = items.Next(&fourth) && YrdaStarts(fourth, "NOSCALE");
  return r;
}
