#include "sheets/SheetLayout.h"

#include <QSvgRenderer>

#include "platform/settings/MakerAddresses.h"

namespace nalogar {

namespace {

std::shared_ptr<QSvgRenderer> Picture(const QString& resource) {
  if (resource.isEmpty()) return {};
  return std::make_shared<QSvgRenderer>(resource);
}

report::ReportItem MakeItem(const ItemSpec& spec, const std::shared_ptr<QSvgRenderer>& picture,
                            const QString& web) {
  report::ReportItem item;
  item.name = spec.name;
  item.kind = spec.kind;
  item.anchor = spec.anchor;
  item.box = spec.box;
  item.font = spec.font;
  item.align = spec.align;
  item.autoSize = spec.sizedToText;
  item.enabled = spec.initiallyOn;
  item.part = spec.part;
  switch (spec.field) {
    case Field::Background:
      item.screenOnly = true;
      item.vectorImage = picture;
      break;
    case Field::Web:
      item.text = web;
      break;
    case Field::Fixed:
      item.text = spec.text;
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
  const std::shared_ptr<QSvgRenderer> picture = Picture(m_layout.background);
  const QString web = PrintedWebAddress();
  for (const ItemSpec& spec : m_layout.items) m_prototype.add(MakeItem(spec, picture, web));
}

QString PrintedWebAddress() {
  QString web = ReadMakerAddresses().webSite;
  for (const char* scheme : {"https://", "http://"})
    if (web.startsWith(QLatin1String(scheme))) web.remove(0, int(qstrlen(scheme)));
  while (web.endsWith(QLatin1Char('/'))) web.chop(1);
  return web;
}

}  // namespace nalogar
