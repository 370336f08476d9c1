/*
 * Drives the visit-card editor against a temporary 2026 year file, with the clock fixed at
 * 07/03/2026 09:05:42. Each test gets a fresh AppFixture, points the editor at the year file and
 * shows it. The helpers write cards as consecutive 792-byte records and read the file back, so
 * most checks compare exact bytes. Boxes raised by the editor go to the fixture's message
 * recorder, which answers confirmations from its queued `answers`. Modal dialogs are handled by a
 * WhenModalShown callback that must be registered before the click that opens them.
 */
#include "app/AppWindows.h"
#include "app/Avvio.h"
#include "base/Clock.h"
#include "base/Session.h"
#include "storage/TSchedaVisita.h"
#include "storage/VisitFile.h"
#include "visits/Registro.h"
#include "visits/StampaVisita.h"
#include "widgets/Dialog.h"
#include "widgets/HintLine.h"
#include "widgets/ListBox.h"
#include "widgets/Palette.h"

#include "AppFixture.h"
#include "MessageRecorder.h"
#include "PdfLayout.h"
#include "TestHelpers.h"
#include "TestPrinting.h"
#include "VisitCards.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// Registered so MessageKind can be a column of refusedSave_data and be fetched with QTEST.
Q_DECLARE_METATYPE(MessageKind)

namespace {

// Built once; index i is taken to name the box of card field i, since setBoxes and the load checks
// pair BoxNames.at(i) with field(i), and BoxNames.mid(2) stands for every box after the entry date
// and time.
const QStringList BoxNames = VisitBoxNames();

// The single text expected for every file failure, whatever button or scan caused it; the
// "\n\r\n\r" separators are part of the exact comparison.
const QString AccessFailure = u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                              u"Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                              u"del programma."_s;
const QString EmptyArchive = u"L'archivio non contiene nessuna scheda."_s;
// The confirmation expected whenever a changed card would be replaced on screen or left.
const QString Unsaved = u"Le modifiche alla scheda corrente non sono state salvate. Continuare senza salvarle?"_s;

// A card whose every field names the card and the field, so a mix-up of fields or cards shows.
TSchedaVisita sampleCard(int n)
{
    // Each field is first set to "c<n>f<i>", so sampleCard(2) at index 4 holds "c2f4", the text
    // that the quick-exit lines below show after the surname.
    TSchedaVisita card;
    for (int i = 0; i < TSchedaVisita::FieldCount; ++i)
        card.field(i) = u"c%1f%2"_s.arg(n).arg(i);
    // The day is "0" plus n, so the date is well formed only for n from 1 to 9; cards 8 and 9 fall
    // after the fixed today of 07/03/2026.
    card.DataEnt = u"0%1/03/2026"_s.arg(n);
    card.Cognome = u"Rossi%1"_s.arg(n);
    // n % 10 keeps one digit: card 1 enters at 09:01 and leaves at 18:01, the time quoted in the
    // "already closed" row. The exit date keeps its "c<n>f<i>" text, which is no date, so tests
    // that save set or clear it.
    card.OraEnt = u"09:0%1"_s.arg(n % 10);
    card.OraUsc = u"18:0%1"_s.arg(n % 10);
    return card;
}

} // namespace

// The visit card editor on a temporary year file: new card, save, browsing, failures, keys and hints.
class TestRegistro : public QObject
{
    Q_OBJECT

private:
    // Optional so init() can build a whole application per test and cleanup() can destroy it
    // again.
    std::optional<AppFixture> m_app;

    // Looked up on every call; findChild gives a null pointer for a missing name, which QVERIFY2
    // in boxesFramesAndEnterCycle reports with the name.
    static TfrmRegistro *reg() { return Windows().registro(); }
    static QLineEdit *edit(const QString &name) { return reg()->findChild<QLineEdit *>(name); }
    static QLabel *label(const QString &name) { return reg()->findChild<QLabel *>(name); }
    // The editor's record number of the card on screen, 1-based; an empty text means a card not
    // yet in the file.
    static QString position() { return label(u"lblPosizione"_s)->text(); }
    QString yearFile() const { return m_app->file(u"2026.vis"_s); }

    static void click(const QString &name) { ClickControl(reg(), name); }

    // Truncates and writes sampleCard(1) to sampleCard(count); count 0 leaves an existing empty
    // file, unlike a missing one. QVERIFY here returns only from this helper, so the caller keeps
    // running after a failed open.
    void writeCards(int count) const
    {
        QFile file(yearFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int n = 1; n <= count; ++n)
            file.write(sampleCard(n).toBytes());
    }

