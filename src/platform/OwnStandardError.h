#pragma once

#include <cstdio>

namespace nalogar {

// For a command whose standard error carries its own lines only: the stream
// to write them to, a copy of standard error, while standard error itself
// goes nowhere for the rest of the run. Libraries write there without asking
// (libpng tells every broken picture in English, fontconfig its notices);
// none of that reaches a script that reads the command's lines. Where
// standard error cannot be set aside, the stream is standard error itself.
std::FILE* SetStandardErrorAside();

}  // namespace nalogar
