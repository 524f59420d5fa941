/*
 * Connects Qt's writers to the core's whole-file and file-set writing. Bytes already in memory go
 * straight to WriteWholeFile, while content made piece by piece goes through a FileSetWriter, even
 * for a single file. There the callback writes into a device that forwards to the core's sink, and
 * nothing takes its place until Land. Every failure comes back as text, an empty text meaning
 * success.
 */
#include "base/file_output.hpp"

#include <cerrno>
#include <string_view>

#include <QFile>
#include <QIODevice>

#include "files/whole_file.hpp"

namespace quilvane {

std::filesystem::path ToFilePath(const QString& path) {
    return {QFile::encodeName(path).toStdString()};
}

namespace {

// The new file as a device that Qt's writers, and the PNG encoder, can write to.
class SinkDevice final : public QIODevice {
public:
    // Opens itself, since QIODevice refuses writes to a device that is not open; it must not
    // outlive the sink it refers to.
    explicit SinkDevice(OutputSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // The length is passed along, so zero bytes in binary content such as a PNG don't end the
        // write early.
        if (sink_.Put(std::string_view(data, static_cast<std::size_t>(size)))) {
            return size;
        }
        setErrorString(QString::fromStdString(WriteFaultReason({WriteFault::Kind::Write, sink_.Error()})));
        return -1;
    }

private:
    OutputSink& sink_;
};

} // namespace

QString WriteFileWhole(const QString& path, const QByteArray& bytes) {
    const std::optional<WriteFault> fault =
        WriteWholeFile(ToFilePath(path), LinkRule::Follow,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return fault ? QString::fromStdString(WriteFaultReason(*fault)) : QString();
}

QString WriteFileWhole(const QString& path, const std::function<QString(QIODevice& device)>& content) {
    FileSetWriter one;
    // When Add fails, `one` is dropped unlanded, which leaves the file at the path as it was.
    if (QString reason = one.Add(path, content); !reason.isEmpty()) {
        return reason;
    }
    return one.Land();
}

// Constructor and destructor are defined here because unique_ptr needs the complete FileSet, which
// the header only declares.
FileSetWriter::FileSetWriter() : set_(std::make_unique<FileSet>()) {}
FileSetWriter::~FileSetWriter() = default;

QString FileSetWriter::Add(const QString& path, const std::function<QString(QIODevice& device)>& content) {
    // Carries the callback's own words out past the core, whose write function can return only an
    // error number.
    QString ownReason;
    const auto write = [&](const OutputTarget& /*target*/, OutputSink& sink) {
        SinkDevice device(sink);
        ownReason = content(device);
        // A failed write is the sink's to report; any other reason stops the file here.
        return ownReason.isEmpty() || sink.Error() != 0 ? 0 : ECANCELED;
    };
    const std::optional<WriteFault> fault = set_->Add(ToFilePath(path), LinkRule::Follow, write);
    if (!fault) {
        paths_ << path;
        return {};
    }
    // A Read fault means the content gave up, here with ECANCELED, so its own words are the
    // answer; other faults are worded from the fault.
    return fault->kind == WriteFault::Kind::Read ? ownReason
                                                 : QString::fromStdString(WriteFaultReason(*fault));
}

void FileSetWriter::Take(FileSetWriter& other) {
    if (&other == this) {
        return;
    }
    // Both lists must grow in the same order, as Land uses the set's file index to look up the
    // path: with two paths here, the other's first becomes index 2.
    set_->Take(*other.set_);
    paths_ << other.paths_;
    other.paths_.clear();
}

QString FileSetWriter::Land(QString* failedPath) {
    const std::optional<FileSet::LandFault> failed = set_->Land();
    if (!failed) {
        return {};
    }
    if (failedPath != nullptr) {
        *failedPath = paths_.value(static_cast<qsizetype>(failed->file));
    }
    return QString::fromStdString(WriteFaultReason(failed->fault));
}

} // namespace quilvane
