#pragma once

#include <functional>

#include <QString>

#include "chart/chart_document.hpp"
#include "cli/chart_options.hpp"
#include "cli/chart_report.hpp"
#include "colour/grids.hpp"
#include "colour/palettes.hpp"
#include "decode/picture_loading.hpp"
#include "text/translated.hpp"

class QCoreApplication;
class QFile;

namespace quilvane {

// What writing one picture's chart gave: the sheets and files written, and a message naming the file
// when it failed.
struct ChartFiles {
    ChartWritten written;
    QString error;
};

// The work of a run that needs Qt Gui: reading pictures other than JPEG and PNG, writing the source picture
// and drawing charts. quilvane-chart starts with Qt Core alone and brings this in the first time it
// is needed, so a run over JPEG or PNG pictures that writes no picture starts as fast as a bare
// decoder.
struct ToolkitWork {
    // The program version the work was built with; the program takes a module of its own version
    // only. First, so that it can be read from a module of any version.
    const char* version;
    // Starts the window platform that drawing charts needs (for its fonts), for the caller to own.
    // Call it on the main thread before any chart is drawn, and at most once.
    QCoreApplication* (*startWindowPlatform)(int& argc, char** argv);
    PictureLoad (*readOtherFormat)(QFile& file, const QString& path, WorkProgress* progress,
                                   const Framing& framing);
    // An empty text, or a message naming the file; a failure leaves any earlier file.
    QString (*writeSourcePng)(const SourceImage& source, const QString& path);
    // The chart over as many sheets as it needs, on the options' paper and at their pitch, up to
    // `sheetJobs` sheets of a PNG chart drawn at once.
    ChartFiles (*writeChart)(const ChartToolOptions& options, const QString& path,
                             const ChartDocument& document, int sheetJobs);
    // Hands the program's translator to the module's own copy of the core, so that what the module
    // says is in the program's language too. Call it before the other members.
    void (*useTranslator)(TextTranslator translator);
};

// Gives the toolkit's work, bringing it in at the first call; null, with the reason in *whyNot, when
// it cannot be had. Safe on any thread.
using ToolkitAccess = std::function<const ToolkitWork*(QString* whyNot)>;

// The work linked into the calling program; defined only where Qt Gui is linked.
const ToolkitWork& LinkedToolkitWork();
ToolkitAccess LinkedToolkit();

} // namespace quilvane
