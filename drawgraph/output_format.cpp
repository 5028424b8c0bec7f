/*
 * Maps each OutputFormat to the text written after "-T" and to a file extension, and each
 * LayoutCommand to a program name, by indexing constant tables with the enum's numeric value, so
 * each table's order must match its enum.
 */
#include "drawgraph/output_format.h"

#include <array>

namespace drawgraph {
namespace {

struct FormatNames {
    std::string_view option;
    std::string_view extension;
};

// Indexed by OutputFormat, in the order of its values.
constexpr std::array<FormatNames, 29> kFormatNames = {{
    {"bmp", "bmp"},   {"canon", "gv"},  {"dot", "gv"},        {"xdot", "gv"},      {"eps", "eps"},
    {"fig", "fig"},   {"gd", "gd"},     {"gd2", "gd2"},       {"gif", "gif"},      {"ico", "ico"},
    {"imap", "map"},  {"cmapx", "map"}, {"imap_np", "map"},   {"cmapx_np", "map"}, {"jpeg", "jpg"},
    {"pdf", "pdf"},   {"plain", "txt"}, {"plain-ext", "txt"}, {"png", "png"},      {"ps", "ps"},
    {"ps2", "ps"},    {"svg", "svg"},   {"svgz", "svgz"},     {"tiff", "tif"},     {"vml", "vml"},
    {"vmlz", "vmlz"}, {"vrml", "vrml"}, {"wbmp", "wbmp"},     {"webp", "webp"},
}};
// Adding a format to the enum without a row here breaks the build, since the last value plus one
// must equal the row count.
static_assert(static_cast<std::size_t>(OutputFormat::Webp) + 1 == kFormatNames.size());

// Indexed by LayoutCommand, in the order of its values.
constexpr std::array<std::string_view, 8> kProgramNames = {
    "dot", "neato", "twopi", "circo", "fdp", "sfdp", "osage", "patchwork",
};
static_assert(static_cast<std::size_t>(LayoutCommand::Patchwork) + 1 == kProgramNames.size());

}  // namespace

std::string_view formatOptionName(OutputFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)].option;
}

// Several formats share an extension: Canon, Dot and Xdot all give "gv", so an extension does not
// identify its format.
std::string_view formatExtension(OutputFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)].extension;
}

LayoutCommand layoutCommandFor(bool directed) {
    return directed ? LayoutCommand::Dot : LayoutCommand::Neato;
}

std::string_view layoutProgramName(LayoutCommand command) {
    return kProgramNames[static_cast<std::size_t>(command)];
}

}  // namespace drawgraph
