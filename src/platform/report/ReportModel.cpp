#include "platform/report/ReportModel.h"

#include <QtGlobal>

#include <stdexcept>

namespace nalogar::report {

double Report::bandTopMm() const {
  return m_bandKind == BandKind::Title ? m_topMarginMm : kA4HeightMm - m_bandHeightMm;
}

ReportItem& Report::add(ReportItem item) {
  Q_ASSERT(find(item.name) == nullptr);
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

std::vector<ReportItem*> Report::itemsOf(ItemKind kind, std::optional<int> tag) {
  std::vector<ReportItem*> result;
  for (ReportItem& i : m_items)
    if (i.kind == kind && (!tag || i.tag == *tag)) result.push_back(&i);
  return result;
}

std::vector<ReportItem*> Report::textItems(std::optional<int> tag) {
  std::vector<ReportItem*> result;
  for (ReportItem& i : m_items)
    if (i.isText() && (!tag || i.tag == *tag)) result.push_back(&i);
  return result;
}

QRectF Report::sheetBoxMm(const ReportItem& item) const {
  const double top = item.anchor == Anchor::Band ? bandTopMm() : 0.0;
  return {item.box.left, top + item.box.top, item.box.width, item.box.height};
}

void Report::notifyPreviewShowing() {
  if (onPreviewShowing) onPreviewShowing(*this);
}

}  // namespace nalogar::report
