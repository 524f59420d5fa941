#include "base/file_output.hpp"

#include <string_view>

#include <QFile>

#include "files/whole_file.hpp"

namespace quilvane {

QString WriteFileWhole(const QString& path, const QByteArray& bytes) {
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    const std::optional<WriteFault> fault = WriteWholeFile(
        file, LinkRule::Follow, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return fault ? QString::fromStdString(WriteFaultReason(*fault)) : QString();
}

} // namespace quilvane
