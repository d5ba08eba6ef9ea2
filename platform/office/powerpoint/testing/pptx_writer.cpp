// Writes .pptx packages from fragments, filling in what a blank presentation has.
#include "platform/office/powerpoint/testing/pptx_writer.h"

#include <fstream>
#include <iterator>

#include "platform/base/text.h"
#include "platform/office/opc/package.h"

namespace powerpoint::testing {
namespace {

// Declared on the root of every part that Part writes, so fragments can use the a:, r:, p:, mc:
// and p14: prefixes. The leading space lets it follow the root name directly.
constexpr char kNamespaces[] =
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main")";
constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Rels appends a short type such as "slide" or "theme" to this prefix.
constexpr char kRelTypes[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// The spTree's own non-visual and group properties, which come before the shapes; the reader skips
// them.
constexpr char kGroupProperties[] =
    R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)"
    R"(<p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>)";

// Used when content.theme is empty; it is written after the declaration alone, without
// kNamespaces.
constexpr char kTheme[] =
    R"(<a:theme name="Office Theme"><a:themeElements><a:clrScheme name="Office">)"
    R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>)"
    R"(<a:dk2><a:srgbClr val="44546A"/></a:dk2><a:lt2><a:srgbClr val="E7E6E6"/></a:lt2>)"
    R"(<a:accent1><a:srgbClr val="4472C4"/></a:accent1><a:accent2><a:srgbClr val="ED7D31"/></a:accent2>)"
    R"(<a:accent3><a:srgbClr val="A5A5A5"/></a:accent3><a:accent4><a:srgbClr val="FFC000"/></a:accent4>)"
    R"(<a:accent5><a:srgbClr val="5B9BD5"/></a:accent5><a:accent6><a:srgbClr val="70AD47"/></a:accent6>)"
    R"(<a:hlink><a:srgbClr val="0563C1"/></a:hlink><a:folHlink><a:srgbClr val="954F72"/></a:folHlink></a:clrScheme>)"
    R"(<a:fontScheme name="Office"><a:majorFont><a:latin typeface="Calibri Light"/><a:ea typeface=""/><a:cs typeface=""/>)"
    R"(<a:font script="Hans" typeface="等线 Light"/></a:majorFont><a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/>)"
    R"(<a:font script="Hans" typeface="等线"/></a:minorFont></a:fontScheme>)"
    R"(<a:fmtScheme name="Office"><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
    R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst>)"
    R"(<a:lnStyleLst><a:ln w="6350"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="12700"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>)"
    R"(<a:ln w="19050"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>)"
    R"(<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>)"
    R"(<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:bgFillStyleLst>)"
    R"(</a:fmtScheme></a:themeElements></a:theme>)";

// Builds an a:lvlNpPr with a defRPr of the given sz, a tx1 fill and theme font references. pPr
// must start with a space. Example: Level(1, 4400, "mj", R"( algn="l")") gives <a:lvl1pPr
// algn="l"><a:defRPr sz="4400" …> with typefaces "+mj-lt" and "+mj-ea".
std::string Level(int n, int size, std::string_view font, std::string_view pPr = "") {
  const std::string tag = "a:lvl" + std::to_string(n) + "pPr";
  return "<" + tag + std::string(pPr) + "><a:defRPr sz=\"" + std::to_string(size) +
         R"(" kern="1200"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill><a:latin typeface="+)" +
         std::string(font) + R"(-lt"/><a:ea typeface="+)" + std::string(font) +
         R"(-ea"/></a:defRPr></)" + tag + ">";
}

// The title style has one level in the major font. The body has nine levels sized from the table.
// The other style has nine levels at 1800.
std::string StandardTextStyles() {
  std::string body;
  const int sizes[] = {2800, 2400, 2000, 1800, 1800, 1800, 1800, 1800, 1800};
  for (int i = 0; i < 9; ++i) body += Level(i + 1, sizes[i], "mn");
  std::string other;
  for (int i = 0; i < 9; ++i) other += Level(i + 1, 1800, "mn");
  return "<p:titleStyle>" + Level(1, 4400, "mj", R"( algn="l")") + "</p:titleStyle><p:bodyStyle>" +
         body + "</p:bodyStyle><p:otherStyle>" + other + "</p:otherStyle>";
}

