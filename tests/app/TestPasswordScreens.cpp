/*
 * Drives the login and change-password windows with simulated keys and clicks, then checks the
 * resulting messages, focus, button states and store-file bytes. Each test slot gets a fresh
 * AppFixture from init and loses it in cleanup, so no state carries over between slots or data
 * rows. Helpers write the store file directly, with a scrambled value surrounded by other lines,
 * so a test can tell whether the code rewrote the file and whether it kept the surrounding
 * content. Messages shown to the operator are captured by the fixture's recorder and compared with
 * the texts kept as constants below.
 */
#include "app/AppWindows.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "base/Crypt.h"
#include "base/PasswordStore.h"

#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "MessageRecorder.h"
#include "TestHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Expected texts are compared whole with the recorded message, so any change in wording or spacing
// in the application makes the matching tests fail; adjacent literals join into one string, and
// the second part keeps its leading space.
const QString ReadError = u"Attenzione: si è verificato un errore durante la procedura di lettura della password."
                          " Si consiglia di reinstallare il software."_s;
const QString ChangeError = u"Attenzione: si è verificato un errore durante la procedura di modifica della password."
                            " Si consiglia di reinstallare il software."_s;
const QString WrongPassword = u"Attenzione: password errata."_s;
const QString WrongOld = u"Attenzione: vecchia password errata."_s;
const QString NotConfirmed = u"Attenzione: la nuova password non è stata confermata correttamente."
                             " E' necessario reinserire entrambi i valori."_s;
// This is the limit checked by the 256-character, 255-character and euro-sign rows of
// changeFlow_data.
const QString NotStorable = u"Attenzione: la nuova password può contenere al massimo 255 caratteri,"
                            " scelti fra lettere, cifre e simboli dell'alfabeto latino."_s;
const QString Changed = u"Modifica della password completata con successo."_s;
// Shown while the lockout lasts; sharedPasswordLocksOut expects it at the login screen and at the
// change screen before the minute is over.
const QString TooMany = u"Attenzione: troppi tentativi errati. Riprovare tra 60 secondi."_s;

} // namespace

class TestPasswordScreens : public QObject
{
    Q_OBJECT

private:
    // Optional so that init can build a new fixture and cleanup can destroy it, giving every test
    // function and every data row its own folder, clock and message record.
    std::optional<AppFixture> m_app;

    static QWidget *login() { return Windows().password(); }
    static QWidget *change() { return Windows().cambiaPassword(); }
    static QWidget *avvio() { return Windows().avvio(); }

