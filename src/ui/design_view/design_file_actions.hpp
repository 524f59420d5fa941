#pragma once

#include <optional>

#include <QString>

#include "chart/chart_actions.hpp"
#include "design/design_document.hpp"
#include "design/design_file.hpp"

class QWidget;

namespace quilvane {

// Writes the design record to `path` as the core's SaveDesignFileAs does, asking through
// prompts.question before a file that is not a design record is replaced. The core's failure is
// told to the user as it words it; true when saved.
bool SaveDesignAs(QWidget* parent, const ColourGrid& design, int palette, const QString& path,
                  const ChartPrompts& prompts);

// Reads the design record at `path`; a file that holds none is told to the user and gives nothing.
std::optional<LoadedDesign> OpenDesignFrom(QWidget* parent, const QString& path);

// Writes the design document to `path` as the core's SaveDesignDocument does, asking through
// prompts.question before a file that holds no design is replaced; true when saved.
bool SaveDocumentAs(QWidget* parent, const DesignDocument& document, const QString& path,
                    const ChartPrompts& prompts);

// Whether `path` holds, or is named as, a design document rather than a design record.
bool IsDesignDocumentPath(const QString& path);

// Reads the design document at `path`; one that cannot be read is told to the user and gives nothing.
std::optional<DesignDocument> OpenDocumentFrom(QWidget* parent, const QString& path);

// The path chosen in the wrapper's save (or open) dialog for design files; empty when cancelled.
// `last` pre-fills the file name; the dialog starts in the folder designs last came from or went to.
// Saving a design document (`document`) offers .qlvd; opening offers both kinds.
QString ChooseDesignPath(QWidget* parent, const ChartPrompts& prompts, bool save, const QString& last,
                         bool document = false);

} // namespace quilvane