// A defPPr with a language, then nine levels at 1800, used when content.defaultTextStyle is empty.
std::string StandardDefaultTextStyle() {
  std::string levels = R"(<a:defPPr><a:defRPr lang="zh-CN"/></a:defPPr>)";
  for (int i = 0; i < 9; ++i) levels += Level(i + 1, 1800, "mn");
  return levels;
}

// The master gets five placeholders. The body is idx 1, and the date, footer and slide number
// carry their types, which are what MatchPlaceholder uses on a master.
std::string StandardMasterShapes() {
  const Box title{838200, 365125, 10515600, 1325563};
  const Box body{838200, 1825625, 10515600, 4351338};
  const Box date{838200, 6356350, 2743200, 365125};
  const Box footer{4038600, 6356350, 4114800, 365125};
  const Box number{8610600, 6356350, 2743200, 365125};
  return Placeholder(2, "Title Placeholder 1", R"(type="title")", &title) +
         Placeholder(3, "Text Placeholder 2", R"(type="body" idx="1")", &body) +
         Placeholder(4, "Date Placeholder 3", R"(type="dt" sz="half" idx="2")", &date) +
         Placeholder(5, "Footer Placeholder 4", R"(type="ftr" sz="quarter" idx="3")", &footer) +
         Placeholder(6, "Slide Number Placeholder 5", R"(type="sldNum" sz="quarter" idx="4")",
                     &number);
}

// Wraps inner XML in a root element with the declaration and all namespaces; attributes must start
// with a space. Example: Part("p:sld", "", x) gives the declaration followed by <p:sld xmlns:a=…
// …>x</p:sld>.
std::string Part(std::string_view root, std::string_view attributes, std::string_view inner) {
  return std::string(kDeclaration) + "<" + std::string(root) + kNamespaces +
         std::string(attributes) + ">" + std::string(inner) + "</" + std::string(root) + ">";
}

// p:bg comes before spTree within cSld, and an empty background leaves it out. The result always
// starts with "<p:cSld", which WritePptx relies on when it inserts a layout's name.
std::string ShapeTree(std::string_view shapes, std::string_view background = "") {
  const std::string bg =
      background.empty() ? std::string() : "<p:bg>" + std::string(background) + "</p:bg>";
  return "<p:cSld>" + bg + "<p:spTree>" + std::string(kGroupProperties) + std::string(shapes) +
         "</p:spTree></p:cSld>";
}

struct Rel {
  std::string id;
  std::string type;
  std::string target;
};
// `more` is raw Relationship XML appended after the generated ones, used for relationships a test
// supplies itself.
std::string Rels(const std::vector<Rel>& rels, std::string_view more = "") {
  std::string xml =
      std::string(kDeclaration) +
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  for (const Rel& rel : rels)
    xml += "<Relationship Id=\"" + rel.id + "\" Type=\"" + kRelTypes + rel.type + "\" Target=\"" +
           rel.target + "\"/>";
  return xml + std::string(more) + "</Relationships>";
}

}  // namespace

// Layout order decides the part names slideLayout1.xml to slideLayout4.xml, and a slide's
// zero-based `layout` indexes this list. Only Title Slide gives its placeholders boxes; the others
// have no xfrm.
std::vector<LayoutXml> DefaultLayouts() {
  const Box centreTitle{1524000, 1122363, 9144000, 2387600};
  const Box subtitle{1524000, 3602038, 9144000, 1655762};
  return {
      {"Title Slide", "title",
       Placeholder(2, "Title 1", R"(type="ctrTitle")", &centreTitle, "",
                   R"(<a:lvl1pPr algn="ctr"><a:defRPr sz="6000"/></a:lvl1pPr>)") +
           Placeholder(
               3, "Subtitle 2", R"(type="subTitle" idx="1")", &subtitle, "",
               R"(<a:lvl1pPr marL="0" indent="0" algn="ctr"><a:defRPr sz="2400"/></a:lvl1pPr>)")},
      {"Title and Content", "obj",
       Placeholder(2, "Title 1", R"(type="title")", nullptr) +
           Placeholder(3, "Content Placeholder 2", R"(idx="1")", nullptr)},
      {"Title Only", "titleOnly", Placeholder(2, "Title 1", R"(type="title")", nullptr)},
      {"Blank", "blank", ""},
  };
}