    // Raw content of the store file; other lines and LF breaks make a rewrite show.
    static QByteArray storeWith(const QByteArray &value)
    {
        return "; installazione\n[Accesso]\nValore=" + value + "\n[Altro]\nA=1\n";
    }
    // QVERIFY returns only from this helper, not from the calling test, so a failed open is
    // reported but the caller goes on; the file is overwritten whole and closed when it leaves
    // scope.
    static void writeStoreFile(const QByteArray &content)
    {
        QFile file(PasswordStore::path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The scramble result is converted with toLatin1, so the file holds one byte per character of
    // the scrambled value.
    static void storePassword(const QString &password) { writeStoreFile(storeWith(ScrambleText(password).toLatin1())); }
    // Returns an empty array when the file cannot be opened, so a comparison with earlier content
    // then fails rather than crashing.
    static QByteArray storeFile()
    {
        QFile file(PasswordStore::path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void showLogin()
    {
        // Waiting for the window to be exposed makes the visibility and focus checks valid
        // straight after this call.
        Windows().password()->showScreen();
        QVERIFY(QTest::qWaitForWindowExposed(login()));
    }
    void typeInto(QWidget *window, const QString &box, const QString &text)
    {
        // One key per character, with its text: keyClicks only knows Latin-1.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, Control(window, box), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void click(QWidget *window, const QString &button)
    {
        QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
    }
    void openChange()
    {
        // Opening through the login button, rather than showing the change window directly, also
        // checks that the login screen hides when it hands over.
        showLogin();
        click(login(), u"btnCambiaPassword"_s);
        QVERIFY(change()->isVisible());
    }
    void expectOnlyNotice(const QString &text)
    {
        // The count is checked first, so an extra or missing message is reported before its kind
        // and text.
        QCOMPARE(m_app->messages.count(), 1);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Notice);
        QCOMPARE(m_app->messages.lastText(), text);
    }
    // The login screen as the operator finds it on coming back: empty, OK disabled, focus in the box.
    void expectFreshLogin()
    {
        QVERIFY(login()->isVisible());
        QVERIFY(!change()->isVisible());
        QVERIFY(Control(login(), u"txtPassword"_s)->text().isEmpty());
        QVERIFY(Control<QLabel>(login(), u"lblMemory"_s)->text().isEmpty());
        QVERIFY(!Control<QPushButton>(login(), u"cmdOK"_s)->isEnabled());
        QCOMPARE(login()->focusWidget(), Control(login(), u"txtPassword"_s));
    }

private Q_SLOTS:
    // The same date and time serve as the start in sharedPasswordLocksOut, and the lockout offsets
    // are counted from there.
    void init() { m_app.emplace(QDateTime(QDate(2026, 3, 7), QTime(8, 30))); }
    void cleanup() { m_app.reset(); }

    // Besides titles and fonts, this checks the starting state: focus in the masked box, OK
    // disabled and the lblMemory label hidden.
    void loginLayout()
    {
        showLogin();
        QCOMPARE(login()->windowTitle(), u" Portavel - Autenticazione"_s);
        QLineEdit *box = Control(login(), u"txtPassword"_s);
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QCOMPARE(box->font().family(), u"Verdana"_s);
        QVERIFY(box->font().bold());
        QCOMPARE(login()->focusWidget(), box);
        QVERIFY(Control<QWidget>(login(), u"effPassword"_s)->isVisible());
        QVERIFY(!Control<QPushButton>(login(), u"cmdOK"_s)->isEnabled());
        QVERIFY(!Control<QLabel>(login(), u"lblMemory"_s)->isVisible());
        QCOMPARE(Control<QPushButton>(login(), u"btnCambiaPassword"_s)->text(), u"Cambia password"_s);
    }

    // OK follows the trimmed text: three blanks keep it disabled, a letter with or without blanks
    // enables it, and deleting every character with Backspace disables it again.
    void okFollowsTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("blanks only") << u"   "_s << false;
        QTest::newRow("a letter") << u"a"_s << true;
        QTest::newRow("letter among blanks") << u"  a "_s << true;
    }
    void okFollowsTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        showLogin();
        QLineEdit *box = Control(login(), u"txtPassword"_s);
        auto *ok = Control<QPushButton>(login(), u"cmdOK"_s);
        typeInto(login(), u"txtPassword"_s, typed);
        QCOMPARE(ok->isEnabled(), enabled);
        for (qsizetype i = 0; i < typed.size(); ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(box->text().isEmpty());
        QVERIFY(!ok->isEnabled());
    }

    void loginAttempt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Typed text is trimmed and only its ASCII letters are raised to capitals before
        // comparing: "caffè" becomes "CAFFè", which matches the first accented row and not
        // "CAFFÈ".
        QTest::newRow("lower case against capitals") << u"PORTAVEL"_s << u"portavel"_s << true;
        QTest::newRow("blanks around ignored") << u"PORTAVEL"_s << u"  PortaVel  "_s << true;
        QTest::newRow("one letter more") << u"PORTAVEL"_s << u"portavell"_s << false;
        QTest::newRow("blank inside counts") << u"PORTA VEL"_s << u"portavel"_s << false;
        QTest::newRow("accented letter as typed") << u"CAFFè"_s << u"caffè"_s << true;
        QTest::newRow("accented capital differs") << u"CAFFÈ"_s << u"caffè"_s << false;
    }
    void loginAttempt()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        storePassword(stored);
        showLogin();
        typeInto(login(), u"txtPassword"_s, typed);
        click(login(), u"cmdOK"_s);
        if (accepted) {
            QCOMPARE(m_app->messages.count(), 0);
            QVERIFY(avvio()->isVisible());
            QVERIFY(!login()->isVisible());
            return;
        }
        // A refusal empties the box, which also disables OK, and puts focus back in the box for
        // the next try.
        expectOnlyNotice(WrongPassword);
        QVERIFY(!avvio()->isVisible());
        QVERIFY(login()->isVisible());
        QVERIFY(Control(login(), u"txtPassword"_s)->text().isEmpty());
        QVERIFY(!Control<QPushButton>(login(), u"cmdOK"_s)->isEnabled());
        QCOMPARE(login()->focusWidget(), Control(login(), u"txtPassword"_s));
    }

    void enterInTheLoginBox()
    {
        storePassword(u"PORTAVEL"_s);
        showLogin();
        QLineEdit *box = Control(login(), u"txtPassword"_s);
        typeInto(login(), u"txtPassword"_s, u"  "_s);
        // Return acts as OK: on blanks alone it does nothing, and after "portavel" is typed the
        // box holds "  portavel", which trims to an accepted password.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(m_app->messages.count(), 0);
        QVERIFY(login()->isVisible());
        typeInto(login(), u"txtPassword"_s, u"portavel"_s);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(m_app->messages.count(), 0);
        QVERIFY(avvio()->isVisible());
        QVERIFY(!login()->isVisible());
    }

    void storeProblemsAtLogin_data()
    {
        QTest::addColumn<QString>("store"); // "none", "folder" or the stored value
        QTest::addColumn<QString>("message"); // empty: accepted
        // The first two rows expect the stored value to be read despite a trailing odd digit or
        // lower-case digits; only a character outside the digit set fails the read.
        QTest::newRow("odd digit dropped") << u"4647B7D0664108B0F"_s << QString();
        QTest::newRow("lower-case digits") << u"4647b7d0664108b0"_s << QString();
        QTest::newRow("not hexadecimal") << u"4647B7ZZ664108B0"_s << ReadError;
        // A directory with the store's name is made in the fixture folder, so reading it as a file
        // fails.
        QTest::newRow("folder in place of the store") << u"folder"_s << ReadError;
        QTest::newRow("no store")
            << u"none"_s
            << u"Attenzione: il file delle password unins000.dll non si trova nella cartella degli archivi."_s;
        // The stored value is left empty, and the row expects a wrong-password notice rather than
        // a read error.
        QTest::newRow("empty value") << QString() << WrongPassword;
    }
    void storeProblemsAtLogin()
    {
        QFETCH(QString, store);
        QFETCH(QString, message);
        if (store == u"folder"_s)
            QVERIFY(QDir(m_app->path()).mkdir(u"unins000.dll"_s));
        else if (store != u"none"_s)
            writeStoreFile(storeWith(store.toLatin1()));
        showLogin();
        typeInto(login(), u"txtPassword"_s, u"portavel"_s);
        click(login(), u"cmdOK"_s);
        if (message.isEmpty()) {
            QCOMPARE(m_app->messages.count(), 0);
            QVERIFY(avvio()->isVisible());
            return;
        }
        expectOnlyNotice(message);
        QVERIFY(login()->isVisible());
        // A store that cannot be read leaves the screen as it was; a wrong password empties the box.
        QCOMPARE(Control(login(), u"txtPassword"_s)->text(), message == WrongPassword ? QString() : u"portavel"_s);
    }

    // The shared password has the operators' lockout: five failures lock it for a minute, at the
    // login and in "Cambia password" alike, even against the right password.
    void sharedPasswordLocksOut()
    {
        storePassword(u"PORTAVEL"_s);
        const QByteArray before = storeFile();
        const QDateTime start(QDate(2026, 3, 7), QTime(8, 30));
        showLogin();
        // Five wrong tries at the fixed start time, each getting the ordinary wrong-password
        // notice.
        for (int i = 0; i < 5; ++i) {
            typeInto(login(), u"txtPassword"_s, u"sbagliata"_s);
            click(login(), u"cmdOK"_s);
            QCOMPARE(m_app->messages.lastText(), WrongPassword);
        }
        // 59 seconds after the start, even the right password is refused with TooMany and the box
        // is emptied.
        Clock::setFixed(start.addSecs(59));
        typeInto(login(), u"txtPassword"_s, u"portavel"_s);
        click(login(), u"cmdOK"_s);
        QCOMPARE(m_app->messages.lastText(), TooMany);
        QVERIFY(!avvio()->isVisible());
        QVERIFY(Control(login(), u"txtPassword"_s)->text().isEmpty());

        click(login(), u"btnCambiaPassword"_s);
        typeInto(change(), u"txtPasswordOld"_s, u"portavel"_s);
        typeInto(change(), u"txtPasswordNew"_s, u"nuova"_s);
        typeInto(change(), u"txtConferma"_s, u"nuova"_s);
        click(change(), u"cmdOK"_s);
        QCOMPARE(m_app->messages.lastText(), TooMany);
        // The locked change leaves the store bytes untouched.
        QCOMPARE(storeFile(), before);
        // Seven denied accesses are logged: five wrong passwords, one locked login and one locked
        // change.
        QCOMPARE(RegisterEvents().count(u"- accesso_negato -"_s), 7);
        click(change(), u"cmdEsci"_s);

        // At exactly 60 seconds the lock has run out, and the same password opens the next screen.
        Clock::setFixed(start.addSecs(60));
        typeInto(login(), u"txtPassword"_s, u"portavel"_s);
        click(login(), u"cmdOK"_s);
        QVERIFY(avvio()->isVisible());
    }

    // The store is rewritten between two tries: the first "nuova" fails against PORTAVEL, and the
    // second succeeds against NUOVA with the notice count still at 1, so the store is read again
    // on every OK.
    void storeReadAtEveryOK()
    {
        storePassword(u"PORTAVEL"_s);
        showLogin();
        typeInto(login(), u"txtPassword"_s, u"nuova"_s);
        click(login(), u"cmdOK"_s);
        expectOnlyNotice(WrongPassword);
        storePassword(u"NUOVA"_s);
        typeInto(login(), u"txtPassword"_s, u"nuova"_s);
        click(login(), u"cmdOK"_s);
        QCOMPARE(m_app->messages.count(), 1);
        QVERIFY(avvio()->isVisible());
    }

    void esciEndsTheProgram()
    {
        showLogin();
        // quit() only acts on a running event loop: run one, and give up on it after a while.
        QTimer::singleShot(0, this, [this]() { click(login(), u"cmdEsci"_s); });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // exit(99) makes exec return 99, so if Esci fails to end the loop the comparison fails
        // instead of the run hanging.
        connect(&giveUp, &QTimer::timeout, this, []() { QCoreApplication::exit(99); });
        giveUp.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!login()->isVisible());
    }

