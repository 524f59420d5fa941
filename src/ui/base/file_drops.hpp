#pragma once

#include <functional>

#include <QStringList>

#include "launch/file_kind.hpp"

class QMimeData;
class QWidget;

namespace quilvane {

// The local files a drag carries, in its order; empty when it carries none.
[[nodiscard]] QStringList LocalFiles(const QMimeData* data);

// KindOfFile for a file named as Qt names it.
[[nodiscard]] FileKind KindOfLocalFile(const QString& file);

// Opens the first of `files` with open(file, its kind), after telling the user over `parent` when
// there were more. Nothing happens when `files` is empty.
void OpenFirstFile(QWidget* parent, const QStringList& files,
                   const std::function<void(const QString& file, FileKind kind)>& open);

} // namespace quilvane