base::Status WritePptx(const std::filesystem::path& file, const PptxContent& content) {
  // Layouts given in content replace the defaults entirely, and are not merged with them.
  const std::vector<LayoutXml> layouts =
      content.layouts.empty() ? DefaultLayouts() : content.layouts;
  std::vector<std::pair<std::string, std::string>> parts;

  // Parts of fixed name get a fixed Override here. Layouts, slides, app.xml and presProps get one
  // only when they are written below.
  std::string types =
      std::string(kDeclaration) +
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/ppt/presentation.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/>)"
      R"(<Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"/>)"
      R"(<Override PartName="/ppt/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>)";
  // Numbered from 1 so the names match the part names written later.
  for (size_t i = 1; i <= layouts.size(); ++i)
    types +=
        "<Override PartName=\"/ppt/slideLayouts/slideLayout" + std::to_string(i) +
        R"(.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml"/>)";
  for (size_t i = 1; i <= content.slides.size(); ++i)
    types +=
        "<Override PartName=\"/ppt/slides/slide" + std::to_string(i) +
        R"(.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slide+xml"/>)";
  if (content.appXml)
    types +=
        R"(<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>)";
  if (content.presentationPr)
    types +=
        R"(<Override PartName="/ppt/presProps.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presProps+xml"/>)";
  parts.emplace_back("[Content_Types].xml", types + "</Types>");

  // rId1 is always the main part, and rId2 is added only with appXml.
  std::vector<Rel> packageRels{{"rId1", "officeDocument", "ppt/presentation.xml"}};
  if (content.appXml) {
    packageRels.push_back({"rId2", "extended-properties", "docProps/app.xml"});
    std::string app =
        std::string(kDeclaration) +
        R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)";
    // The Template element is written only for a non-empty name, escaped. Without it the reader
    // gives "".
    if (!content.templateName.empty())
      app += "<Template>" + base::EscapeMarkup(content.templateName) + "</Template>";
    app += "<Application>KIRV tests</Application><Slides>" + std::to_string(content.slides.size()) +
           "</Slides></Properties>";
    parts.emplace_back("docProps/app.xml", app);
  }
  parts.emplace_back("_rels/.rels", Rels(packageRels));

  // In the presentation's relationships, rId1 is the master, rId2 the theme and rId3 presProps
  // when present. Slides start at rId10 so they do not collide with these; three slides get rId10
  // to rId12.
  std::vector<Rel> presentationRels{{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"},
                                    {"rId2", "theme", "theme/theme1.xml"}};
  std::string slideIds;
  for (size_t i = 0; i < content.slides.size(); ++i) {
    const std::string rid = "rId" + std::to_string(i + 10);
    presentationRels.push_back({rid, "slide", "slides/slide" + std::to_string(i + 1) + ".xml"});
    // An id of 0 means the default 256 plus the index, so the second slide gets 257. Any other id
    // is written as given.
    const int32_t id =
        content.slides[i].id != 0 ? content.slides[i].id : static_cast<int32_t>(256 + i);
    slideIds += "<p:sldId id=\"" + std::to_string(id) + "\" r:id=\"" + rid + "\"/>";
  }
  // presProps is written only when presentationPr is set, and its content is wrapped in a
  // p:presentationPr root.
  if (content.presentationPr) {
    presentationRels.push_back({"rId3", "presProps", "presProps.xml"});
    parts.emplace_back("ppt/presProps.xml", Part("p:presentationPr", "", *content.presentationPr));
  }
  parts.emplace_back("ppt/_rels/presentation.xml.rels", Rels(presentationRels));
  // sldIdLst is left out when there are no slides. sldSz comes from content, and the standard
  // default text style is used when none is given.
  parts.emplace_back(
      "ppt/presentation.xml",
      Part("p:presentation", "",
           R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)" +
               (slideIds.empty() ? std::string() : "<p:sldIdLst>" + slideIds + "</p:sldIdLst>") +
               "<p:sldSz cx=\"" + std::to_string(content.slideWidthEmu) + "\" cy=\"" +
               std::to_string(content.slideHeightEmu) +
               R"("/><p:notesSz cx="6858000" cy="9144000"/>)" + "<p:defaultTextStyle>" +
               (content.defaultTextStyle.empty() ? StandardDefaultTextStyle()
                                                 : content.defaultTextStyle) +
               "</p:defaultTextStyle>"));

  std::vector<Rel> masterRels;
  std::string layoutIds;
  // Each layout gets master relationship rId(i+1) and layout id 2147483649+i, computed unsigned.
  // The type attribute is left out when the type is empty.
  for (size_t i = 0; i < layouts.size(); ++i) {
    const std::string rid = "rId" + std::to_string(i + 1);
    const std::string name = "slideLayout" + std::to_string(i + 1) + ".xml";
    masterRels.push_back({rid, "slideLayout", "../slideLayouts/" + name});
    layoutIds +=
        "<p:sldLayoutId id=\"" + std::to_string(2147483649u + i) + "\" r:id=\"" + rid + "\"/>";
    const std::string type = layouts[i].type.empty() ? "" : " type=\"" + layouts[i].type + "\"";
    // Backgrounds pair with layouts by index; layouts beyond the list get none.
    std::string cSld = ShapeTree(layouts[i].shapes, i < content.layoutBackgrounds.size()
                                                        ? content.layoutBackgrounds[i]
                                                        : std::string());
    // Puts the name right after the 7 characters "<p:cSld", so <p:cSld> becomes <p:cSld
    // name="Blank">.
    cSld.insert(std::string_view("<p:cSld").size(),
                " name=\"" + base::EscapeMarkup(layouts[i].name) + "\"");
    // masterClrMapping makes each layout take the master's colour map unchanged.
    parts.emplace_back("ppt/slideLayouts/" + name,
                       Part("p:sldLayout", type + R"( preserve="1")",
                            cSld + "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>"));
    // Every layout relates back to the single master.
    parts.emplace_back("ppt/slideLayouts/_rels/" + name + ".rels",
                       Rels({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}}));
  }
  // rId100 stays clear of the layout ids rId1 upward as long as there are fewer than 100 layouts.
  masterRels.push_back({"rId100", "theme", "../theme/theme1.xml"});
  // The master's children are cSld, clrMap, sldLayoutIdLst, the optional transition and txStyles.
  // The clrMap attributes and the transition are inserted raw from content.
  parts.emplace_back(
      "ppt/slideMasters/slideMaster1.xml",
      Part("p:sldMaster", "",
           ShapeTree(content.masterShapes.empty() ? StandardMasterShapes() : content.masterShapes,
                     content.masterBackground) +
               "<p:clrMap " + content.clrMap + "/><p:sldLayoutIdLst>" + layoutIds +
               "</p:sldLayoutIdLst>" + content.masterTransition + "<p:txStyles>" +
               (content.txStyles.empty() ? StandardTextStyles() : content.txStyles) +
               "</p:txStyles>"));
  // Extra raw relationships for the master follow the layouts and the theme.
  parts.emplace_back("ppt/slideMasters/_rels/slideMaster1.xml.rels",
                     Rels(masterRels, content.masterRelationships));
  parts.emplace_back(
      "ppt/theme/theme1.xml",
      std::string(kDeclaration) + (content.theme.empty() ? std::string(kTheme) : content.theme));

  // Each slide relates to slideLayout(layout+1). Its clrMapOvr defaults to masterClrMapping, and
  // the transition and timing XML are appended raw after it.
  for (size_t i = 0; i < content.slides.size(); ++i) {
    const SlideXml& slide = content.slides[i];
    const std::string name = "slide" + std::to_string(i + 1) + ".xml";
    const std::string override =
        slide.clrMapOvr.empty() ? "<a:masterClrMapping/>" : slide.clrMapOvr;
    parts.emplace_back("ppt/slides/" + name,
                       Part("p:sld", "",
                            ShapeTree(slide.shapes, slide.background) + "<p:clrMapOvr>" + override +
                                "</p:clrMapOvr>" + slide.transition + slide.timing));
    parts.emplace_back(
        "ppt/slides/_rels/" + name + ".rels",
        Rels({{"rId1", "slideLayout",
               "../slideLayouts/slideLayout" + std::to_string(slide.layout + 1) + ".xml"}},
             slide.relationships));
  }
  // Every part collected above goes into the zip under its name.
  return opc::WriteZip(file, parts);
}

