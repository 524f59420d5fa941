#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/user_message.hpp"
#include "design_view/template_window.hpp"
#include "main_window/main_window.hpp"

using namespace quilvane;

// The Design View's hidden Load and Save buttons against a data folder of the test's own.
class DesignFileWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        qputenv("XDG_DATA_HOME", folder_->path().toLocal8Bit());
        messages_.clear();
        app_ = std::make_unique<QuilvaneApp>();
        app_->Show();
        app_->MainWindow().ConvertClosest();
    }
    void cleanup() {
        app_.reset();
        folder_.reset();
    }

    void saveThenLoadBringsTheDesignBack() {
        choose(5);
        const ColourGrid saved = *app_->Shared().Design;
        app_->TemplateWindow()->cmdSave()->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(QFileInfo(designFile()).size(), qint64(530));

        choose(9);
        QVERIFY(!(*app_->Shared().Design == saved));
        app_->TemplateWindow()->cmdLoad()->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(*app_->Shared().CurrentPalette, 5);
        QVERIFY(*app_->Shared().Design == saved);
        QCOMPARE(QString::fromStdString(app_->TemplateWindow()->Layout().legend[0].caption),
                 QStringLiteral("Palette 5/16"));
    }

    void aBadFileChangesNothingAndSaysWhy() {
        choose(3);
        const ColourGrid before = *app_->Shared().Design;
        QDir().mkpath(QFileInfo(designFile()).path());
        QFile file(designFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, '\0'));
        file.close();

        app_->TemplateWindow()->cmdLoad()->click();
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.first().contains(designFile()), qPrintable(messages_.first()));
        QCOMPARE(*app_->Shared().CurrentPalette, 3);
        QVERIFY(*app_->Shared().Design == before);
        QCOMPARE(QString::fromStdString(app_->TemplateWindow()->Layout().legend[0].caption),
                 QStringLiteral("Palette 3/16"));
    }

    void aSaveThatCannotBeMadeSaysSo() {
        choose(2);
        QFile blocker(folder_->filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", blocker.fileName().toLocal8Bit());
        app_->TemplateWindow()->cmdSave()->click();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(!QFile::exists(blocker.fileName() + QStringLiteral("/quilvane/testfile.qlv")));
    }

private:
    QString designFile() const { return folder_->filePath(QStringLiteral("quilvane/testfile.qlv")); }
    void choose(int palette) { QTest::mouseClick(app_->MainWindow().picTureD(palette), Qt::LeftButton); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QuilvaneApp> app_;
    QStringList messages_;
    ScopedUserMessageHandler recorder_{
        [this](QWidget*, const QString&, const QString& text) { messages_ << text; }};
};

QTEST_MAIN(DesignFileWindowTest)
#include "design_file_window_test.moc"
