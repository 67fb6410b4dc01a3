/*
 * Runs the command-line program and the main window in chosen languages and compares the words
 * they show with fixed expectations. The program is started as a separate process, so its language
 * comes from environment variables. The window lives in this process, so translators, settings and
 * the default locale are shared by the tests, and cleanup() has to take them back after each row.
 * Two further tests choose a language from the menu and read the stored setting, and check the
 * decimal comma in a tempo dialog.
 */
#include "app/mainwindow.h"
#include "language/language.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/makeclickdialog.h"
#include "widgets/mtreeview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using namespace TestWindow;
using A = ModalAnswers;

// The editor and the CLI in the user's language: the CLI takes the
// system's, the window the one chosen in File > Language (the system's
// until then); English stays the source.
class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void cliSpeaksTheSystemsLanguage_data();
    void cliSpeaksTheSystemsLanguage();
    void windowSpeaksTheLanguage_data();
    void windowSpeaksTheLanguage();
    void theChoiceIsKeptForTheNextStart();
    void numbersAsTheLanguageWritesThem();
};

// Runs after each test function and each data row. Finding translators this way relies on their
// being children of qApp; one parented elsewhere would stay installed and translate the next row.
// The settings are emptied so that a language chosen in one test is not the starting point of
// another, and the default locale goes back for the writing of numbers.
void TestLanguage::cleanup()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QSettings().clear();
    QLocale::setDefault(QLocale::system());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestLanguage::cliSpeaksTheSystemsLanguage_data()
{
    QTest::addColumn<QString>("language"); // LANGUAGE, as a desktop sets it
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("said"); // on standard output, or error when exit is not 0

    const QString missing = QDir::tempPath() + "/no-such-drive-here";
    QTest::newRow("German help") << "" << "de_DE.UTF-8" << QStringList{"--help"} << 0 << "Befehle:\n  report LAUFWERK";
    QTest::newRow("Russian help") << "" << "ru_RU.UTF-8" << QStringList{"--help"} << 0
                                  << "Использование: vorbly-cli КОМАНДА";
    QTest::newRow("a command's help in Russian")
        << "" << "ru_RU.UTF-8" << QStringList{"tempo", "--help"} << 0 << "Находит темп каждого файла по звуку";
    QTest::newRow("Qt's own option text in German") << "" << "de_DE.UTF-8" << QStringList{"tempo", "--help"} << 0
                                                    << "-h, --help  Zeigt Hilfe zu den Kommandozeilenoptionen an.";
    // de_AT has to find the German text though the other German rows name de_DE, so the country
    // must not matter. Exit code 2 makes the test read standard error, where the folder is named
    // with a slash after it.
    QTest::newRow("an error in German") << "" << "de_AT.UTF-8" << QStringList{"report", missing} << 2
                                        << QString("Das Laufwerk %1/ ist nicht lesbar: es ist kein Ordner.").arg(missing);
    QTest::newRow("LANGUAGE before LANG") << "ru:de" << "de_DE.UTF-8" << QStringList{"--help"} << 0 << "Команды:";
    QTest::newRow("no translation: English") << "" << "fr_FR.UTF-8" << QStringList{"--help"} << 0
                                             << "Usage: vorbly-cli COMMAND [OPTIONS]";
}

void TestLanguage::cliSpeaksTheSystemsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, lang);
    QFETCH(QStringList, arguments);
    QFETCH(int, exit);
    QFETCH(QString, said);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The machine's own variables go first: an LC_ALL left in place would outrank the LANG set
    // below, and the row would test the machine's language instead of its own.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    if (!language.isEmpty())
        environment.insert("LANGUAGE", language);
    environment.insert("LANG", lang);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORBLY_CLI), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exit);
    const QString text = QString::fromUtf8(exit == 0 ? process.readAllStandardOutput() : process.readAllStandardError());
    QVERIFY2(text.contains(QDir::toNativeSeparators(said)), qPrintable(text));
}

void TestLanguage::windowSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("addPlaylist");
    QTest::addColumn<QString>("noFolder");
    QTest::addColumn<QString>("shapes"); // where the window's screenshot goes, when asked for

    QTest::newRow("German") << "de" << "&Datei" << "NEUE PLAYLIST" << "Dieses Laufwerk hat keinen Ordner PLAYLIST."
                            << "window-de.png";
    QTest::newRow("Russian") << "ru" << "&Файл" << "НОВЫЙ ПЛЕЙЛИСТ" << "На этом накопителе нет папки PLAYLIST."
                             << "window-ru.png";
    QTest::newRow("English") << "en" << "&File" << "ADD PLAYLIST" << "This drive has no PLAYLIST folder." << "window-en.png";
}

