/*
 * Builds the application's windows with and without a German translation installed and compares
 * the captions their widgets show. Each test installs or removes translations before it constructs
 * QuilvaneApp or a dialog, so the widgets are created under the language being tested. An
 * installed translation outlives the test that asked for it, so cleanup() takes it away again.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/quilvane_app.hpp"
#include "base/translations.hpp"
#include "design_view/template_window.hpp"
#include "main_window/framing_dialog.hpp"
#include "main_window/main_window.hpp"
#include "text/translated.hpp"

using namespace quilvane;

// The windows in German when the locale asks for it, and as written otherwise.
class TranslationsTest : public QObject {
    Q_OBJECT

private:
    const QStringList folders_{QStringLiteral(QUILVANE_TRANSLATIONS_BUILD)};

    // A missing button gives a text such as "(no cmdClosest)", so the comparison fails and shows
    // the name instead of following a null pointer. Searching for QAbstractButton finds check
    // boxes as well as push buttons.
    static QString ButtonText(QWidget& window, const char* name) {
        auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
        return button != nullptr ? button->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    }

    // Both windows, the second opened on palette 5's result.
    static void ShowBoth(QuilvaneApp& app) {
        app.Show();
        // The conversion comes before the click because the second window opens on a converted
        // picture.
        app.MainWindow().ConvertClosest();
        QTest::mouseClick(app.MainWindow().picTureD(5), Qt::LeftButton);
    }

private slots:
    // Qt Test calls this after every test function, even one that returned early at a failed
    // check, so German cannot leak into the next test.
    void cleanup() { RemoveTranslations(); }

    void englishWithoutATranslation() {
        // False means that no translation was installed, and the texts must then appear as
        // written.
        QVERIFY(!InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates), folders_));
        QuilvaneApp app;
        ShowBoth(app);
        QCOMPARE(ButtonText(app.MainWindow(), "cmdClosest"), QStringLiteral("&Closest Color"));
        QVERIFY(app.TemplateWindow() != nullptr);
        QCOMPARE(app.TemplateWindow()->windowTitle(), QStringLiteral("Design View"));
        QCOMPARE(QString::fromStdString(Translated("quilvane::frmMain", "Numbers")),
                 QStringLiteral("Numbers"));
    }

    void germanWhenTheLocaleAsksForIt() {
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany), folders_));
        QuilvaneApp app;
        ShowBoth(app);
        QCOMPARE(ButtonText(app.MainWindow(), "cmdClosest"), QStringLiteral("&Nächste Farbe"));
        QCOMPARE(ButtonText(app.MainWindow(), "chkPrinterFriendly"), QStringLiteral("Druckfreundlich"));
        // The caption is the core's, worded in German around the two palettes' numbers.
        auto* best = app.MainWindow().findChild<QLabel*>(QStringLiteral("lblBest"));
        QVERIFY(best != nullptr);
        // Only the start is compared, as the rest depends on which palettes win.
        QVERIFY2(best->text().startsWith(QStringLiteral("Ich denke, die genaueste Palette wäre ")),
                 qPrintable(best->text()));
        QVERIFY(app.TemplateWindow() != nullptr);
        QCOMPARE(app.TemplateWindow()->windowTitle(), QStringLiteral("Motivansicht"));
        QCOMPARE(ButtonText(*app.TemplateWindow(), "cmdSave"), QStringLiteral("&Speichern"));
        FramingDialog dialog(QImage(40, 30, QImage::Format_RGB32), QSize(40, 30), Framing{});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Bildausschnitt"));
        QCOMPARE(ButtonText(dialog, "btnTurnLeft"), QStringLiteral("&Links drehen"));
        // The core's texts, read without the application object's help.
        QCOMPARE(QString::fromStdString(Translated("quilvane::frmMain", "Numbers")),
                 QStringLiteral("Nummern"));
    }

    // Back to the texts as written once the translation is taken away.
    void englishAgainAfterRemoving() {
        // Here the locale names the language without a country.
        QVERIFY(InstallTranslations(QLocale(QLocale::German), folders_));
        RemoveTranslations();
        QuilvaneApp app;
        app.Show();
        QCOMPARE(ButtonText(app.MainWindow(), "cmdClosest"), QStringLiteral("&Closest Color"));
    }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