// Writes into a temporary folder and reads the whole file back. A failed write returns its error.
base::Result<std::string> PptxBytes(const PptxContent& content) {
  TempFolder folder("pptx_bytes");
  const std::filesystem::path file = folder.Path() / "presentation.pptx";
  if (base::Status written = WritePptx(file, content); !written) return written.error();
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every run has lang="en-US" first. Extra attributes are inserted unescaped; only the text is
// escaped. Children make rPr a full element instead of an empty one.
std::string Run(std::string_view text, std::string_view rPrAttributes,
                std::string_view rPrChildren) {
  std::string rPr = "<a:rPr lang=\"en-US\"";
  if (!rPrAttributes.empty()) rPr += " " + std::string(rPrAttributes);
  rPr += rPrChildren.empty() ? "/>" : ">" + std::string(rPrChildren) + "</a:rPr>";
  return "<a:r>" + rPr + "<a:t>" + base::EscapeMarkup(text) + "</a:t></a:r>";
}

// pPr is written only when attributes are given.
std::string Para(std::string_view runs, std::string_view pPrAttributes) {
  std::string pPr = pPrAttributes.empty() ? "" : "<a:pPr " + std::string(pPrAttributes) + "/>";
  return "<a:p>" + pPr + std::string(runs) + "</a:p>";
}

std::string TextPara(std::string_view text, std::string_view rPrAttributes) {
  return Para(Run(text, rPrAttributes));
}

// Empty paragraphs become one empty paragraph with an endParaRPr, so the body is never without an
// a:p. An empty lstStyle is still written, as an empty element.
std::string TextBody(std::string_view paragraphs, std::string_view lstStyle) {
  const std::string list =
      lstStyle.empty() ? "<a:lstStyle/>" : "<a:lstStyle>" + std::string(lstStyle) + "</a:lstStyle>";
  const std::string body =
      paragraphs.empty() ? "<a:p><a:endParaRPr lang=\"en-US\"/></a:p>" : std::string(paragraphs);
  return "<p:txBody><a:bodyPr/>" + list + body + "</p:txBody>";
}

// Writes an a:xfrm for use inside spPr; graphic frames write their own p:xfrm in TableFrame.
std::string Xfrm(const Box& box) {
  return "<a:xfrm><a:off x=\"" + std::to_string(box.x) + "\" y=\"" + std::to_string(box.y) +
         "\"/><a:ext cx=\"" + std::to_string(box.cx) + "\" cy=\"" + std::to_string(box.cy) +
         "\"/></a:xfrm>";
}

namespace {

// Builds p:nvXPr: cNvPr with the id and escaped name, cNvXPr with the extra attributes, and nvPr
// holding nvPr content such as a p:ph. Example: NonVisual("Sp", 2, "Title 1", "", ph) gives
// <p:nvSpPr><p:cNvPr id="2" name="Title 1"/><p:cNvSpPr/><p:nvPr>ph</p:nvPr></p:nvSpPr>.
std::string NonVisual(std::string_view element, int32_t id, std::string_view name,
                      std::string_view cNvExtra, std::string_view nvPr = "") {
  const std::string tag(element);
  return "<p:nv" + tag + "Pr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" +
         base::EscapeMarkup(name) + "\"/><p:cNv" + tag + "Pr" + std::string(cNvExtra) +
         "/><p:nvPr>" + std::string(nvPr) + "</p:nvPr></p:nv" + tag + "Pr>";
}

}  // namespace

// txBox="1" marks the shape as a text box; the rectangle has no fill.
std::string TextBox(int32_t id, std::string_view name, const Box& box,
                    std::string_view paragraphs) {
  return "<p:sp>" + NonVisual("Sp", id, name, R"( txBox="1")") + "<p:spPr>" + Xfrm(box) +
         R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></p:spPr>)" +
         TextBody(paragraphs) + "</p:sp>";
}

