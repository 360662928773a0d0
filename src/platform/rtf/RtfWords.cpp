#include "platform/rtf/RtfWords.h"

#include <unordered_map>

namespace nalogar::rtf {

namespace {

const std::unordered_map<std::string_view, WordEntry>& Words() {
  static const std::unordered_map<std::string_view, WordEntry> words = [] {
    std::unordered_map<std::string_view, WordEntry> w = {
        {"ansicpg", {Op::AnsiCodePage}},
        {"ansi", {Op::CodePage1252}},
        {"mac", {Op::CodePageMac}},
        {"pc", {Op::CodePagePc}},
        {"pca", {Op::CodePagePca}},
        {"deff", {Op::DefaultFont}},
        {"fonttbl", {Op::FontTable}},
        {"colortbl", {Op::ColorTable}},
        {"pict", {Op::Picture}},
        {"shppict", {Op::PassDestination}},
        {"fldrslt", {Op::PassDestination}},
        {"f", {Op::Font}},
        {"fcharset", {Op::FontCharset}},
        {"cpg", {Op::FontCodePage}},
        {"red", {Op::Red}},
        {"green", {Op::Green}},
        {"blue", {Op::Blue}},
        {"plain", {Op::Plain}},
        {"fs", {Op::FontSize}},
        {"b", {Op::Bold}},
        {"i", {Op::Italic}},
        {"ul", {Op::Underline}},
        {"ulnone", {Op::UnderlineNone}},
        {"strike", {Op::Strike}},
        {"striked", {Op::Strike}},
        {"cf", {Op::ForeColor}},
        {"cb", {Op::BackColor}},
        {"highlight", {Op::BackColor}},
        {"chcbpat", {Op::BackColor}},
        {"super", {Op::Super}},
        {"sub", {Op::Sub}},
        {"nosupersub", {Op::NoSuperSub}},
        {"v", {Op::Hidden}},
        {"uc", {Op::UnicodeSkip}},
        {"u", {Op::Unicode}},
        {"pard", {Op::Pard}},
        {"ql", {Op::AlignLeft}},
        {"qc", {Op::AlignCenter}},
        {"qr", {Op::AlignRight}},
        {"qj", {Op::AlignJustify}},
        {"li", {Op::LeftIndent}},
        {"lin", {Op::LeftIndent}},
        {"ri", {Op::RightIndent}},
        {"rin", {Op::RightIndent}},
        {"fi", {Op::FirstIndent}},
        {"sb", {Op::SpaceBefore}},
        {"sa", {Op::SpaceAfter}},
        {"sl", {Op::LineSpacing}},
        {"slmult", {Op::LineMultiple}},
        {"tx", {Op::TabStop}},
        {"tqr", {Op::TabRight}},
        {"tqc", {Op::TabCenter}},
        {"tqdec", {Op::TabDecimal}},
        {"intbl", {Op::InTable}},
        {"par", {Op::Par}},
        {"sect", {Op::Par}},
        {"line", {Op::Line}},
        {"page", {Op::Page}},
        {"tab", {Op::Tab}},
        {"cell", {Op::Cell}},
        {"row", {Op::Row}},
        {"nestcell", {Op::Tab}},
        {"nestrow", {Op::Line}},
        {"trowd", {Op::RowDefaults}},
        {"cellx", {Op::CellRight}},
        {"pngblip", {Op::Png}},
        {"jpegblip", {Op::Jpeg}},
        {"picwgoal", {Op::PictureGoalWidth}},
        {"pichgoal", {Op::PictureGoalHeight}},
        {"picscalex", {Op::PictureScaleX}},
        {"picscaley", {Op::PictureScaleY}},
        {"emdash", {Op::Character, 0x2014}},
        {"endash", {Op::Character, 0x2013}},
        {"emspace", {Op::Character, 0x2003}},
        {"enspace", {Op::Character, 0x2002}},
        {"qmspace", {Op::Character, 0x2005}},
        {"bullet", {Op::Character, 0x2022}},
        {"lquote", {Op::Character, 0x2018}},
        {"rquote", {Op::Character, 0x2019}},
        {"ldblquote", {Op::Character, 0x201C}},
        {"rdblquote", {Op::Character, 0x201D}},
        {"zwj", {Op::Character, 0x200D}},
        {"zwnj", {Op::Character, 0x200C}},
        {"ltrmark", {Op::Character, 0x200E}},
        {"rtlmark", {Op::Character, 0x200F}},
    };
    for (const char* word :
         {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
          "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
      w.emplace(word, WordEntry{Op::Underline});
    for (const char* word :
         {"wmetafile", "emfblip", "macpict", "pmmetafile", "dibitmap", "wbitmap"})
      w.emplace(word, WordEntry{Op::OtherPicture});
    for (const char* word : {"trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv",
                             "clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"})
      w.emplace(word, WordEntry{Op::Border});
    // Destinations whose text is not part of the page: document information,
    // style and list definitions, headers and footers, notes, field codes,
    // bookmarks, drawing objects and the old-reader copies of pictures.
    for (const char* word : {"stylesheet",
                             "info",
                             "header",
                             "headerl",
                             "headerr",
                             "headerf",
                             "footer",
                             "footerl",
                             "footerr",
                             "footerf",
                             "footnote",
                             "annotation",
                             "fldinst",
                             "xe",
                             "tc",
                             "txe",
                             "rxe",
                             "nonshppict",
                             "listtable",
                             "listoverridetable",
                             "revtbl",
                             "rsidtbl",
                             "filetbl",
                             "pgdsctbl",
                             "template",
                             "private",
                             "docvar",
                             "ftnsep",
                             "ftnsepc",
                             "ftncn",
                             "aftnsep",
                             "aftnsepc",
                             "aftncn",
                             "objdata",
                             "objclass",
                             "bkmkstart",
                             "bkmkend",
                             "atnid",
                             "atnauthor",
                             "atrfstart",
                             "atrfend",
                             "atnref",
                             "atntime",
                             "atndate",
                             "pn",
                             "do",
                             "shpinst",
                             "themedata",
                             "colorschememapping",
                             "latentstyles",
                             "datastore",
                             "xmlnstbl",
                             "generator",
                             "userprops",
                             "mmathPr",
                             "picprop",
                             "blipuid",
                             "comment",
                             "title",
                             "author",
                             "operator",
                             "keywords"})
      w.emplace(word, WordEntry{Op::SkipDestination});
    return w;
  }();
  return words;
}

}  // namespace

const WordEntry* FindWord(std::string_view word) {
  const auto found = Words().find(word);
  return found == Words().end() ? nullptr : &found->second;
}

bool IsReadDestination(Op op) {
  return op == Op::FontTable || op == Op::ColorTable || op == Op::Picture ||
         op == Op::PassDestination;
}

}  // namespace nalogar::rtf
