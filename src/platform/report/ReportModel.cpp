#include "platform/report/ReportModel.h"

#include <stdexcept>

namespace nalogar::report {

double Report::bandTopMm() const {
  return m_bandKind == BandKind::Title ? m_topMarginMm : kA4HeightMm - m_bandHeightMm;
}

ReportItem& Report::add(ReportItem item) {
  if (find(item.name) != nullptr)
    throw std::logic_error("layout item " + item.name.toStdString() + " added twice");
  m_items.push_back(std::move(item));
  return m_items.back();
}

ReportItem* Report::find(const QString& name) {
  for (ReportItem& i : m_items)
    if (i.name == name) return &i;
  return nullptr;
}

const ReportItem* Report::find(const QString& name) const {
  for (const ReportItem& i : m_items)
    if (i.name == name) return &i;
  return nullptr;
}

ReportItem& Report::item(const QString& name) {
  if (ReportItem* i = find(name)) return *i;
  throw std::logic_error("no layout item " + name.toStdString());
}

const ReportItem& Report::item(const QString& name) const {
  if (const ReportItem* i = find(name)) return *i;
  throw std::logic_error("no layout item " + name.toStdString());
}

QRectF Report::sheetBoxMm(const ReportItem& item) const {
  const double top = item.anchor == Anchor::Band ? bandTopMm() : 0.0;
  return {item.box.left, top + item.box.top, item.box.width, item.box.height};
}

}  // namespace nalogar::report
