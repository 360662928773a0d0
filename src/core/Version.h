#pragma once

namespace nalogar {

// The program's version as shown to the user and as compared with the
// update server's answer.
inline constexpr const char* kVersionText = "3.91";
inline constexpr int kVersionNumber = 391;

}  // namespace nalogar
