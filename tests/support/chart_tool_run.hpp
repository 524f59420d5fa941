#pragma once

// Running quilvane-chart inside a test, and the small pictures its tests use.
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/chart_tool.hpp"
#include "cli/toolkit_work.hpp"
#include "colour/palettes.hpp"
#include "grid_fixtures.hpp"
#include "time_limit.hpp"

namespace quilvane {

struct ToolRun {
    int status = 0;
    QString out;
    QString err;
};

// The whole run, in this process, with the toolkit's work linked in.
inline ToolRun RunTool(const QStringList& args) {
    std::vector<std::string> arguments;
    for (const QString& a : args) {
        arguments.push_back(a.toStdString());
    }
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // A batch runs on several threads and hands its results over in order: a fault there could
    // leave it waiting for ever.
    const fixtures::TimeLimit limit(std::chrono::seconds(20),
                                    "quilvane-chart " + args.join(' ').toStdString());
    run.status = RunChartTool(arguments, out, err, LinkedToolkit());
    out.flush();
    err.flush();
    return run;
}

// Where two texts first part, as line, column and a little of each side, for a readable failure.
inline QString FirstDifference(const QString& actual, const QString& expected) {
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    const QString before = expected.left(at);
    const int line = static_cast<int>(before.count('\n')) + 1;
    const int column = at - static_cast<int>(before.lastIndexOf('\n'));
    return QStringLiteral("first difference at line %1, column %2: expected \"%3\", got \"%4\"")
        .arg(line)
        .arg(column)
        .arg(expected.mid(at, 40).replace('\n', QLatin1String("\\n")),
             actual.mid(at, 40).replace('\n', QLatin1String("\\n")));
}

using fixtures::BuiltInPalettes;

// 80 x 60 of colours that run across and down at different rates; shift makes another picture.
inline QString WriteGradient(const QString& path, int shift) {
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb((3 * x + shift) % 256, (4 * y) % 256, (x * y + shift) % 256));
        }
    }
    image.save(path, "PNG");
    return path;
}

// 64 x 48: a red and a sky-blue block above a band running from yellow to violet, so the
// palettes differ both in error and in the colours they use.
inline bool WriteBlocks(const QString& path) {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb band = qRgb(240 - 110 * x / 63, 220 - 170 * x / 63, 60 + 100 * x / 63);
            image.setPixel(x, y, y >= 32 ? band : (x < 32 ? qRgb(220, 40, 50) : qRgb(90, 170, 230)));
        }
    }
    return image.save(path, "PNG");
}

} // namespace quilvane
