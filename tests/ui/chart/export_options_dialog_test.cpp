/*
 * Drives the chart export options dialog with typed keys and clicks, and compares what it shows
 * with the settings it hands back. A test fills a ChartOptionsRequest, with the remembered choices
 * in `last` and the cell counts from AllOneColour(), builds the dialog from it and then reads the
 * boxes, the sheet line and Settings(). Settings() gives an optional that is empty while the typed
 * pitch cannot be used, so it is dereferenced where a good pitch stands in the box. A request with
 * printerPaper set makes the dialog leave out its page and resolution boxes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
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
        // With 1 and 50 accepted above, 0.99 and 50.01 fix both ends of the range as inclusive.
        QTest::newRow("just too small") << "0.99" << 0.0;
        QTest::newRow("half a millimetre") << "0.5 mm" << 0.0;
        QTest::newRow("too small") << "0.4" << 0.0;
        QTest::newRow("just too large") << "50.01" << 0.0;
        QTest::newRow("too large") << "51" << 0.0;
        // Qt's text-to-double conversion accepts nan and inf. A check written as "below 1 or above
        // 50" would let nan through, since both comparisons are false for it.
        QTest::newRow("not a number") << "nan" << 0.0;
        QTest::newRow("infinite") << "inf mm" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("words") << "five" << 0.0;
    }
    void readsTypedPitches() {
        QFETCH(QString, text);
        QFETCH(double, pitch);
        const std::optional<double> read = ParsePitch(text);
        // An empty optional turns into 0.0, which no accepted pitch can equal because the smallest
        // is 1.
        QCOMPARE(read.value_or(0.0), pitch);
    }

    void offersTheBeadSizesAndKeepsOkForLengths() {
        ChartOptionsRequest request;
        request.last.pitchMm = 2.6;
        request.last.page = LetterPage();
        request.last.dpi = 150;
        request.last.orientation = SheetOrientation::Landscape;
        request.counts = AllOneColour();
        ExportOptionsDialog dialog(request);
        dialog.show();
        QCOMPARE(dialog.cboPitch()->count(), 3);
        QCOMPARE(dialog.cboPitch()->itemText(1), QStringLiteral("5 mm"));
        QCOMPARE(dialog.cboPitch()->currentText(), QStringLiteral("2.6 mm"));
        QCOMPARE(dialog.cboPage()->currentText(), QStringLiteral("Letter"));
        QCOMPARE(dialog.cboOrientation()->currentText(), QStringLiteral("Landscape"));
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
        // The sheet line carries the same problem text as ReadPitch("0.8"), although "0.8 mm" was
        // typed: the message depends on the number and not on how the unit was written.
        QCOMPARE(dialog.lblSheets()->text(), QString::fromStdString(ReadPitch("0.8").problem));
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("3.5"));
        QVERIFY(ok->isEnabled());
        // Index 0 is A4, so the page moves away from the remembered Letter, while the resolution
        // and the orientation are left alone and must come back as remembered.
        dialog.cboPage()->setCurrentIndex(0);
        const ChartExportSettings chosen = *dialog.Settings();
        QCOMPARE(chosen.pitchMm, 3.5);
        QCOMPARE(chosen.page.name, A4Page().name);
        QCOMPARE(chosen.dpi, 150);
        QCOMPARE(chosen.orientation, SheetOrientation::Landscape);
    }

    // Orientation index 0 leaves the choice to the dialog, which names what it picked once there
    // are several sheets; with index 1 portrait is asked for and the line does not repeat it.
    void saysHowManySheetsWhileTyping_data() {
        QTest::addColumn<QString>("pitch");
        QTest::addColumn<int>("page");        // 0 A4, 1 Letter
        QTest::addColumn<int>("orientation"); // index in the box
        QTest::addColumn<QString>("said");
        QTest::newRow("5 mm") << "5" << 0 << 0 << "fits on one sheet";
        // A side of 32 cells at 8 mm is 256 mm: more than the 210 mm width of an A4 sheet, less
        // than its 297 mm length. Landscape therefore needs one sheet across and two down. At 5 mm
        // the side is 160 mm.
        QTest::newRow("8 mm") << "8" << 0 << 0 << "2 sheets, 1 x 2, landscape";
        QTest::newRow("8 mm portrait") << "8" << 0 << 1 << "4 sheets, 2 x 2";
        QTest::newRow("8 mm Letter") << "8 mm" << 1 << 0 << "4 sheets, 2 x 2, portrait";
        // A unit other than mm is refused as a whole; reading the 8 and dropping the cm would give
        // a chart at a tenth of the size asked for.
        QTest::newRow("not a pitch") << "8 cm" << 0 << 0 << QString::fromStdString(ReadPitch("8 cm").problem);
    }
    void saysHowManySheetsWhileTyping() {
        QFETCH(QString, pitch);
        QFETCH(int, page);
        QFETCH(int, orientation);
        QFETCH(QString, said);
        ChartOptionsRequest request;
        request.counts = AllOneColour();
        ExportOptionsDialog dialog(request);
        dialog.show();
        dialog.cboPage()->setCurrentIndex(page);
        dialog.cboOrientation()->setCurrentIndex(orientation);
        QLineEdit* typed = dialog.cboPitch()->lineEdit();
        typed->selectAll();
        QTest::keyClicks(typed, pitch);
        QCOMPARE(dialog.lblSheets()->text(), said);
    }

    void enterTakesATypedPitchOnlyWhenItIsOne() {
        ChartOptionsRequest request;
        request.counts = AllOneColour();
        ExportOptionsDialog dialog(request);
        dialog.show();
        QLineEdit* typed = dialog.cboPitch()->lineEdit();
        // The last pitch starts selected, so what is typed replaces it.
        QCOMPARE(typed->selectedText(), QStringLiteral("5 mm"));
        QTest::keyClicks(typed, QStringLiteral("60"));
        QTest::keyClick(typed, Qt::Key_Return);
        // A new QDialog already has Rejected as its result, so it is the visibility that tells a
        // refused Enter from a closed dialog.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.lblSheets()->text().contains(QStringLiteral("60 mm is not")));
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("7.5"));
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Settings()->pitchMm, 7.5);
        // An editable combo box by default adds the typed text to its list on Enter, which would
        // make four.
        QCOMPARE(dialog.cboPitch()->count(), 3); // nothing added to the offers
    }

    // Whatever accepts the dialog takes the pitch it shows, a remembered one left untouched included.
    void theShownPitchIsTheOneTaken_data() {
        QTest::addColumn<double>("remembered");
        QTest::addColumn<int>("how"); // 0 Enter in the pitch box, 1 Enter on the dialog, 2 OK clicked
        // Three pitches by three ways of accepting give nine rows. QByteArray::number(8.0) writes
        // "8", so a row is named "8 mm, OK".
        for (const double pitch : {8.0, 5.0, 3.2}) {
            const QByteArray mm = QByteArray::number(pitch);
            QTest::addRow("%s mm, Enter in the box", mm.constData()) << pitch << 0;
            QTest::addRow("%s mm, Enter on the dialog", mm.constData()) << pitch << 1;
            QTest::addRow("%s mm, OK", mm.constData()) << pitch << 2;
        }
    }
    void theShownPitchIsTheOneTaken() {
        QFETCH(double, remembered);
        QFETCH(int, how);
        ChartOptionsRequest request;
        request.last.pitchMm = remembered;
        request.counts = AllOneColour();
        ExportOptionsDialog dialog(request);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString shown = dialog.cboPitch()->currentText();
        QCOMPARE(shown, QString::number(remembered) + QStringLiteral(" mm"));
        const QString sheets = dialog.lblSheets()->text();
        if (how == 0) {
            QTest::keyClick(dialog.cboPitch()->lineEdit(), Qt::Key_Return);
        } else if (how == 1) {
            // Sent past the pitch box to the dialog, where QDialog answers Enter by clicking its
            // default button.
            QTest::keyClick(&dialog, Qt::Key_Return);
        } else {
            QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.cboPitch()->currentText(), shown);
        QCOMPARE(dialog.lblSheets()->text(), sheets);
        QVERIFY(dialog.Settings().has_value());
        QCOMPARE(dialog.Settings()->pitchMm, remembered);
    }

    // Neither dialog is shown: Settings() works straight after construction and reads the box at
    // each call, so unticking it wins over the remembered value.
    void theMirrorBoxStartsAsLastAndIsTaken() {
        ChartOptionsRequest request;
        request.counts = AllOneColour();
        ExportOptionsDialog dialog(request);
        QVERIFY(!dialog.chkMirror()->isChecked());
        QVERIFY(!dialog.Settings()->mirrored);
        request.last.mirrored = true;
        ExportOptionsDialog again(request);
        QVERIFY(again.chkMirror()->isChecked());
        QVERIFY(again.Settings()->mirrored);
        again.chkMirror()->setChecked(false);
        QVERIFY(!again.Settings()->mirrored);
    }

    // The marks start as remembered, "Numbers and symbols" (the last item) included, and Enter takes
    // what is shown.
    void theMarksStartAsLastAndAreTaken() {
        ChartOptionsRequest request;
        request.counts = AllOneColour();
        ExportOptionsDialog plain(request);
        QCOMPARE(plain.cboMarks()->currentText(), QStringLiteral("Numbers"));
        QCOMPARE(plain.Settings()->marks, ChartMarks::Numbers);
        request.last.marks = ChartMarks::Both;
        request.last.pitchMm = 8.0;
        ExportOptionsDialog dialog(request);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 2000));
        QCOMPARE(dialog.cboMarks()->count(), 3);
        QCOMPARE(dialog.cboMarks()->currentText(), QStringLiteral("Numbers and symbols"));
        QTest::keyClick(dialog.cboPitch()->lineEdit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Settings()->marks, ChartMarks::Both);
        QCOMPARE(dialog.Settings()->pitchMm, 8.0);
        ExportOptionsDialog again(request);
        // The list runs Numbers, Symbols, Both, so index 1 has to give Symbols; the request still
        // remembers Both.
        again.cboMarks()->setCurrentIndex(1);
        QCOMPARE(again.Settings()->marks, ChartMarks::Symbols);
    }

    void printingAsksNoPaper() {
        ChartOptionsRequest request;
        request.counts = AllOneColour();
        // The two papers differ, so the sheet line tells which one is used: at 8 mm A4 would give
        // 2 landscape sheets, Letter gives 4 portrait ones.
        request.last.page = A4Page();
        request.last.dpi = 200;
        request.printerPaper = LetterPage();
        ExportOptionsDialog dialog(request);
        dialog.show();
        // With a printer's paper given, the accessors of these two boxes return null, so code that
        // serves both forms of the dialog must check before using them.
        QVERIFY(dialog.cboPage() == nullptr);
        QVERIFY(dialog.spnDpi() == nullptr);
        auto* paper = dialog.findChild<QLabel*>(QStringLiteral("lblPaper"));
        QVERIFY(paper != nullptr);
        QVERIFY(paper->text().startsWith(QStringLiteral("Letter")));
        QLineEdit* typed = dialog.cboPitch()->lineEdit();
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("8"));
        QCOMPARE(dialog.lblSheets()->text(), QStringLiteral("4 sheets, 2 x 2, portrait")); // on Letter
        const ChartExportSettings chosen = *dialog.Settings();
        QCOMPARE(chosen.page.name, A4Page().name); // the files' paper is kept for the next export
        QCOMPARE(chosen.dpi, 200);
    }

private:
    // A full design of 32 x 32 = 1024 cells, all in colour 1. The total is the sum of the counts
    // in `used`, here a single entry.
    static ColourCounts AllOneColour() {
        ColourCounts counts;
        counts.used = {{1, 1024}};
        counts.total = 1024;
        return counts;
    }
};

QTEST_MAIN(ExportOptionsDialogTest)
#include "export_options_dialog_test.moc"
