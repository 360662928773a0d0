#include "platform/report/OutputTarget.h"

namespace nalogar::report {

RenderMode OutputTarget::mode() const {
  switch (kind) {
    case TargetKind::Printer:
      return RenderMode::Paper;
    case TargetKind::Preview:
      return RenderMode::Screen;
    case TargetKind::Pdf:
    case TargetKind::Png:
      break;
  }
  return withForm ? RenderMode::Document : RenderMode::Paper;
}

}  // namespace nalogar::report
