#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "chart/export_options_dialog.hpp"

using namespace quilvane;

class ExportOptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void readsTypedPitches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("pitch"); // 0: refused
        QTest::newRow("number") << "5" << 5.0;
        QTest::newRow("with unit") << "2.6 mm" << 2.6;
        QTest::newRow("unit without space") << "8mm" << 8.0;
        QTest::newRow("spaces") << " 3.2 " << 3.2;
        // 1 to 50 mm, the same range as the command line's --pitch.
        QTest::newRow("smallest") << "1 mm" << 1.0;
        QTest::newRow("largest") << "50" << 50.0;
        QTest::newRow("just too small") << "0.99" << 0.0;
        QTest::newRow("half a millimetre") << "0.5 mm" << 0.0;
        QTest::newRow("too small") << "0.4" << 0.0;
        QTest::newRow("just too large") << "50.01" << 0.0;
        QTest::newRow("too large") << "51" << 0.0;
        QTest::newRow("not a number") << "nan" << 0.0;
        QTest::newRow("infinite") << "inf mm" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("words") << "five" << 0.0;
    }
    void readsTypedPitches() {
        QFETCH(QString, text);
        QFETCH(double, pitch);
        const std::optional<double> read = ParsePitch(text);
        QCOMPARE(read.value_or(0.0), pitch);
    }

    void offersTheBeadSizesAndKeepsOkForLengths() {
        ChartExportSettings initial;
        initial.pitchMm = 2.6;
        initial.page = LetterPage();
        initial.dpi = 150;
        ExportOptionsDialog dialog(initial);
        dialog.show();
        QCOMPARE(dialog.cboPitch()->count(), 3);
        QCOMPARE(dialog.cboPitch()->itemText(1), QStringLiteral("5 mm"));
        QCOMPARE(dialog.cboPitch()->currentText(), QStringLiteral("2.6 mm"));
        QCOMPARE(dialog.cboPage()->currentText(), QStringLiteral("Letter"));
        QCOMPARE(dialog.spnDpi()->value(), 150);
        QPushButton* ok = dialog.Buttons()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());

        QLineEdit* typed = dialog.cboPitch()->lineEdit();
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("big"));
        QVERIFY(!ok->isEnabled());
        QVERIFY(!dialog.Settings());
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("0.8 mm"));
        QVERIFY(!ok->isEnabled());
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("3.5"));
        QVERIFY(ok->isEnabled());
        dialog.cboPage()->setCurrentIndex(0);
        const ChartExportSettings chosen = *dialog.Settings();
        QCOMPARE(chosen.pitchMm, 3.5);
        QCOMPARE(chosen.page.name, A4Page().name);
        QCOMPARE(chosen.dpi, 150);
    }
};

QTEST_MAIN(ExportOptionsDialogTest)
#include "export_options_dialog_test.moc"