    // A file that cannot be opened reads as empty bytes, so missing and empty compare alike here;
    // tests that care use QFile::exists.
    QByteArray fileBytes() const
    {
        QFile file(yearFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Three cards on file, on 07/03/2026: the first went out today, the third came in today and is
    // still in.
    QList<TSchedaVisita> questionCards() const
    {
        // Card 1 left today, card 3 came in today with no exit, card 2 keeps its placeholder exit;
        // unsavedCardAsked relies on this: only card 1 is among today's exits, only card 3 among
        // today's entries and among those not yet out.
        QList<TSchedaVisita> cards = { sampleCard(1), sampleCard(2), sampleCard(3) };
        cards[0].DataUsc = u"07/03/2026"_s;
        cards[2].DataEnt = u"07/03/2026"_s;
        cards[2].DataUsc.clear();
        cards[2].OraUsc.clear();
        QFile file(yearFile());
        // A failed open writes nothing and is not reported; the cards are returned all the same.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            for (const TSchedaVisita &card : cards)
                file.write(card.toBytes());
        }
        return cards;
    }

    // Leaves the card on screen as the operator does; a list or the search has its first line
    // double-clicked (the search looks for the first card's surname).
    static void leaveBy(const QString &way)
    {
        // "close" leaves through the window's own close; every other name is clicked.
        if (way == u"close"_s) {
            reg()->close();
            return;
        }
        // Only buttons that open a list or the search need the dialog handled; the callback is set
        // before the click because the modal dialog runs inside it.
        if (way.startsWith(u"btn"_s) && way != u"btnEsci"_s && way != u"btnNuovo"_s) {
            WhenModalShown([way](QDialog *dlg) {
                if (way == u"btnTrova"_s) {
                    // The search types the surname of card 1, so its first line is card 1.
                    QTest::keyClicks(dlg->findChild<QLineEdit *>(u"txtCognome"_s), u"Rossi1"_s);
                    dlg->findChild<QPushButton *>(u"btnCerca"_s)->click();
                }
                auto *list = dlg->findChild<ListBox *>(u"lstRecords"_s);
                // Choosing a line is a double-click on the first row, as the operator would do.
                list->selectRow(0);
                Q_EMIT list->lineDoubleClicked();
            });
        }
        click(way);
    }

    static void setBoxes(const TSchedaVisita &card)
    {
        // setText skips key events, so these texts reach the boxes untouched, without the
        // fiscal-code upper-casing that waits for a key release.
        for (int i = 0; i < TSchedaVisita::FieldCount; ++i)
            edit(BoxNames.at(i))->setText(card.field(i));
    }

private Q_SLOTS:
    void init()
    {
        // Seconds are set so the boxes can be seen to drop them: 09:05:42 shows as 09:05.
        m_app.emplace(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 42)));
        // The file is set before showScreen, so the new card on screen and every save aim at the
        // temporary file.
        reg()->setYearFile(yearFile());
        reg()->showScreen();
        // Focus, key and hover checks need the window exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(reg()));
    }

    void cleanup() { m_app.reset(); }

    void boxesFramesAndEnterCycle()
    {
        // One expected maximum length per box, in BoxNames order; the list must change with that
        // order.
        const QList<int> lengths = { 10, 5, 50, 50, 50, 16, 50, 30, 50, 50, 50, 50, 250, 10, 5, 50 };
        for (int i = 0; i < BoxNames.size(); ++i) {
            QLineEdit *box = edit(BoxNames.at(i));
            QVERIFY2(box, qPrintable(BoxNames.at(i)));
            QCOMPARE(box->maxLength(), lengths.at(i));
            QCOMPARE(box->font().family(), u"Verdana"_s);
            QCOMPARE(box->font().pointSize(), 12);
            QVERIFY(box->font().bold());
            // Each box has a companion named "eff" plus the name after its three-letter prefix,
            // e.g. "txtNote" gives "effNote".
            QVERIFY2(reg()->findChild<QWidget *>(u"eff"_s + BoxNames.at(i).mid(3)), qPrintable(BoxNames.at(i)));
        }
        QVERIFY(label(u"lblPosizione"_s)->isVisible());
        QVERIFY(!label(u"lblFile"_s)->isVisible());

        edit(BoxNames.first())->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit(BoxNames.first()));
        // Enter moves focus to the next box; the modulo wraps the last box back to the first. Only
        // the companion of the focused box is visible, the one just left is hidden.
        for (int i = 0; i < BoxNames.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            const QString next = BoxNames.at((i + 1) % BoxNames.size());
            QTRY_COMPARE(QApplication::focusWidget(), edit(next));
            QVERIFY(reg()->findChild<QWidget *>(u"eff"_s + next.mid(3))->isVisible());
            QVERIFY(!reg()->findChild<QWidget *>(u"eff"_s + BoxNames.at(i).mid(3))->isVisible());
        }
    }

    void hoverHints_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        const QList<std::pair<QString, QString>> hints = {
            { u"btnNuovo"_s, u"Prepara la schermata per la registrazione di una nuova scheda."_s },
            { u"btnSalva"_s, u"Salva la scheda corrente in archivio."_s },
            { u"btnTrova"_s, u"Trova una scheda in archivio."_s },
            { u"btnNonUsciti"_s, u"Visualizza l'elenco dei Visitatori non ancora usciti."_s },
            { u"btnEntratiOggi"_s, u"Visualizza l'elenco dei Visitatori entrati oggi."_s },
            { u"btnUscitiOggi"_s, u"Visualizza l'elenco dei Visitatori usciti oggi."_s },
            { u"btnStampa"_s, u"Stampa la scheda corrente."_s },
            { u"btnExcel"_s, u"Esporta le schede in archivio in un file di Microsoft Excel."_s },
            { u"btnGuida"_s, u"Visualizza la guida in linea."_s },
            { u"btnEsci"_s, u"Esci da questa schermata di lavoro."_s },
            { u"cmdPrimo"_s, u"Visualizza la prima scheda in archivio."_s },
            { u"cmdIndietro"_s, u"Visualizza la scheda precedente in archivio."_s },
            { u"cmdAvanti"_s, u"Visualizza la scheda successiva in archivio."_s },
            { u"cmdUltimo"_s, u"Visualizza l'ultima scheda in archivio."_s },
            { u"impDataEnt"_s, u"Inserisci data corrente."_s },
            { u"impDataUsc"_s, u"Inserisci data corrente."_s },
            { u"impOraEnt"_s, u"Inserisci ora corrente."_s },
            { u"impOraUscita"_s, u"Inserisci ora corrente."_s },
            { u"impVisitatore"_s, u"Importa dati da Archivio Anagrafico."_s },
            { u"impOperatoreEnt"_s, u"Importa dati da Archivio Anagrafico."_s },
            { u"impOperatoreUscita"_s, u"Importa dati da Archivio Anagrafico."_s },
            { u"impCodFisc"_s, u"Controlla codice fiscale."_s },
        };
        // Each row is named after its control, so a failing hint names the control.
        for (const auto &[control, hint] : hints)
            QTest::newRow(qPrintable(control)) << control << hint;
    }

    void hoverHints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        // Besides the control and its hint, the text expected when no control is hovered and a
        // point on the editor's panel are passed along.
        CheckHoverHint(
            reg(), control, hint, u"Pronto per archiviare una nuova scheda..."_s, reg()->panel(), QPoint(2, 2));
    }

    // Every switch to the screen and btnNuovo start a new card with the moment's date and time.
    void newCardOnShowAndNuovo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("btnEsci, then the register again") << u"btnEsci"_s;
        QTest::newRow("window closed, then the register again") << u"close"_s;
        QTest::newRow("btnNuovo") << u"btnNuovo"_s;
    }

    void newCardOnShowAndNuovo()
    {
        QFETCH(QString, how);
        // The card shown by init() has the fixture's date and minute.
        QCOMPARE(edit(u"txtDataEnt"_s)->text(), u"07/03/2026"_s);
        QCOMPARE(edit(u"txtOraEnt"_s)->text(), u"09:05"_s);

        // Values the program puts in are shown from their first character.
        TSchedaVisita card = sampleCard(4);
        card.Note = u"Consegna documenti al reparto spedizioni, secondo piano, chiedere del responsabile"_s;
        // Position 4 is given by StoredCard, not by the file, which does not exist here.
        reg()->loadCard(StoredCard(card, 4));
        QCOMPARE(position(), u"4"_s);
        // A long note would otherwise show its end; the cursor at 0 shows the first characters.
        for (const QString &name : BoxNames)
            QVERIFY2(edit(name)->cursorPosition() == 0, qPrintable(name));
        // A new year and 59 seconds: the new card must show 05/01/2027 and 00:07, the minute not
        // rounded up.
        Clock::setFixed(QDateTime(QDate(2027, 1, 5), QTime(0, 7, 59)));
        if (how == u"btnNuovo"_s) {
            click(how);
        } else {
            // A screen entered again starts its hint line afresh, whatever the mouse left there.
            CheckHoverHint(reg(), u"btnSalva"_s, u"Salva la scheda corrente in archivio."_s,
                u"Pronto per archiviare una nuova scheda..."_s, reg()->panel(), QPoint(2, 2));
            if (how == u"close"_s)
                reg()->close();
            else
                click(how);
            // QTRY waits for the start menu, which shows only once events are processed.
            QTRY_VERIFY(Windows().avvio()->isVisible());
            QVERIFY(!reg()->isVisible());
            reg()->showScreen();
            // The hover check above left another text on the line; re-entering the screen must set
            // the idle text again.
            QCOMPARE(reg()->findChild<QLabel *>(u"panInfo"_s)->text(), u"Pronto per archiviare una nuova scheda..."_s);
        }

        QCOMPARE(edit(u"txtDataEnt"_s)->text(), u"05/01/2027"_s);
        QCOMPARE(edit(u"txtDataEnt"_s)->cursorPosition(), 0);
        QCOMPARE(edit(u"txtOraEnt"_s)->text(), u"00:07"_s);
        for (const QString &name : BoxNames.mid(2))
            QVERIFY2(edit(name)->text().isEmpty(), qPrintable(name));
        QCOMPARE(position(), QString());
        // A new card starts in the entry operator box, past the two filled ones.
        QTRY_COMPARE(QApplication::focusWidget(), edit(u"txtOperatoreEnt"_s));
        // Leaving a just-loaded card asks nothing, and the file is never created by a new card
        // alone.
        QCOMPARE(m_app->messages.count(), 0);
        QVERIFY(!QFile::exists(yearFile()));
    }

    void dateAndTimeImages_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entry date") << u"impDataEnt"_s << u"txtDataEnt"_s << u"07/03/2026"_s;
        QTest::newRow("entry time") << u"impOraEnt"_s << u"txtOraEnt"_s << u"09:05"_s;
        QTest::newRow("exit date") << u"impDataUsc"_s << u"txtDataUsc"_s << u"07/03/2026"_s;
        QTest::newRow("exit time") << u"impOraUscita"_s << u"txtOraUsc"_s << u"09:05"_s;
    }

    void dateAndTimeImages()
    {
        QFETCH(QString, image);
        QFETCH(QString, box);
        QFETCH(QString, expected);
        // A dummy text shows the image replaces what the box held.
        edit(box)->setText(u"xx"_s);
        // Focus is placed elsewhere first, so the last check proves the image click does not take
        // it.
        edit(u"txtNote"_s)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit(u"txtNote"_s));
        // Same minute as the fixture; the seconds at 0 make no difference to the shown "09:05".
        Clock::setFixed(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 0)));
        click(image);
        QCOMPARE(edit(box)->text(), expected);
        QCOMPARE(QApplication::focusWidget(), edit(u"txtNote"_s));
    }

    void fiscalCodeUpperCasedOnKeyRelease_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("typedAtHome");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        // Each row gives the typed text, whether Home is pressed and more typed there, and the
        // expected text and cursor: typing "x" at the start of "rss" gives "XRSS" with the cursor
        // after the "X", and a blank typed at the start is dropped with the cursor at 0.
        QTest::newRow("small letters") << u"rssmra85c01h501z"_s << false << QString() << u"RSSMRA85C01H501Z"_s << 16;
        QTest::newRow("blank at the end disappears") << u"ab "_s << false << QString() << u"AB"_s << 2;
        QTest::newRow("other characters stay") << u"a-1.b"_s << false << QString() << u"A-1.B"_s << 5;
        QTest::newRow("typed at the start") << u"rss"_s << true << u"x"_s << u"XRSS"_s << 1;
        QTest::newRow("blank at the start disappears") << u"ab"_s << true << u" "_s << u"AB"_s << 0;
    }

    void fiscalCodeUpperCasedOnKeyRelease()
    {
        QFETCH(QString, typed);
        QFETCH(bool, home);
        QFETCH(QString, typedAtHome);
        QLineEdit *box = edit(u"txtCodFisc"_s);
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, typed);
        if (home) {
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClicks(box, typedAtHome);
        }
        QTEST(box->text(), "expected");
        QTEST(box->cursorPosition(), "cursor");

        // Text put in by other means waits for the next key release.
        box->setText(u"abc"_s);
        QCOMPARE(box->text(), u"abc"_s);
        QTest::keyClick(box, Qt::Key_Shift);
        QCOMPARE(box->text(), u"ABC"_s);
    }

    // A paste is an edit of the operator: the same rule applies without waiting for a key.
    void fiscalCodeUpperCasedAfterPaste()
    {
        QLineEdit *box = edit(u"txtCodFisc"_s);
        // Blanks at both ends are dropped but the inner one stays: "  rss mra85 " becomes "RSS
        // MRA85", cursor 9 at its end.
        QApplication::clipboard()->setText(u"  rss mra85 "_s);
        box->paste();
        QCOMPARE(box->text(), u"RSS MRA85"_s);
        QCOMPARE(box->cursorPosition(), 9);
    }

    // The checks reach the screen with their kind of box and focus target, and nothing is written.
    void refusedSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Empty required values are warnings, values that cannot be read are notices; a single
        // blank counts as empty.
        QTest::newRow("entry date empty")
            << u"txtDataEnt"_s << u" "_s << MessageKind::Warning
            << u"Attenzione: per salvare la scheda è necessario indicare la data d'ingresso."_s << u"txtDataEnt"_s;
        QTest::newRow("entry date that does not exist")
            << u"txtDataEnt"_s << u"30/02/2026"_s << MessageKind::Notice
            << u"Attenzione: la data d'ingresso 30/02/2026 non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               u"indicare una data valida nel formato gg/mm/aaaa."_s
            << u"txtDataEnt"_s;
        QTest::newRow("entry time that does not exist")
            << u"txtOraEnt"_s << u"25:61"_s << MessageKind::Notice
            << u"Attenzione: l'ora d'ingresso 25:61 non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               u"indicare un'ora valida nel formato hh:mm."_s
            << u"txtOraEnt"_s;
        QTest::newRow("exit time that does not exist")
            << u"txtOraUsc"_s << u"ab:cd"_s << MessageKind::Notice
            << u"Attenzione: l'ora d'uscita ab:cd non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
               u"indicare un'ora valida nel formato hh:mm."_s
            << u"txtOraUsc"_s;
        QTest::newRow("first name empty") << u"txtNome"_s << QString() << MessageKind::Warning
                                          << u"Attenzione: per salvare la scheda è necessario indicare il nome del "
                                             u"Visitatore."_s
                                          << u"txtNome"_s;
        QTest::newRow("exit before the entry")
            << u"txtDataUsc"_s << u"28/02/2026"_s << MessageKind::Notice
            << u"Attenzione: l'uscita non può precedere l'ingresso."_s << u"txtDataUsc"_s;
        QTest::newRow("entry date of another year than the file's")
            << u"txtDataEnt"_s << u"28/12/2025"_s << MessageKind::Notice
            << u"Attenzione: la data d'ingresso 28/12/2025 appartiene all'archivio 2025.\n\r\n\rPer poter salvare la "
               u"scheda è necessario aprire l'archivio 2025 oppure correggere la data."_s
            << u"txtDataEnt"_s;
        // Emptying the exit time is blamed on the exit date: the focus goes to txtDataUsc, not to
        // the emptied box.
        QTest::newRow("exit date without exit time")
            << u"txtOraUsc"_s << QString() << MessageKind::Notice
            << u"Attenzione: è stata indicata la data d'uscita ma non l'ora.\n\r\n\rPer poter salvare la scheda è "
               u"necessario o compilare o lasciare in bianco entrambi i campi di testo."_s
            << u"txtDataUsc"_s;
    }

    void refusedSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, focus);
        // A card that would pass: entry 01/03/2026 09:01, exit 08/03/2026 18:01. Each row spoils
        // one box, e.g. exit 28/02/2026 before entry 01/03/2026, or entry 28/12/2025 while the
        // file is 2026.vis.
        TSchedaVisita card = sampleCard(1);
        card.DataUsc = u"08/03/2026"_s;
        setBoxes(card);
        edit(box)->setText(value);
        // Focus is moved away so that landing on the named box is the check's doing.
        edit(u"txtNote"_s)->setFocus();
        click(u"btnSalva"_s);
        QCOMPARE(m_app->messages.count(), 1);
        QTEST(m_app->messages.lastKind(), "kind");
        QTEST(m_app->messages.lastText(), "message");
        QTRY_COMPARE(QApplication::focusWidget(), edit(focus));
        QCOMPARE(position(), QString());
        // The refused save must neither set a position nor create the file.
        QVERIFY(!QFile::exists(yearFile()));
    }

    // An entry date after today is asked about before anything is written: No keeps the card on
    // screen as typed, unsaved, with the focus on its entry date; Sì saves it.
    void futureEntryAsked_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Sì") << true;
    }
    void futureEntryAsked()
    {
        QFETCH(bool, yes);
        TSchedaVisita card = sampleCard(1);
        // Short form of 08/03/2026, the day after the fixed today.
        card.DataEnt = u"8/3"_s; // tomorrow
        card.DataUsc.clear();
        card.OraUsc.clear();
        setBoxes(card);
        edit(u"txtNote"_s)->setFocus();
        m_app->messages.answers = { yes };
        click(u"btnSalva"_s);
        QCOMPARE(m_app->messages.messages.first().kind, MessageKind::Confirmation);
        QCOMPARE(m_app->messages.messages.first().text,
            u"Attenzione: la data di ingresso è successiva alla data odierna. Continuare?"_s);
        // No: one question only, no file, no position, the boxes still hold "8/3" as typed.
        if (!yes) {
            QCOMPARE(m_app->messages.count(), 1);
            QVERIFY(!QFile::exists(yearFile()));
            QCOMPARE(position(), QString());
            QCOMPARE(reg()->currentCard(), card);
            QTRY_COMPARE(QApplication::focusWidget(), edit(u"txtDataEnt"_s));
            return;
        }
        // Sì: the question, then the insert notice; the short date is stored in full.
        QCOMPARE(m_app->messages.count(), 2);
        QCOMPARE(m_app->messages.lastText(), u"La scheda corrente è stata inserita in archivio."_s);
        card.DataEnt = u"08/03/2026"_s;
        QCOMPARE(fileBytes(), card.toBytes());
        QCOMPARE(position(), u"1"_s);
    }

    // A new card is appended; saving it again overwrites the same 792 bytes.
    void appendThenOverwrite_data()
    {
        QTest::addColumn<int>("existing");
        QTest::newRow("first card of the year") << 0;
        QTest::newRow("after two cards") << 2;
    }

    void appendThenOverwrite()
    {
        QFETCH(int, existing);
        // Either no card before or two, so the new card is record 1 or 3.
        writeCards(existing);
        const QByteArray before = fileBytes();
        TSchedaVisita card = sampleCard(9);
        card.DataEnt = u"06/03/2026"_s; // the exit given below, today, may not precede it
        card.DataUsc.clear();
        card.OraUsc.clear();
        setBoxes(card);
        // Blanks around the surname are trimmed in the stored card, while the box keeps what was
        // typed.
        edit(u"txtCognome"_s)->setText(u"  Rossi Bianchi "_s);
        card.Cognome = u"Rossi Bianchi"_s;

        click(u"btnSalva"_s);
        QCOMPARE(m_app->messages.count(), 1);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
        QCOMPARE(m_app->messages.lastText(), u"La scheda corrente è stata inserita in archivio."_s);
        QCOMPARE(position(), QString::number(existing + 1));
        QByteArray bytes = fileBytes();
        // The file grows by exactly one record and the records already there stay byte for byte.
        QCOMPARE(bytes.size(), 792 * (existing + 1));
        QCOMPARE(bytes.left(792 * existing), before);
        QCOMPARE(bytes.mid(792 * existing), card.toBytes());
        QCOMPARE(edit(u"txtCognome"_s)->text(), u"  Rossi Bianchi "_s); // the boxes keep what they had

        // A second save of the same card rewrites its record: the notice changes and the bytes
        // stay equal.
        click(u"btnSalva"_s);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
        QCOMPARE(m_app->messages.lastText(),
            u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
        QCOMPARE(fileBytes(), bytes);
        QCOMPARE(position(), QString::number(existing + 1));

        // The exit completed later lands on the same record.
        click(u"impDataUsc"_s);
        click(u"impOraUscita"_s);
        click(u"btnSalva"_s);
        QCOMPARE(m_app->messages.count(), 3);
        QCOMPARE(m_app->messages.lastText(),
            u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
        card.DataUsc = u"07/03/2026"_s;
        card.OraUsc = u"09:05"_s;
        bytes = fileBytes();
        QCOMPARE(bytes.size(), 792 * (existing + 1));
        QCOMPARE(bytes.left(792 * existing), before);
        QCOMPARE(bytes.mid(792 * existing), card.toBytes());
    }

    // A date typed short is stored in full, so today's lists, which compare the text, find the card.
    void shortDatesAreSavedInFull()
    {
        // An empty file already there, so the save makes record 1.
        writeCards(0);
        TSchedaVisita card = sampleCard(1);
        setBoxes(card);
        edit(u"txtDataEnt"_s)->setText(u"7/3"_s);
        // Leading blank dropped and the two-digit year taken as 2026: " 8/3/26" is stored as
        // "08/03/2026".
        edit(u"txtDataUsc"_s)->setText(u" 8/3/26"_s);
        edit(u"txtOraUsc"_s)->setText(u"10:00"_s);
        click(u"btnSalva"_s);
        QCOMPARE(position(), u"1"_s);
        card.DataEnt = u"07/03/2026"_s;
        card.DataUsc = u"08/03/2026"_s;
        card.OraUsc = u"10:00"_s;
        QCOMPARE(fileBytes(), card.toBytes());
        // After the save the boxes show the stored full forms too.
        QCOMPARE(edit(u"txtDataEnt"_s)->text(), u"07/03/2026"_s);
        QCOMPARE(edit(u"txtDataUsc"_s)->text(), u"08/03/2026"_s);
    }

    // Times typed as "9.30" or "9:30" are stored, and shown, as hh:mm; the card then counts as saved.
    void timesAreSavedInForm()
    {
        TSchedaVisita card = sampleCard(1);
        setBoxes(card);
        // Entry " 9.30" becomes "09:30"; exit "1/3" becomes 01/03/2026, the same day as the entry,
        // with a later time, so the order check passes.
        edit(u"txtOraEnt"_s)->setText(u" 9.30"_s);
        edit(u"txtDataUsc"_s)->setText(u"1/3"_s);
        edit(u"txtOraUsc"_s)->setText(u"18.3"_s);
        click(u"btnSalva"_s);
        // The whole save is refused: nothing stored, the exit time not rewritten.
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Notice); // "18.3" is no time and stays as typed
        QCOMPARE(edit(u"txtOraUsc"_s)->text(), u"18.3"_s);

        edit(u"txtOraUsc"_s)->setText(u"18.30"_s);
        click(u"btnSalva"_s);
        QCOMPARE(m_app->messages.lastText(), u"La scheda corrente è stata inserita in archivio."_s);
        card.OraEnt = u"09:30"_s;
        card.DataUsc = u"01/03/2026"_s;
        card.OraUsc = u"18:30"_s;
        QCOMPARE(fileBytes(), card.toBytes());
        QCOMPARE(edit(u"txtOraEnt"_s)->text(), u"09:30"_s);
        QCOMPARE(edit(u"txtOraUsc"_s)->text(), u"18:30"_s);
        QCOMPARE(edit(u"txtOraUsc"_s)->cursorPosition(), 0);

        // btnNuovo asks nothing after the save, though the boxes were rewritten in stored form.
        const int shown = m_app->messages.count();
        click(u"btnNuovo"_s);
        QCOMPARE(m_app->messages.count(), shown);
        QCOMPARE(position(), QString());
    }

    void ctrlSSaves()
    {
        TSchedaVisita card = sampleCard(1);
        card.DataUsc.clear();
        card.OraUsc.clear();
        setBoxes(card);
        // The shortcut is only tested with the window active.
        reg()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(reg()));
        edit(u"txtNote"_s)->setFocus();
        QTest::keyClick(edit(u"txtNote"_s), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_app->messages.lastText(), u"La scheda corrente è stata inserita in archivio."_s);
        QCOMPARE(position(), u"1"_s);
        QCOMPARE(fileBytes(), card.toBytes());
        // The Note box still equals the card, so the Ctrl+S key press typed nothing into it.
        QCOMPARE(edit(u"txtNote"_s)->text(), card.Note); // no "s" typed
    }

    // F2 in a date or time box does what the image beside it does; in other boxes nothing.
    void f2InDateAndTimeBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entry date") << u"txtDataEnt"_s << u"07/03/2026"_s;
        QTest::newRow("entry time") << u"txtOraEnt"_s << u"09:05"_s;
        QTest::newRow("exit date") << u"txtDataUsc"_s << u"07/03/2026"_s;
        QTest::newRow("exit time") << u"txtOraUsc"_s << u"09:05"_s;
        QTest::newRow("surname") << u"txtCognome"_s << u"prima"_s;
    }
    void f2InDateAndTimeBoxes()
    {
        QFETCH(QString, box);
        // Every box holds "prima", so any box F2 touches besides the focused one would show.
        for (const QString &name : BoxNames)
            edit(name)->setText(u"prima"_s);
        reg()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(reg()));
        edit(box)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit(box));
        QTest::keyClick(edit(box), Qt::Key_F2);
        // In a date or time box F2 puts today's date or minute; in the surname box the text stays
        // "prima".
        QTEST(edit(box)->text(), "expected");
        for (const QString &name : BoxNames) {
            if (name != box)
                QCOMPARE(edit(name)->text(), u"prima"_s);
        }
        QCOMPARE(QApplication::focusWidget(), edit(box));
    }

    // Every way of replacing or leaving a changed card asks first: No keeps everything as it was,
    // Yes goes on as without the question.
    void unsavedCardAsked_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        // After Yes the positions follow from questionCards and card 2 on screen: the arrows give
        // 1 or 3, each list's first line is card 1 or 3, the search finds card 1, btnNuovo leaves
        // no position.
        QTest::addColumn<QString>("after"); // the position after Yes; "menu": the start menu is shown
        const QList<std::pair<QString, QString>> ways = { { u"btnEsci"_s, u"menu"_s }, { u"close"_s, u"menu"_s },
            { u"btnNuovo"_s, QString() }, { u"cmdPrimo"_s, u"1"_s }, { u"cmdIndietro"_s, u"1"_s },
            { u"cmdAvanti"_s, u"3"_s }, { u"cmdUltimo"_s, u"3"_s }, { u"btnNonUsciti"_s, u"3"_s },
            { u"btnEntratiOggi"_s, u"3"_s }, { u"btnUscitiOggi"_s, u"1"_s }, { u"btnTrova"_s, u"1"_s } };
        for (const auto &[way, after] : ways) {
            QTest::newRow(qPrintable(way + u": No"_s)) << way << false << after;
            QTest::newRow(qPrintable(way + u": Sì"_s)) << way << true << after;
        }
    }
    void unsavedCardAsked()
    {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        QFETCH(QString, after);
        const QList<TSchedaVisita> cards = questionCards();
        reg()->loadCard(StoredCard(cards.at(1), 2));
        // The cursor goes to the end first, so the keys append to the note.
        edit(u"txtNote"_s)->end(false);
        QTest::keyClicks(edit(u"txtNote"_s), u" e altro"_s);
        const TSchedaVisita changed = reg()->currentCard();
        // The change is made through key events, as an operator makes it, and shows in
        // currentCard().
        QCOMPARE(changed.Note, cards.at(1).Note + u" e altro"_s);

        // One answer is queued, for the one question expected.
        m_app->messages.answers = { yes };
        leaveBy(way);
        QCOMPARE(m_app->messages.count(), 1);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Confirmation);
        QCOMPARE(m_app->messages.lastText(), Unsaved);
        if (!yes) {
            QVERIFY(reg()->isVisible());
            // No leaves the edited text and the position of card 2 on screen.
            QCOMPARE(reg()->currentCard(), changed);
            QCOMPARE(position(), u"2"_s);
        } else if (after == u"menu"_s) {
            QTRY_VERIFY(Windows().avvio()->isVisible());
            QVERIFY(!reg()->isVisible());
        } else {
            QCOMPARE(position(), after);
            // An empty position means a new card, expected with an empty surname; otherwise the
            // surname of the card at that position.
            QCOMPARE(reg()->currentCard().Cognome, after.isEmpty() ? QString() : cards.at(after.toInt() - 1).Cognome);
        }
    }

    // A card just loaded, saved or started asks nothing when it is left, even with dates and times
    // written otherwise than they are stored; an import into the card asks nothing either.
    void noQuestionForAnUnchangedCard_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("messages"); // what the state itself showed
        QTest::newRow("loaded") << u"loaded"_s << 0;
        QTest::newRow("loaded, stored with a short date and time") << u"short"_s << 0;
        QTest::newRow("new") << u"new"_s << 0;
        QTest::newRow("new, today typed otherwise") << u"today typed"_s << 0;
        QTest::newRow("changed, then saved") << u"saved"_s << 1;
        QTest::newRow("changed, then the change undone") << u"undone"_s << 0;
    }
    void noQuestionForAnUnchangedCard()
    {
        QFETCH(QString, state);
        QFETCH(int, messages);
        const QList<TSchedaVisita> cards = questionCards();
        // Stored with "2/3/26" and "9.30"; loading and leaving such a card asks nothing, however
        // the boxes then show those values.
        if (state == u"short"_s) {
            TSchedaVisita card = cards.at(1);
            card.DataEnt = u"2/3/26"_s;
            card.OraEnt = u"9.30"_s;
            reg()->loadCard(StoredCard(card, 2));
        } else if (state == u"new"_s || state == u"today typed"_s) {
            reg()->loadCard(StoredCard(cards.at(1), 2));
            click(u"btnNuovo"_s);
            if (state == u"today typed"_s) {
                // Today's date and minute in other forms, " 7/3" and "9.05", still count as the
                // new card's own values.
                edit(u"txtDataEnt"_s)->setText(u" 7/3"_s);
                edit(u"txtOraEnt"_s)->setText(u"9.05"_s);
            }
        } else {
            // Card 3 is entered today with no exit, so its save passes without the future-entry
            // question.
            reg()->loadCard(StoredCard(cards.at(2), 3));
            if (state == u"saved"_s || state == u"undone"_s)
                QTest::keyClicks(edit(u"txtNote"_s), u"x"_s);
            if (state == u"saved"_s)
                click(u"btnSalva"_s);
            // Backspace removes the "x" just typed, so the text equals the loaded one again and
            // leaving asks nothing.
            if (state == u"undone"_s)
                QTest::keyClick(edit(u"txtNote"_s), Qt::Key_Backspace);
        }
        QCOMPARE(m_app->messages.count(), messages);
        // cmdUltimo replaces the card and btnEsci leaves the screen; neither may add a message.
        for (const QString &way : { u"cmdUltimo"_s, u"btnEsci"_s })
            click(way);
        QCOMPARE(m_app->messages.count(), messages);
        QTRY_VERIFY(Windows().avvio()->isVisible());
    }

    // The card on screen was saved, then the file emptied (a new year file put in its place): after
    // any arrow, Salva inserts the card instead of failing on a position the file no longer has.
    void saveAfterArrowOnEmptiedFileInserts_data()
    {
        QTest::addColumn<QString>("arrow");
        for (const QString &arrow : { u"cmdPrimo"_s, u"cmdIndietro"_s, u"cmdAvanti"_s, u"cmdUltimo"_s })
            QTest::newRow(qPrintable(arrow)) << arrow;
    }

    void saveAfterArrowOnEmptiedFileInserts()
    {
        QFETCH(QString, arrow);
        TSchedaVisita card = sampleCard(3);
        // Only the exit is cleared; card 3's entry on 03/03/2026 passes the checks.
        card.DataUsc.clear(); // the visitor is still inside: the card passes the save checks
        card.OraUsc.clear();
        writeCards(3);
        // Card 3 is on screen as record 3, then the file is truncated to no records.
        reg()->loadCard(StoredCard(card, 3));
        writeCards(0);

        click(arrow);
        // The arrow finds the file empty and clears the position, so the save that follows
        // appends.
        QCOMPARE(m_app->messages.lastText(), EmptyArchive);
        QCOMPARE(position(), QString());

        click(u"btnSalva"_s);
        // Two messages: the empty-archive notice and the insert notice.
        QCOMPARE(m_app->messages.count(), 2);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
        QCOMPARE(m_app->messages.lastText(), u"La scheda corrente è stata inserita in archivio."_s);
        QCOMPARE(position(), u"1"_s);
        QCOMPARE(fileBytes(), card.toBytes());
    }

    void loadCardFillsSixteenBoxesAndPosition()
    {
        TSchedaVisita card = sampleCard(5);
        // Blanks around the note are dropped in the box; the other fields hold no blanks, so their
        // check is plain equality.
        card.Note = u"  note  "_s;
        reg()->loadCard(StoredCard(card, 7));
        QCOMPARE(position(), u"7"_s);
        for (int i = 0; i < TSchedaVisita::FieldCount; ++i) {
            if (i != int(VisitField::Note))
                QCOMPARE(edit(BoxNames.at(i))->text(), card.field(i));
        }
        QCOMPARE(edit(u"txtNote"_s)->text(), u"note"_s);
    }

    // Any failure of the file ends the action with the one message; the screen keeps what it had.
    void accessFailure_data()
    {
        QTest::addColumn<QString>("file"); // what lblFile names
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("button");
        const QStringList buttons = { u"btnSalva"_s, u"cmdPrimo"_s, u"cmdUltimo"_s, u"cmdAvanti"_s, u"cmdIndietro"_s };
        for (const QString &button : buttons) {
            // Missing: the year file sits in a folder "manca" that does not exist, with the card
            // shown as record 2. Folder: a directory stands at the year file's path, with a new
            // card typed.
            QTest::addRow("missing folder, %s", qPrintable(button)) << u"missing"_s << u"2"_s << button;
            QTest::addRow("a folder, %s", qPrintable(button)) << u"folder"_s << QString() << button;
        }
        // The card is shown as record 2 while the file holds one; the save fails rather than
        // appending.
        QTest::newRow("label past the last card, btnSalva") << u"one card"_s << u"2"_s << u"btnSalva"_s;
    }

    void accessFailure()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        QFETCH(QString, button);
        QString path = yearFile();
        if (file == u"missing"_s)
            path = m_app->file(u"manca/2026.vis"_s);
        else if (file == u"folder"_s)
            QVERIFY(QDir().mkpath(path));
        else
            writeCards(1);
        reg()->setYearFile(path);
        TSchedaVisita card = sampleCard(2);
        card.DataUsc = u"08/03/2026"_s; // passes the checks, so the save reaches the file
        // An empty expected position means a new card typed into the boxes; otherwise the card is
        // loaded at that position.
        if (shown.isEmpty())
            setBoxes(card);
        else
            reg()->loadCard(StoredCard(card, shown.toInt()));

        click(button);
        QCOMPARE(m_app->messages.count(), 1);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Error);
        QCOMPARE(m_app->messages.lastText(), AccessFailure);
        // The card and the position on screen stay as they were before the click.
        QCOMPARE(reg()->currentCard(), card);
        QCOMPARE(position(), shown);
        if (file == u"one card"_s)
            QCOMPARE(fileBytes(), sampleCard(1).toBytes());
        // No failure may create the missing folder.
        QVERIFY(!QFile::exists(m_app->file(u"manca"_s)));
    }

    // The exit recorded in one scan, as a reader types the receipt's code and Enter: the card rewritten
    // in place with today's date and the minute, or a refusal and the file untouched. The outcome goes
    // to the line beside the box, green or red, never to a box that would stop the next scan.
    void quickExit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown"); // the position on screen afterwards
        QTest::addColumn<bool>("written");

        // Card 2 closed at the fixed minute: its surname, then the text of its field 4.
        const QString recorded = u"Uscita registrata: Rossi2 c2f4 alle ore 09:05."_s;
        const QString unknown = u"Attenzione: codice non riconosciuto."_s;
        const QString exitFirst = u"Attenzione: l'uscita non può precedere l'ingresso."_s;
        QTest::newRow("receipt code") << u"PV:2026:2"_s << recorded << u"2"_s << true;
        QTest::newRow("lower case, blanks") << u"  pv:2026:2 "_s << recorded << u"2"_s << true;
        QTest::newRow("number alone") << u"2"_s << recorded << u"2"_s << true;
        // A receipt from another year is refused naming that year, with no card shown.
        QTest::newRow("another year") << u"PV:2025:2"_s << u"Attenzione: la ricevuta appartiene all'archivio 2025."_s
                                      << QString() << false;
        QTest::newRow("past the last card")
            << u"PV:2026:6"_s << u"Attenzione: la scheda n. 6 non esiste in archivio."_s << QString() << false;
        QTest::newRow("zero") << u"0"_s << u"Attenzione: la scheda n. 0 non esiste in archivio."_s << QString()
                              << false;
        // Twenty digits are echoed back as typed in the refusal.
        QTest::newRow("beyond any number")
            << u"99999999999999999999"_s << u"Attenzione: la scheda n. 99999999999999999999 non esiste in archivio."_s
            << QString() << false;
        // Card 1 is shown as it is, with its stored exit of 06/03/2026 at 18:01.
        QTest::newRow("already closed")
            << u"PV:2026:1"_s << u"La visita di Rossi1 c1f4 risulta già chiusa il 06/03/2026 alle ore 18:01."_s
            << u"1"_s << false;
        // Card 4 enters 08/03/2026 and card 5 today at 09:06, both after 09:05; each is shown,
        // neither written.
        QTest::newRow("entered tomorrow") << u"PV:2026:4"_s << exitFirst << u"4"_s << false;
        QTest::newRow("entered today a minute from now") << u"5"_s << exitFirst << u"5"_s << false;
        // A two-digit year, a missing number, blanks instead of colons, trailing letters, a sign
        // and an empty box are all unrecognised.
        for (const QString &other : { u"PV:26:2"_s, u"PV:2026:"_s, u"PV 2026 2"_s, u"2a"_s, u"-2"_s, QString() })
            QTest::addRow("not a code: '%s'", qPrintable(other)) << other << unknown << QString() << false;
    }

    void quickExit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QFETCH(bool, written);
        QList<TSchedaVisita> cards = { sampleCard(1), sampleCard(2), sampleCard(3), sampleCard(4), sampleCard(5) };
        cards[0].DataUsc = u"06/03/2026"_s;
        // A blank exit date with no time counts as an open card, so card 2 can be closed.
        cards[1].DataUsc = u" "_s; // a blank exit, as an older copy may store it
        cards[1].OraUsc.clear();
        cards[3].DataEnt = u"08/03/2026"_s;
        cards[4].DataEnt = u"07/03/2026"_s;
        cards[4].OraEnt = u"09:06"_s;
        for (TSchedaVisita *open : { &cards[3], &cards[4] }) {
            open->DataUsc.clear();
            open->OraUsc.clear();
        }
        QByteArray before;
        for (const TSchedaVisita &card : std::as_const(cards))
            before += card.toBytes();
        WriteFileBytes(yearFile(), before);

        QLineEdit *quick = edit(u"txtUscitaRapida"_s);
        QCOMPARE(reg()->findChild<HintLine *>()->hint(quick),
            u"Leggere il codice della ricevuta, oppure scrivere il numero della scheda, e premere Invio per "
            u"registrare l'uscita."_s);
        quick->setFocus();
        QTest::keyClicks(quick, typed);
        QTest::keyClick(quick, Qt::Key_Return);

        // No box is shown for any of these outcomes, so a following scan is never held up.
        QCOMPARE(m_app->messages.count(), 0);
        QLabel *outcome = label(u"lblUscitaRapida"_s);
        QVERIFY(outcome->isVisible());
        QCOMPARE(outcome->text(), line);
        // Green only when the exit was written; every refusal is red.
        QCOMPARE(outcome->palette().color(QPalette::WindowText), written ? Palette::ForestGreen : Palette::Crimson);
        QCOMPARE(position(), shown);
        // The box is cleared and keeps focus, ready for the next scan.
        QVERIFY(quick->text().isEmpty());
        QVERIFY(quick->hasFocus());
        TSchedaVisita closed = cards[1];
        closed.DataUsc = u"07/03/2026"_s;
        closed.OraUsc = u"09:05"_s;
        // When written, only record 2, bytes 792 to 1583, changes, to card 2 with today's date and
        // 09:05; otherwise the file is byte for byte as before.
        QCOMPARE(fileBytes(), written ? QByteArray(before).replace(792, 792, closed.toBytes()) : before);
        if (!shown.isEmpty()) {
            // The trimmed box texts match the closed card when written, otherwise the stored card
            // at the shown position.
            const TSchedaVisita &onScreen = written ? closed : cards[shown.toInt() - 1];
            QCOMPARE(TrimmedText(edit(u"txtCognome"_s)), onScreen.Cognome);
            QCOMPARE(TrimmedText(edit(u"txtDataEnt"_s)), onScreen.DataEnt);
            QCOMPARE(TrimmedText(edit(u"txtDataUsc"_s)), onScreen.DataUsc);
            QCOMPARE(TrimmedText(edit(u"txtOraUsc"_s)), onScreen.OraUsc);
        }
    }

    // Badge after badge, as a reader types them, each with its Enter: every exit recorded, none lost
    // behind a box, the line showing the last one and the box ready for the next.
    void scansInARow()
    {
        QByteArray before;
        for (int n = 1; n <= 3; ++n) {
            TSchedaVisita card = sampleCard(n);
            card.DataUsc.clear();
            card.OraUsc.clear();
            // Three open cards, none with an exit.
            before += card.toBytes();
        }
        WriteFileBytes(yearFile(), before);
        QLineEdit *quick = edit(u"txtUscitaRapida"_s);
        quick->setFocus();
        for (const QString &code : { u"PV:2026:3"_s, u"PV:2026:1"_s }) {
            // Each scan comes a minute later: 09:06:42, then 09:07:42, stored as 09:06 and 09:07.
            Clock::setFixed(Clock::now().addSecs(60));
            // Keys go to whatever holds focus, so the second scan only lands if the box kept focus
            // after the first.
            QTest::keyClicks(QApplication::focusWidget(), code);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(m_app->messages.count(), 0);
        // The line tells of the last scan only, card 1; the card on screen is card 1 too.
        QCOMPARE(label(u"lblUscitaRapida"_s)->text(), u"Uscita registrata: Rossi1 c1f4 alle ore 09:07."_s);
        QCOMPARE(position(), u"1"_s);
        QVERIFY(quick->hasFocus());
        QVERIFY(quick->text().isEmpty());
        VisitFile file;
        file.open(yearFile(), VisitFile::Access::Read);
        QCOMPARE(file.readAt(3).OraUsc, u"09:06"_s);
        QCOMPARE(file.readAt(1).OraUsc, u"09:07"_s);
        // Card 2 was never scanned and keeps no exit date.
        QCOMPARE(file.readAt(2).DataUsc, QString());
        file.close();
    }

    // Another card being typed is not thrown away by a scan, nor does a question stop the next scan:
    // the exit is recorded and the typed card stays; an unreadable file gets the access message.
    void quickExitKeepsTheTypedCard()
    {
        writeCards(2);
        QFile file(yearFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        TSchedaVisita open = sampleCard(2);
        open.DataUsc.clear();
        // Record 2 starts at byte 792; it is rewritten with its exit date cleared so it can be
        // closed.
        QVERIFY(file.seek(792));
        file.write(open.toBytes());
        file.close();
        // A new card being typed: position empty and a changed surname, yet the scan of card 2
        // asks nothing.
        edit(u"txtCognome"_s)->setText(u"Nuovo"_s);
        // The exit operator field is filled from the logged-in operator.
        Session::logIn(u"Anna Neri"_s, OperatorRole::Operatore); // the exit takes the operator's name
        QTest::keyClicks(edit(u"txtUscitaRapida"_s), u"2"_s);
        QTest::keyClick(edit(u"txtUscitaRapida"_s), Qt::Key_Return);
        QCOMPARE(m_app->messages.count(), 0);
        QCOMPARE(label(u"lblUscitaRapida"_s)->text(), u"Uscita registrata: Rossi2 c2f4 alle ore 09:05."_s);
        QCOMPARE(TrimmedText(edit(u"txtCognome"_s)), u"Nuovo"_s);
        // The typed card stays on screen and no position is set.
        QCOMPARE(position(), QString());
        VisitFile stored;
        stored.open(yearFile(), VisitFile::Access::Read);
        QCOMPARE(stored.readAt(2).DataUsc, u"07/03/2026"_s);
        QCOMPARE(stored.readAt(2).OperatoreUsc, u"Anna Neri"_s);
        stored.close();

        // A year with no file yet has no card to close, and is not made by the scan.
        QVERIFY(QFile::remove(yearFile()));
        QTest::keyClicks(edit(u"txtUscitaRapida"_s), u"1"_s);
        QTest::keyClick(edit(u"txtUscitaRapida"_s), Qt::Key_Return);
        // Card 1 is reported missing and the file is not created.
        QCOMPARE(label(u"lblUscitaRapida"_s)->text(), u"Attenzione: la scheda n. 1 non esiste in archivio."_s);
        QVERIFY(!QFile::exists(yearFile()));

        // A file that cannot be read is the one failure told in a box; the line says nothing of it.
        QVERIFY(QDir().mkpath(yearFile()));
        QTest::keyClicks(edit(u"txtUscitaRapida"_s), u"PV:2026:1"_s);
        QTest::keyClick(edit(u"txtUscitaRapida"_s), Qt::Key_Return);
        QCOMPARE(m_app->messages.count(), 1);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Error);
        QCOMPARE(m_app->messages.lastText(), AccessFailure);
        // The line is emptied, not left with the previous outcome.
        QCOMPARE(label(u"lblUscitaRapida"_s)->text(), QString());
        QCOMPARE(TrimmedText(edit(u"txtCognome"_s)), u"Nuovo"_s);
    }

    // A note typed on card 6, then card 6 scanned: the question comes before the exit is written. No
    // writes nothing and keeps the note, which Salva then stores; Sì records the exit and shows the
    // card closed.
    void scanOfTheChangedCardOnScreen_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Sì") << true;
    }
    void scanOfTheChangedCardOnScreen()
    {
        QFETCH(bool, yes);
        QList<TSchedaVisita> cards;
        QByteArray before;
        for (int n = 1; n <= 6; ++n) {
            cards.append(sampleCard(n));
            cards.last().DataUsc.clear();
            cards.last().OraUsc.clear();
            before += cards.last().toBytes();
        }
        WriteFileBytes(yearFile(), before);
        // Card 6, the last, is on screen and then changed through setText.
        click(u"cmdUltimo"_s);
        QCOMPARE(position(), u"6"_s);
        const QString note = u"Ha lasciato il badge in portineria"_s;
        edit(u"txtNote"_s)->setText(note);
        // Notes whether the file had changed by the time the question was shown.
        struct Recorder : MessageRecorder
        {
            std::function<void()> shown;
            bool message(QWidget *parent, MessageKind kind, const QString &text) override
            {
                shown();
                return MessageRecorder::message(parent, kind, text);
            }
        } messages;
        bool written = false;
        // Once true stays true; true means the file had changed by the time any message was shown.
        messages.shown = [&] { written = written || fileBytes() != before; };
        messages.answers = { yes };

        QTest::keyClicks(edit(u"txtUscitaRapida"_s), u"PV:2026:6"_s);
        QTest::keyClick(edit(u"txtUscitaRapida"_s), Qt::Key_Return);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastKind(), MessageKind::Confirmation);
        QCOMPARE(messages.lastText(), Unsaved);
        // The question came while the file was still untouched.
        QVERIFY(!written);
        TSchedaVisita closed = cards.last();
        closed.DataUsc = u"07/03/2026"_s;
        closed.OraUsc = u"09:05"_s;
        QCOMPARE(position(), u"6"_s);
        QVERIFY(edit(u"txtUscitaRapida"_s)->hasFocus());
        if (yes) {
            // Sì writes record 6, bytes 5 * 792 on, with the original note, and shows that closed
            // card, dropping the typed note.
            QCOMPARE(fileBytes(), QByteArray(before).replace(5 * 792, 792, closed.toBytes()));
            QCOMPARE(reg()->currentCard(), closed);
            QCOMPARE(label(u"lblUscitaRapida"_s)->text(), u"Uscita registrata: Rossi6 c6f4 alle ore 09:05."_s);
            return;
        }
        // No writes nothing, keeps the note and leaves the line empty.
        QCOMPARE(fileBytes(), before);
        QCOMPARE(edit(u"txtNote"_s)->text(), note);
        QCOMPARE(label(u"lblUscitaRapida"_s)->text(), QString());

        // The save stores the note in record 6, so the card is no longer changed.
        click(u"btnSalva"_s);
        QCOMPARE(messages.lastText(), u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
        closed.Note = note;
        // The second scan asks nothing: two messages in all, the question and the save notice, and
        // record 6 is closed with the note.
        QTest::keyClicks(edit(u"txtUscitaRapida"_s), u"PV:2026:6"_s);
        QTest::keyClick(edit(u"txtUscitaRapida"_s), Qt::Key_Return);
        QCOMPARE(messages.count(), 2);
        QCOMPARE(fileBytes(), QByteArray(before).replace(5 * 792, 792, closed.toBytes()));
        QCOMPARE(reg()->currentCard(), closed);
    }

    // The lists, the receipt and the checks open as modal dialogs owned by the editor; the fiscal
    // code image hands the trimmed code to the VAT check when it is all digits.
    void dialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("codFisc");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::newRow("not yet out") << u"btnNonUsciti"_s << QString() << u"TfrmNonUsciti"_s << QString() << QString();
        QTest::newRow("entered today") << u"btnEntratiOggi"_s << QString() << u"TfrmEntratiOggi"_s << QString()
                                       << QString();
        QTest::newRow("exited today") << u"btnUscitiOggi"_s << QString() << u"TfrmUscitiOggi"_s << QString()
                                      << QString();
        QTest::newRow("receipt") << u"btnStampa"_s << QString() << u"TfrmStampaVisita"_s << QString() << QString();
        QTest::newRow("fiscal code") << u"impCodFisc"_s << u"bnclra80a41h501d"_s << u"TfrmCodFisc"_s << u"txtCodFisc"_s
                                     << u"BNCLRA80A41H501D"_s;
        QTest::newRow("digits go to the VAT check")
            << u"impCodFisc"_s << u" 12345670587"_s << u"TfrmPartitaIva"_s << u"txtPartitaIva"_s << u"12345670587"_s;
        QTest::newRow("empty goes to the fiscal code check")
            << u"impCodFisc"_s << QString() << u"TfrmCodFisc"_s << u"txtCodFisc"_s << QString();
        // A single letter among the digits sends the code to the fiscal code check as it stands.
        QTest::newRow("digits and a letter")
            << u"impCodFisc"_s << u"1234567058X"_s << u"TfrmCodFisc"_s << u"txtCodFisc"_s << u"1234567058X"_s;
    }

    void dialogs()
    {
        QFETCH(QString, button);
        QFETCH(QString, codFisc);
        QFETCH(QString, box);
        edit(u"txtCodFisc"_s)->setText(codFisc);
        QString opened;
        QString shown;
        QWidget *owner = nullptr;
        // Records which dialog opened, its parent and the text of the named box, then closes it:
        // Dialog subclasses through closeDialog, others by reject.
        WhenModalShown([&](QDialog *dialog) {
            opened = dialog->objectName();
            owner = dialog->parentWidget();
            if (!box.isEmpty())
                shown = dialog->findChild<QLineEdit *>(box)->text();
            if (auto *own = qobject_cast<Dialog *>(dialog))
                own->closeDialog();
            else
                dialog->reject();
        });
        click(button);
        QTEST(opened, "dialog");
        QCOMPARE(owner, reg());
        QTEST(shown, "value");
        QVERIFY(reg()->isVisible());
        // The editor's fiscal code box keeps its text after the check closes.
        QCOMPARE(edit(u"txtCodFisc"_s)->text(), codFisc); // the checks write nothing back
    }

    // The receipt prints the card on screen, each value trimmed, on both copies.
    void receiptPrintsTheCardOnScreen()
    {
        QStringList values;
        for (int i = 0; i < TSchedaVisita::FieldCount; ++i) {
            values.append(u"v%1"_s.arg(i));
            // Values "v0" to "v15", each wrapped in a tab and a trailing blank, so an untrimmed
            // print would show.
            edit(BoxNames.at(i))->setText(u"\t"_s + values.last() + u" "_s);
        }
        const QString pdf = m_app->file(u"ricevuta.pdf"_s);
        // Printing goes to the PDF file; the count of print dialogs is checked below.
        PdfPrinting printing(pdf);
        // Only the receipt's own print button is pressed; any other dialog is rejected.
        WhenModalShown([](QDialog *dialog) {
            if (auto *receipt = qobject_cast<TfrmStampaVisita *>(dialog))
                receipt->findChild<QPushButton *>(u"btnStampa"_s)->click();
            else
                dialog->reject();
        });
        click(u"btnStampa"_s);
        QCOMPARE(printing.dialogs, 1);
        const QList<PdfPage> pages = ReadPdfLayout(pdf);
        // Both copies fit on one page.
        QCOMPARE(pages.size(), 1);

        // Down the sheet: the sixteen values of the upper copy, then those of the lower one, every
        // one starting at the same left edge, as only a trimmed value does.
        QList<PdfWord> printed;
        for (const QString &value : values)
            printed += pages.first().wordsEqual(value);
        // Sorted from top to bottom, so the order reads down the sheet.
        std::sort(printed.begin(), printed.end(),
            [](const PdfWord &a, const PdfWord &b) { return a.box.top() < b.box.top(); });
        QStringList order;
        for (const PdfWord &word : printed) {
            order.append(word.text);
            // Every value starts within half a unit of the first one's left edge.
            QVERIFY(qAbs(word.box.left() - printed.first().box.left()) < 0.5);
        }
        // Expected once for the upper copy, then again for the lower one.
        QCOMPARE(order, values + values);
    }
};

// QTEST_MAIN starts a full application, which the editor's widgets and the clipboard need.
QTEST_MAIN(TestRegistro)
#include "TestRegistro.moc"