    // Text typed and then abandoned with Chiudi must not survive: the reopened screen starts with
    // all three boxes empty and masked, OK disabled and focus in the old-password box.
    void changeScreenOpensEmpty()
    {
        openChange();
        QCOMPARE(change()->windowTitle(), u" Cambia password"_s);
        QVERIFY(!login()->isVisible());
        typeInto(change(), u"txtPasswordOld"_s, u"a"_s);
        typeInto(change(), u"txtPasswordNew"_s, u"b"_s);
        typeInto(change(), u"txtConferma"_s, u"c"_s);
        QCOMPARE(Control<QPushButton>(change(), u"cmdEsci"_s)->text(), u"Chiudi"_s);
        click(change(), u"cmdEsci"_s);
        QCOMPARE(m_app->messages.count(), 0);
        expectFreshLogin();

        click(login(), u"btnCambiaPassword"_s);
        for (const QString &name : { u"txtPasswordOld"_s, u"txtPasswordNew"_s, u"txtConferma"_s }) {
            QVERIFY(Control(change(), name)->text().isEmpty());
            QCOMPARE(Control(change(), name)->echoMode(), QLineEdit::Password);
        }
        QVERIFY(!Control<QPushButton>(change(), u"cmdOK"_s)->isEnabled());
        QCOMPARE(change()->focusWidget(), Control(change(), u"txtPasswordOld"_s));
    }