// `fill` is raw XML placed after the geometry in spPr. The p:style references theme line, fill,
// effect and font entries.
std::string AutoShape(int32_t id, std::string_view name, std::string_view prst, const Box& box,
                      std::string_view paragraphs, std::string_view fill) {
  return "<p:sp>" + NonVisual("Sp", id, name, "") + "<p:spPr>" + Xfrm(box) + "<a:prstGeom prst=\"" +
         std::string(prst) + "\"><a:avLst/></a:prstGeom>" + std::string(fill) + "</p:spPr>" +
         R"(<p:style><a:lnRef idx="2"><a:schemeClr val="accent1"/></a:lnRef><a:fillRef idx="1"><a:schemeClr val="accent1"/></a:fillRef>)"
         R"(<a:effectRef idx="0"><a:schemeClr val="accent1"/></a:effectRef><a:fontRef idx="minor"><a:schemeClr val="lt1"/></a:fontRef></p:style>)" +
         TextBody(paragraphs) + "</p:sp>";
}

// The text body holds only an empty paragraph.
std::string FilledShape(int32_t id, std::string_view name, std::string_view fill, const Box& box) {
  return "<p:sp>" + NonVisual("Sp", id, name, "") + "<p:spPr>" + Xfrm(box) +
         R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)" + std::string(fill) + "</p:spPr>" +
         TextBody("<a:p/>") + "</p:sp>";
}