// At its smallest the window still shows every caption whole (no button is
// narrower than its text needs) and an empty tree's guidance with its button.
void TestLanguage::windowSpeaksTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, fileMenu);
    QFETCH(QString, addPlaylist);
    QFETCH(QString, noFolder);
    QFETCH(QString, shapes);
    // The translators must be in place before the window is built, for a text fetched with tr() in
    // a constructor keeps the language of that moment.
    QVERIFY(Language::install(*qApp, code));
    TestDrive stick(false);
    QVERIFY(stick.isValid());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    chooseDrive(window, stick.root());
    QCOMPARE(window.menuBar()->actions().first()->text(), fileMenu);
    QVERIFY(button(&window, addPlaylist));
    MTreeView *playlists = playlistTree(window);
    QTRY_VERIFY2(playlists->emptyText().startsWith(noFolder), qPrintable(playlists->emptyText()));

    window.resize(window.minimumSizeHint());
    // The window cannot go below an explicit minimum, so the larger of hint and minimum counts in
    // each direction: a hint of 800x500 with a minimum of 900x400 gives 900x500. The compare waits
    // because a resize may take effect later.
    QTRY_COMPARE(window.size(), window.minimumSizeHint().expandedTo(window.minimumSize()));
    QApplication::processEvents();
    for (QAbstractButton *shown : window.findChildren<QAbstractButton *>()) {
        if (!shown->isVisible() || shown->text().isEmpty())
            continue;
        // The ampersand marks the shortcut letter and is not drawn, so "&Datei" is measured as
        // "Datei". The remove() works on the copy that text() returns and leaves the button's
        // caption alone.
        const int needed = shown->fontMetrics().horizontalAdvance(shown->text().remove(QLatin1Char('&')));
        QVERIFY2(shown->width() >= needed, qPrintable(QString("\"%1\" is %2 px wide, its text %3 px")
                                                          .arg(shown->text())
                                                          .arg(shown->width())
                                                          .arg(needed)));
    }
    // The empty tree's way out is whole in sight.
    const auto *prepare = playlists->findChild<QToolButton *>("emptyStateButton");
    QVERIFY(prepare && prepare->isVisible());
    QVERIFY2(playlists->viewport()->rect().contains(prepare->geometry()),
             qPrintable(QString("the button at %1,%2 (%3 px high) in a view %4 px high")
                            .arg(prepare->x())
                            .arg(prepare->y())
                            .arg(prepare->height())
                            .arg(playlists->viewport()->height())));
    const QString folder = qEnvironmentVariable("VORBLY_SCREENSHOTS");
    if (!folder.isEmpty() && !shapes.isEmpty())
        QVERIFY(window.grab().save(QDir(folder).filePath(shapes)));
}

// Checks the message and the stored setting, not the window's texts, because the choice takes hold
// at the next start. German is chosen first and must be kept as "de"; then the system entry must
// remove the key altogether, so that a missing key reads as the system's language.
void TestLanguage::theChoiceIsKeptForTheNextStart()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAction *german = menuAction(window, "Deutsch");
    QAction *system = menuAction(window, "As the System");
    QVERIFY(german && system);
    QVERIFY(system->isChecked());

    ModalAnswers answers;
    QString told;
    // qt_msgbox_label is the object name Qt gives the text of a QMessageBox. The text is copied
    // out while the box is open, before OK closes it; a dialog without such a label leaves an
    // empty string and fails the comparison below.
    answers.then([&told](QWidget *modal) {
        told = modal->findChild<QLabel *>("qt_msgbox_label") ? modal->findChild<QLabel *>("qt_msgbox_label")->text()
                                                             : QString();
        A::press("OK")(modal);
    });
    german->trigger();
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(told, QStringLiteral("The editor speaks Deutsch from its next start."));
    QCOMPARE(Language::setting(), QStringLiteral("de"));
    QCOMPARE(Language::resolve(Language::setting()), QStringLiteral("de"));

    ModalAnswers again;
    again.then(A::press("OK"));
    system->trigger(); // back to the system's language: nothing kept
    QTRY_VERIFY(again.allAnswered());
    QVERIFY(Language::setting().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("language")));
}

// A tempo reads the same in the text as in its box: "112,50" in German.
void TestLanguage::numbersAsTheLanguageWritesThem()
{
    QVERIFY(Language::install(*qApp, "de"));
    TestDrive stick(false);
    QVERIFY(stick.isValid());
    QVERIFY(DriveMaker::writeWav(stick.path("Song.wav"), {}));
    MakeClickDialog dialog(stick.path("Song.wav"), {44100, 44100}, stick.root());
    // Four taps span 1.6 s in three gaps, so the tempo is 60 * 3 / 1.6 = 112.5. The gaps are 0.5,
    // 0.5 and 0.6 s; a median gap would give 120 instead.
    for (const double at : {10.0, 10.5, 11.0, 11.6})
        dialog.tapAt(at);
    QCOMPARE(dialog.findChild<QLabel *>("tapped")->text(), QStringLiteral("112,50 BPM aus 4 Schlägen"));
    QCOMPARE(dialog.findChild<QDoubleSpinBox *>("tempo")->text(), QStringLiteral("112,50 BPM"));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
