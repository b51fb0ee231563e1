#include "deu/map/map_symbol_nodes.h"

#include <cstring>

namespace {

// The input's text, cut at its NUL or its size, always NUL-terminated.
void CopyIdent(char (&to)[kMapSymbolNodeChars], const char (&from)[kMapSymbolInputChars]) {
  std::memset(to, 0, sizeof to);
  const void* nul = std::memchr(from, '\0', sizeof from);
  const size_t n = nul ? static_cast<const char*>(nul) - from : sizeof from;
  // The input holds at most 7 characters and its NUL.
  std::memcpy(to, from, n < sizeof from ? n : sizeof from - 1);
}

// Frees the nodes after a head one by one: a long list never deepens the stack.
template <typename Node>
void FreeTail(Node* first) {
  while (first) {
    Node* after = first->Next();
    first->SetNext(nullptr);
    delete first;
    first = after;
  }
}

DW_SSM LengthRule(double v) {
  if (v == -1.0) return SSM_FW;
  if (v == -2.0) return SSM_NCD;
  return SSM_NO;
}

}  // namespace

CMAPSYMBOL::CMAPSYMBOL(const NDMapSymbolInput& in) : CMapNode(in) { CopyIdent(ident, in.ident); }

CMAPSYMBOL::~CMAPSYMBOL() { FreeTail(next); }

CMAPNAVAID::CMAPNAVAID(const NDMapSymbolInput& in) : CMapNode(in) { CopyIdent(ident, in.ident); }

CMAPNAVAID::~CMAPNAVAID() { FreeTail(next); }

CMAPAIRPORT::CMAPAIRPORT(const NDMapAirportInput& in)
    : CMapNode(in), length(in.length), param(in.param), heading(in.heading), runway{} {
  CopyIdent(ident, in.ident);
  CopyIdent(runway, in.runway);
}

CMAPAIRPORT::~CMAPAIRPORT() { FreeTail(next); }

DW_SSM CMAPAIRPORT::LengthStatus() const { return LengthRule(length); }
DW_SSM CMAPAIRPORT::ParamStatus() const { return LengthRule(param); }
DW_SSM CMAPAIRPORT::HeadingStatus() const {
  if (heading == -999.0) return SSM_FW;
  if (heading == -888.0) return SSM_NCD;
  return SSM_NO;
}
