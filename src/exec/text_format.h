#pragma once
// printf-style formatting into a string of whatever length the text needs.
#include <cstdarg>
#include <string>

std::string TextFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string TextFormatV(const char* format, va_list args);
