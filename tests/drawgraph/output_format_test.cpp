/*
 * Checks the fixed mapping from each OutputFormat to its -T option name and file extension, and
 * how a layout program is chosen and named.
 */
#include "drawgraph/output_format.h"

#include <gtest/gtest.h>

namespace drawgraph {
namespace {

TEST(OutputFormatTest, NamesOptionAndExtension) {
    struct Case {
        OutputFormat format;
        const char* option;
        const char* extension;
    };
    // Option and extension differ for several formats: Jpeg gives "jpg", Canon and Xdot give "gv",
    // PlainExt gives "txt".
    const Case cases[] = {
        {OutputFormat::Bmp, "bmp", "bmp"},   {OutputFormat::Canon, "canon", "gv"},
        {OutputFormat::Xdot, "xdot", "gv"},  {OutputFormat::CmapxNp, "cmapx_np", "map"},
        {OutputFormat::Jpeg, "jpeg", "jpg"}, {OutputFormat::PlainExt, "plain-ext", "txt"},
        {OutputFormat::Png, "png", "png"},   {OutputFormat::Ps2, "ps2", "ps"},
        {OutputFormat::Tiff, "tiff", "tif"}, {OutputFormat::Webp, "webp", "webp"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.option);
        EXPECT_EQ(formatOptionName(testCase.format), testCase.option);
        EXPECT_EQ(formatExtension(testCase.format), testCase.extension);
    }
}

// Only Dot and Neato come from layoutCommandFor; Patchwork has a program name but the directed
// flag never selects it.
TEST(OutputFormatTest, PicksDotForDirectedAndNeatoForUndirected) {
    EXPECT_EQ(layoutCommandFor(true), LayoutCommand::Dot);
    EXPECT_EQ(layoutCommandFor(false), LayoutCommand::Neato);
    EXPECT_EQ(layoutProgramName(LayoutCommand::Dot), "dot");
    EXPECT_EQ(layoutProgramName(LayoutCommand::Neato), "neato");
    EXPECT_EQ(layoutProgramName(LayoutCommand::Patchwork), "patchwork");
}

}  // namespace
}  // namespace drawgraph
