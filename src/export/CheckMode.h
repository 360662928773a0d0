#pragma once

#include "export/ExportArguments.h"

namespace nalogar {

// The exit code of --check when any order's data warns.
inline constexpr int kExportWarned = 1;

// --check --orders FILE.json [--form NAME]: what the one check of the
// entry windows finds in every order as the form (qr1 when none is named)
// would print it, one line per order and field on standard output: what
// refuses an order ("ni mogoče natisniti: …") and what only warns (a wrong
// check digit of an account or reference, letters a UPN QR symbol cannot
// carry, a text cut at its box). Exit 0 when every check passes,
// kExportWarned when any warns, kExportFailed when any order is refused, as
// --form would refuse it.
int RunCheckMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err);

}  // namespace nalogar