    // OK needs non-blank text in all three boxes; blanks in the confirmation do not count, and
    // deleting the old box's single letter disables OK again.
    void changeOkNeedsAllThree()
    {
        openChange();
        auto *ok = Control<QPushButton>(change(), u"cmdOK"_s);
        typeInto(change(), u"txtPasswordOld"_s, u"a"_s);
        typeInto(change(), u"txtPasswordNew"_s, u"b"_s);
        QVERIFY(!ok->isEnabled());
        typeInto(change(), u"txtConferma"_s, u"  "_s);
        QVERIFY(!ok->isEnabled());
        typeInto(change(), u"txtConferma"_s, u"c"_s);
        QVERIFY(ok->isEnabled());
        QTest::keyClick(Control(change(), u"txtPasswordOld"_s), Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
    }

    // Return moves focus from old to new to confirmation and back to old, and never submits even
    // with OK enabled, as shown by the absence of messages and the unchanged store bytes.
    void enterCyclesTheBoxes()
    {
        storePassword(u"PORTAVEL"_s);
        const QByteArray before = storeFile();
        openChange();
        typeInto(change(), u"txtPasswordOld"_s, u"portavel"_s);
        typeInto(change(), u"txtPasswordNew"_s, u"nuova"_s);
        typeInto(change(), u"txtConferma"_s, u"nuova"_s);
        QVERIFY(Control<QPushButton>(change(), u"cmdOK"_s)->isEnabled());
        const QStringList cycle { u"txtPasswordOld"_s, u"txtPasswordNew"_s, u"txtConferma"_s, u"txtPasswordOld"_s };
        for (qsizetype i = 0; i + 1 < cycle.size(); ++i) {
            Control(change(), cycle.at(i))->setFocus();
            QTest::keyClick(Control(change(), cycle.at(i)), Qt::Key_Return);
            QCOMPARE(change()->focusWidget(), Control(change(), cycle.at(i + 1)));
        }
        QCOMPARE(m_app->messages.count(), 0);
        QVERIFY(change()->isVisible());
        QCOMPARE(storeFile(), before);
    }

    void changeFlow_data()
    {
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("newTyped");
        QTest::addColumn<QString>("confirmTyped");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("emptied"); // refused: boxes emptied, the first one focused
        QTest::addColumn<QString>("stored"); // accepted: the password now in the store

        // A wrong old password clears only the old box; a refused new password clears both new
        // boxes and leaves the old one as typed.
        const QStringList oldBox { u"txtPasswordOld"_s };
        const QStringList newBoxes { u"txtPasswordNew"_s, u"txtConferma"_s };
        QTest::newRow("wrong old password")
            << u"portave"_s << u"nuova"_s << u"nuova"_s << WrongOld << oldBox << QString();
        QTest::newRow("confirmation differs")
            << u"portavel"_s << u"nuova"_s << u"nuovo"_s << NotConfirmed << newBoxes << QString();
        QTest::newRow("same word in another case")
            << u"portavel"_s << u"segreto"_s << u"SEGRETO"_s << NotConfirmed << newBoxes << QString();
        // 255 is the largest accepted length; 256 characters, or a character such as the euro sign
        // that lies above 255, are refused.
        QTest::newRow("256 characters") << u"portavel"_s << QString(256, u'a') << QString(256, u'a') << NotStorable
                                        << newBoxes << QString();
        QTest::newRow("character above 255")
            << u"portavel"_s << u"pass€"_s << u"pass€"_s << NotStorable << newBoxes << QString();
        // Each box is trimmed before comparing and storing, so " segreto" and "segreto " confirm
        // each other and store SEGRETO, while the SEGRETO row shows that the new password and its
        // confirmation are compared with case kept.
        QTest::newRow("changed, blanks around ignored")
            << u" PortaVel "_s << u"  segreto"_s << u"segreto  "_s << Changed << QStringList() << u"SEGRETO"_s;
        QTest::newRow("255 characters") << u"portavel"_s << QString(255, u'z') << QString(255, u'z') << Changed
                                        << QStringList() << QString(255, u'Z');
        QTest::newRow("latin-1 letters") << u"portavel"_s << u"caffè"_s << u"caffè"_s << Changed << QStringList()
                                         << u"CAFFè"_s;
    }
    void changeFlow()
    {
        QFETCH(QString, oldTyped);
        QFETCH(QString, newTyped);
        QFETCH(QString, confirmTyped);
        QFETCH(QString, message);
        QFETCH(QStringList, emptied);
        QFETCH(QString, stored);

        storePassword(u"PORTAVEL"_s);
        const QByteArray before = storeFile();
        showLogin();
        // Text is left in the login box first, so expectFreshLogin after a change proves the box
        // was emptied.
        typeInto(login(), u"txtPassword"_s, u"qualcosa"_s);
        click(login(), u"btnCambiaPassword"_s);
        const QList<std::pair<QString, QString>> typed { { u"txtPasswordOld"_s, oldTyped },
            { u"txtPasswordNew"_s, newTyped }, { u"txtConferma"_s, confirmTyped } };
        for (const auto &[box, text] : typed)
            typeInto(change(), box, text);
        click(change(), u"cmdOK"_s);
        expectOnlyNotice(message);

        if (!stored.isEmpty()) {
            // readValue returns the scrambled string and readPassword the clear one, and both are
            // checked against the expected capitals.
            QCOMPARE(PasswordStore::readValue(), ScrambleText(stored));
            QCOMPARE(PasswordStore::readPassword(), stored);
            // The header line and the other section survive the rewrite.
            QVERIFY(storeFile().startsWith("; installazione\n[Accesso]\n"));
            QVERIFY(storeFile().endsWith("\n[Altro]\nA=1\n"));
            // A change does not log in: the new password must be typed on the login screen.
            QVERIFY(!avvio()->isVisible());
            expectFreshLogin();
            return;
        }
        // On refusal the store keeps its exact bytes, and the change screen stays open over a
        // hidden login screen.
        QCOMPARE(storeFile(), before);
        QVERIFY(change()->isVisible());
        QVERIFY(!login()->isVisible());
        for (const auto &[box, text] : typed)
            QCOMPARE(Control(change(), box)->text(), emptied.contains(box) ? QString() : text);
        // emptied.first() is the box that gets focus: the old box for a wrong old password, the
        // new box for the other refusals.
        QCOMPARE(change()->focusWidget(), Control(change(), emptied.first()));
        QVERIFY(!Control<QPushButton>(change(), u"cmdOK"_s)->isEnabled());
    }

    void changeWithAFaultyStore_data()
    {
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("not hexadecimal") << false;
        QTest::newRow("write fails") << true;
    }
    void changeWithAFaultyStore()
    {
        QFETCH(bool, writeFails);
        // The write-fails row starts from a readable store so the change reaches the write; the
        // other row starts from a value that cannot be read.
        if (writeFails)
            storePassword(u"PORTAVEL"_s);
        else
            writeStoreFile(storeWith("4647B7ZZ"));
        const QByteArray before = storeFile();
        openChange();
        typeInto(change(), u"txtPasswordOld"_s, u"portavel"_s);
        typeInto(change(), u"txtPasswordNew"_s, u"nuova"_s);
        typeInto(change(), u"txtConferma"_s, u"nuova"_s);
        {
            // The limit is held only for the click and released when the block ends, before the
            // store is read back.
            std::unique_ptr<FileSizeLimit> limit;
            if (writeFails)
                limit = std::make_unique<FileSizeLimit>(4);
            click(change(), u"cmdOK"_s);
        }
        // Both faults give the same notice and leave the file's bytes and the change screen as
        // they were.
        expectOnlyNotice(ChangeError);
        QCOMPARE(storeFile(), before);
        QVERIFY(change()->isVisible());
        // Only the store file remains in the folder, so a failed write leaves no other file
        // behind.
        QCOMPARE(QDir(m_app->path()).entryList(QDir::Files), QStringList { u"unins000.dll"_s });
    }

    // After a change the login screen is back; the old password is now refused, and the new one
    // typed in lower case is accepted because the store holds SEGRETO.
    void newPasswordWorksAtLogin()
    {
        storePassword(u"PORTAVEL"_s);
        openChange();
        typeInto(change(), u"txtPasswordOld"_s, u"portavel"_s);
        typeInto(change(), u"txtPasswordNew"_s, u"Segreto"_s);
        typeInto(change(), u"txtConferma"_s, u"Segreto"_s);
        click(change(), u"cmdOK"_s);
        typeInto(login(), u"txtPassword"_s, u"portavel"_s);
        click(login(), u"cmdOK"_s);
        QCOMPARE(m_app->messages.lastText(), WrongPassword);
        typeInto(login(), u"txtPassword"_s, u"segreto"_s);
        click(login(), u"cmdOK"_s);
        QVERIFY(avvio()->isVisible());
    }
};

// Builds the application object and runs every private slot in order, calling init before and
// cleanup after each one and each of its data rows.
QTEST_MAIN(TestPasswordScreens)
#include "TestPasswordScreens.moc"
