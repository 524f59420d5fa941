/*
 * Replaces an existing file through WriteFileWhole, which hands a device to a callback, and checks
 * the returned reason, the file's content and the folder's listing. Failure comes either from the
 * callback's own reason or from a size limit on the process that makes the writes fail. In both
 * cases the earlier content must survive.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "base/file_output.hpp"
#include "file_fixtures.hpp"
#include "resource_limit.hpp"

using namespace quilvane;
using fixtures::ReadAll;

// A file written piece by piece through a device: whole, or the earlier file left and the reason.
class FileOutputTest : public QObject {
    Q_OBJECT
private slots:
    void aFileMadeInPiecesLandsWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("ownReason");
        QTest::addColumn<qulonglong>("sizeLimit"); // 0: none
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << QString() << 0ULL << QString();
        QTest::newRow("the content gives up") << QStringLiteral("the chart could not be drawn") << 0ULL
                                              << QStringLiteral("the chart could not be drawn");
        QTest::newRow("the disk gives up") << QString() << 1000ULL << QStringLiteral("File too large");
    }
    void aFileMadeInPiecesLandsWholeOrNotAtAll() {
        QFETCH(QString, ownReason);
        QFETCH(qulonglong, sizeLimit);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("chart.png"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        earlier.close();

        // Three pieces make 6000 bytes, and one alone already exceeds the 1000-byte limit.
        const QByteArray piece(2000, 'p');
        QList<qint64> written;
        QString deviceError;
        QString reason;
        {
            // The limit applies to the whole process, so it is held only for this block and lifted
            // before the results are read.
            const std::optional<fixtures::ResourceLimit> limit =
                sizeLimit == 0 ? std::nullopt
                               : std::make_optional<fixtures::ResourceLimit>(RLIMIT_FSIZE, rlim_t{sizeLimit});
            reason = WriteFileWhole(path, [&](QIODevice& device) {
                for (int i = 0; i < 3; ++i) {
                    written << device.write(piece);
                }
                // Copied here because the device is only at hand inside the callback.
                deviceError = device.errorString();
                // Empty in the disk case, so the reason checked below has to come from the writer
                // itself.
                return ownReason;
            });
        }
        QCOMPARE(reason, expected);
        if (sizeLimit != 0) {
            QCOMPARE(written.last(), qint64(-1));
            QCOMPARE(deviceError, expected);
        }
        QCOMPARE(ReadAll(path), expected.isEmpty() ? piece + piece + piece : QByteArray("earlier"));
        // Hidden files are listed too, so a temporary file left behind would show.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("chart.png")});
    }
};

QTEST_MAIN(FileOutputTest)
#include "file_output_test.moc"
