#include "sheets/SheetLayout.h"

#include "platform/report/VectorPicture.h"
#include "platform/settings/MakerAddresses.h"

namespace nalogar {

namespace {

std::shared_ptr<report::VectorPicture> Picture(const QString& resource) {
  if (resource.isEmpty()) return {};
  return std::make_shared<report::VectorPicture>(resource);
}

report::ReportItem MakeItem(const ItemSpec& entry,
                            const std::shared_ptr<report::VectorPicture>& picture,
                            const QString& web) {
  report::ReportItem item;
  item.name = entry.name;
  item.kind = entry.kind;
  item.anchor = entry.anchor;
  item.box = entry.box;
  item.font = entry.font;
  item.align = entry.align;
  item.autoSize = entry.sizedToText;
  item.enabled = entry.initiallyOn;
  item.part = entry.part;
  switch (entry.field) {
    case Field::Background:
      item.screenOnly = true;
      item.vectorImage = picture;
      break;
    case Field::Web:
      item.text = web;
      break;
    case Field::Fixed:
      item.text = entry.text;
      break;
    default:
      break;
  }
  return item;
}

}  // namespace

CheckedLayout::CheckedLayout(SheetLayout layout)
    : m_layout(std::move(layout)), m_prototype(m_layout.title) {
  m_prototype.setTopMarginMm(m_layout.topMarginMm);
  m_prototype.setBand(m_layout.band, m_layout.bandHeightMm);
  // The blank form is parsed once and shared by every sheet of the program.
  const std::shared_ptr<report::VectorPicture> picture = Picture(m_layout.background);
  const QString web = PrintedWebAddress();
  for (const ItemSpec& entry : m_layout.items) m_prototype.add(MakeItem(entry, picture, web));
}

QString PrintedWebAddress() {
  QString web = ReadMakerAddresses().webSite;
  for (const char* scheme : {"https://", "http://"})
    if (web.startsWith(QLatin1String(scheme))) web.remove(0, int(qstrlen(scheme)));
  while (web.endsWith(QLatin1Char('/'))) web.chop(1);
  return web;
}

}  // namespace nalogar
