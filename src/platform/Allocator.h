#pragma once

namespace nalogar {

// Keeps large freed blocks in the process instead of handing them back to
// the system at once. Writing a PDF or a print job builds and compresses a
// content stream of a few hundred kilobytes per page; with the C library's
// defaults each one is mapped and unmapped anew, and page faults cost a
// third of a run's time. Call once, first thing in main. Peak memory does
// not grow: the same blocks are reused page after page.
void KeepLargeBlocksForReuse();

}  // namespace nalogar
