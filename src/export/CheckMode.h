#pragma once

#include "export/ExportArguments.h"

namespace nalogar {

// The exit code of --check when any order's data warns.
inline constexpr int kExportWarned = 1;

// --check --orders FILE.json: the field checks' warnings of every order,
// one line per order and field on standard output (a wrong check digit of
// an account or reference, letters a UPN QR symbol cannot carry). Exit 0
// when every check passes, kExportWarned when any warns.
int RunCheckMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err);

}  // namespace nalogar
