// The picture formats a Graphviz layout program can be asked for, and the
// layout programs themselves, with the texts that name them.
#pragma once

#include <string_view>

namespace drawgraph {

// OutputFormat: each value has an option name, written directly after "-T" on
// the layout program's command line, and a file-name extension.
enum class OutputFormat {
    Bmp,
    Canon,
    Dot,
    Xdot,
    Eps,
    Fig,
    Gd,
    Gd2,
    Gif,
    Ico,
    Imap,
    Cmapx,
    ImapNp,
    CmapxNp,
    Jpeg,
    Pdf,
    Plain,
    PlainExt,
    Png,
    Ps,
    Ps2,
    Svg,
    Svgz,
    Tiff,
    Vml,
    Vmlz,
    Vrml,
    Wbmp,
    Webp,
};

// LayoutCommand: the Graphviz layout programs.
enum class LayoutCommand { Dot, Neato, Twopi, Circo, Fdp, Sfdp, Osage, Patchwork };

// formatOptionName returns the name written after "-T", for example "png".
std::string_view formatOptionName(OutputFormat format);

// formatExtension returns the extension of the file that stores the picture,
// for example "jpg" for Jpeg.
std::string_view formatExtension(OutputFormat format);

// layoutCommandFor returns Dot for a directed description and Neato for an
// undirected one.
LayoutCommand layoutCommandFor(bool directed);

// layoutProgramName returns the program's name, for example "neato".
std::string_view layoutProgramName(LayoutCommand command);

}  // namespace drawgraph