// A null box leaves spPr empty, so the placeholder takes its position from the one it inherits
// from.
std::string Placeholder(int32_t id, std::string_view name, std::string_view phAttributes,
                        const Box* box, std::string_view paragraphs, std::string_view lstStyle) {
  const std::string ph = "<p:ph " + std::string(phAttributes) + "/>";
  return "<p:sp>" + NonVisual("Sp", id, name, "", ph) + "<p:spPr>" +
         (box != nullptr ? Xfrm(*box) : std::string()) + "</p:spPr>" +
         TextBody(paragraphs, lstStyle) + "</p:sp>";
}

// The blip refers to rId99, which this function does not add; the slide's relationships must
// supply it.
std::string Picture(int32_t id, std::string_view name, const Box& box) {
  return "<p:pic>" + NonVisual("Pic", id, name, "") +
         R"(<p:blipFill><a:blip r:embed="rId99"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>)" +
         Xfrm(box) + R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>)";
}

std::string Connector(int32_t id, std::string_view name, const Box& box) {
  return "<p:cxnSp>" + NonVisual("CxnSp", id, name, "") + "<p:spPr>" + Xfrm(box) +
         R"(<a:prstGeom prst="straightConnector1"><a:avLst/></a:prstGeom></p:spPr></p:cxnSp>)";
}

// Without childBox, chOff and chExt equal off and ext, so members keep their coordinates. Example:
// box (1000,0,2000,1000) with childBox (0,0,1000,500) doubles member coordinates and shifts x by
// 1000.
std::string Group(int32_t id, std::string_view name, const Box& box, std::string_view members,
                  const Box* childBox) {
  const Box& child = childBox != nullptr ? *childBox : box;
  return "<p:grpSp>" + NonVisual("GrpSp", id, name, "") + "<p:grpSpPr><a:xfrm><a:off x=\"" +
         std::to_string(box.x) + "\" y=\"" + std::to_string(box.y) + "\"/><a:ext cx=\"" +
         std::to_string(box.cx) + "\" cy=\"" + std::to_string(box.cy) + "\"/><a:chOff x=\"" +
         std::to_string(child.x) + "\" y=\"" + std::to_string(child.y) + "\"/><a:chExt cx=\"" +
         std::to_string(child.cx) + "\" cy=\"" + std::to_string(child.cy) +
         "\"/></a:xfrm></p:grpSpPr>" + std::string(members) + "</p:grpSp>";
}

// Writes a one-cell table: one column cx wide and one row cy high, with the text escaped through
// TextPara. The frame's p:xfrm sits directly under graphicFrame, where XfrmOf looks for it.
std::string TableFrame(int32_t id, std::string_view name, const Box& box,
                       std::string_view cellText) {
  return "<p:graphicFrame>" + NonVisual("GraphicFrame", id, name, "") + "<p:xfrm><a:off x=\"" +
         std::to_string(box.x) + "\" y=\"" + std::to_string(box.y) + "\"/><a:ext cx=\"" +
         std::to_string(box.cx) + "\" cy=\"" + std::to_string(box.cy) + "\"/></p:xfrm>" +
         R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl>)"
         "<a:tblGrid><a:gridCol w=\"" +
         std::to_string(box.cx) + "\"/></a:tblGrid><a:tr h=\"" + std::to_string(box.cy) +
         "\"><a:tc><a:txBody><a:bodyPr/><a:lstStyle/>" + TextPara(cellText) +
         "</a:txBody><a:tcPr/></a:tc></a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

}  // namespace powerpoint::testing
