/*
 * Drives the privacy dialog, the visit receipt and the daily automatic run through their widgets
 * against a fixture built on a fixed moment, then checks the archive files, the register, the
 * printed PDF and the messages they leave. Each slot gets a fresh AppFixture from init and loses
 * it in cleanup, so files written by one test never reach the next. Helpers build visit cards,
 * read a card back by position, filter register events by kind and press Annulla on a progress
 * dialog from a timer. writeYears lays out two year archives whose cards fall on both sides of a
 * twelve-month cut-off. Several tests hold a FileLock on an archive to stall a run, then cancel
 * it, stop it or release it.
 */
#include "app/AppWindows.h"
#include "app/Avvio.h"
#include "app/Password.h"
#include "base/PasswordStore.h"
#include "clients/ClientFolders.h"
#include "privacy/Privacy.h"
#include "privacy/Retention.h"
#include "storage/ActivityLog.h"
#include "storage/FileLock.h"
#include "storage/PrivacySettings.h"
#include "storage/VisitFile.h"
#include "visits/StampaVisita.h"
#include "widgets/ListBox.h"

#include "AppFixture.h"
#include "ClientCards.h"
#include "PdfLayout.h"
#include "TestHelpers.h"
#include "TestPrinting.h"
#include "VisitCards.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Fixed moment handed to the fixture in init; the cut-off days, print dates and backup folder
// names expected below all match this day.
const QDateTime Now(QDate(2026, 3, 7), QTime(9, 0));

using F = VisitField;

// An empty exit date also leaves the exit time empty, so the card is still open and must never be
// anonymised; an empty code makes a card known by name only.
TSchedaVisita visit(const QString &entered, const QString &exited, const QString &surname = u"Rossi"_s,
    const QString &code = u"RSSMRA80A01H501U"_s)
{
    return VisitCard({ { F::DataEnt, entered }, { F::OraEnt, u"08:00"_s }, { F::Cognome, surname },
        { F::Nome, u"Mario"_s }, { F::CodFisc, code }, { F::Motivo, u"Riunione"_s }, { F::DataUsc, exited },
        { F::OraUsc, exited.isEmpty() ? QString() : u"10:00"_s }, { F::TelCel, u"3331234567"_s } });
}

// Positions count from 1, as in the list lines ("2025.vis n. 1"): writeYears' five cards in
// 2026.vis are read as 1 to 5.
TSchedaVisita cardAt(const QString &path, int position)
{
    VisitFile file;
    file.open(path, VisitFile::Access::Read);
    return file.readAt(position);
}

// Presses Annulla on the progress dialog of a running work as soon as it shows, then runs `after`.
void CancelWhenProgressShows(const std::function<void()> &after)
{
    // The timer has no parent, so it deletes itself with deleteLater on both ways out: finding the
    // dialog or giving up.
    auto *poll = new QTimer;
    poll->setInterval(10);
    // Shared so the counter, captured by the copied lambda, keeps counting across timeouts: 1000
    // tries at 10 ms make the ten seconds below.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, after, tries] {
        if (++*tries > 1000) { // ten seconds: it never showed, and the test says so
            poll->stop();
            poll->deleteLater();
            return;
        }
        // The progress dialog is a top-level window, so scanning them finds it without a pointer
        // from the code under test; one not yet visible is passed over until a later tick.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            // The first push button in the dialog is taken as Annulla; `after` runs only once that
            // click is made, so a lock released there goes after the run was told to stop.
            dialog->findChild<QPushButton *>()->click();
            after();
            return;
        }
    });
    poll->start();
}

// The register's events of that kind, "operator event details".
QStringList EventsOf(const QString &event)
{
    QStringList found = RegisterEvents();
    // The spaces around the name keep a longer event name that contains it from matching.
    found.removeIf([&event](const QString &line) { return !line.contains(u' ' + event + u' '); });
    return found;
}

} // namespace

// Each private slot runs between init and cleanup; a slot ending in _data supplies the rows of the
// slot with the same name.
class TestPrivacyScreen : public QObject
{
    Q_OBJECT

private:
    // Optional so the fixture can be built afresh by init and destroyed by cleanup; every archive
    // path below comes from m_app->file.
    std::optional<AppFixture> m_app;

    // Two years with cards on both sides of the cut-off (07/03/2025 for twelve months): two are due.
    void writeYears()
    {
        // 2025.vis: Rossi with the code, entered before the cut-off and so due, and Bianchi
        // without a code, entered after it and kept.
        WriteVisits(m_app->file(u"2025.vis"_s),
            { visit(u"10/01/2025"_s, u"10/01/2025"_s), visit(u"05/06/2025"_s, u"05/06/2025"_s, u"Bianchi"_s, u""_s) });
        // Only card 1 here is due; card 5 repeats Rossi with the code, so a search by that code
        // finds 2 cards across the two years.
        WriteVisits(m_app->file(u"2026.vis"_s),
            { visit(u"06/03/2025"_s, u"06/03/2025"_s, u"Verdi"_s, QString()), // entered before the cut-off
                visit(u"07/03/2025"_s, u"07/03/2025"_s, u"Verdi"_s, QString()), // the cut-off day: kept
                visit(u"01/02/2025"_s, QString(), u"Neri"_s, QString()), // still inside: kept
                visit(u"31/02/2025"_s, u"01/03/2025"_s, u"Gialli"_s, QString()), // no such day: counted apart
                visit(u"01/03/2026"_s, u"01/03/2026"_s) });
    }

private Q_SLOTS:
    // Runs before each test function and each data row, giving it the fixture at the fixed moment.
    void init() { m_app.emplace(Now); }
    void cleanup() { m_app.reset(); }

    // Rows walk the save checks: 0 months and a 1201-character notice are refused with a warning
    // and focus on the field at fault; 1200 characters passes, and an empty month field saves as
    // no period at all.
    void settingsChecks_data()
    {
        QTest::addColumn<QString>("months");
        QTest::addColumn<int>("noticeLength");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("zero months") << u"0"_s << 100
                                     << u"Attenzione: il periodo di conservazione deve essere di almeno un mese."_s
                                     << u"txtMesi"_s;
        QTest::newRow("notice too long") << u"12"_s << 1201
                                         << u"Attenzione: l'informativa non può superare 1200 caratteri."_s
                                         << u"txtInformativa"_s;
        QTest::newRow("saved") << u"12"_s << 1200 << u"Impostazioni salvate."_s << QString();
        QTest::newRow("kept for ever") << QString() << 10 << u"Impostazioni salvate."_s << QString();
    }
    void settingsChecks()
    {
        QFETCH(QString, months);
        QFETCH(int, noticeLength);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TfrmPrivacy dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The dialog opens on the default notice with printing off; both are pinned before
        // anything is typed.
        QCOMPARE(Control<QPlainTextEdit>(&dlg, u"txtInformativa"_s)->toPlainText(), PrivacySettings::defaultNotice());
        QVERIFY(!Control<QCheckBox>(&dlg, u"chkInformativa"_s)->isChecked());
        TypeInto(&dlg, u"txtMesi"_s, months);
        // noticeLength characters ending in 'è': with 1200, that is 1199 'a' plus 'è', which must
        // save although it takes 1201 bytes in UTF-8, and must read back unchanged.
        const QString notice = QString(noticeLength - 1, u'a') + u'è';
        Control<QPlainTextEdit>(&dlg, u"txtInformativa"_s)->setPlainText(notice);
        Control<QCheckBox>(&dlg, u"chkInformativa"_s)->setChecked(true);
        // Cleared so lastText is the answer to this save and not an earlier message.
        m_app->messages.messages.clear();
        ClickControl(&dlg, u"btnSalvaImpostazioni"_s);
        QCOMPARE(m_app->messages.lastText(), message);
        if (!focus.isEmpty()) {
            QCOMPARE(m_app->messages.lastKind(), MessageKind::Warning);
            QCOMPARE(dlg.focusWidget()->objectName(), focus);
            // A refused save must not create the settings file.
            QVERIFY(!QFile::exists(PrivacySettings::path()));
            return;
        }
        const PrivacySettings stored = PrivacySettings::read();
        // An empty month field is stored as nullopt, any number as itself.
        QCOMPARE(stored.months, months.isEmpty() ? std::nullopt : std::optional<int>(months.toInt()));
        QVERIFY(stored.printNotice);
        QCOMPARE(PrivacySettings::readNotice(), notice);
    }

    // The preview counts what "Anonimizza ora" then writes: the cards before the cut-off day that are
    // closed and not anonymous yet, a date that is no date apart; nothing else changes.
    void anonymiseNow()
    {
        writeYears();
        const QByteArray before2026 = FileBytes(m_app->file(u"2026.vis"_s));
        TfrmPrivacy dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // With no period nothing is due, so the preview shows 0 and no unreadable count; QTRY
        // waits for the label to be filled.
        QTRY_COMPARE(Control<QLabel>(&dlg, u"lblAnteprima"_s)->text(), u"Schede di visita da anonimizzare: 0"_s);
        TypeInto(&dlg, u"txtMesi"_s, u"12"_s);
        // Typing 12 updates the preview with no further click: 2 due (2025.vis n. 1 and 2026.vis
        // n. 1) and 1 card dated 31/02/2025 counted apart.
        QCOMPARE(Control<QLabel>(&dlg, u"lblAnteprima"_s)->text(),
            u"Schede di visita da anonimizzare: 2, con data non leggibile: 1"_s);

        // A false answer declines the question; the question text is checked and 2026.vis must
        // stay byte-for-byte the same.
        m_app->messages.answers = { false };
        ClickControl(&dlg, u"btnAnonimizza"_s);
        QCOMPARE(m_app->messages.lastText(),
            u"Attenzione: 2 schede di visita con data d'ingresso anteriore al 07/03/2025 saranno rese anonime in modo "
            u"definitivo. Continuare?"_s);
        QCOMPARE(FileBytes(m_app->file(u"2026.vis"_s)), before2026);

        m_app->messages.answers = { true };
        ClickControl(&dlg, u"btnAnonimizza"_s);
        QCOMPARE(m_app->messages.lastText(), u"Schede rese anonime: 2."_s);
        // After the run the preview drops to 0 but still reports the unreadable card, which stays
        // as it was.
        QCOMPARE(Control<QLabel>(&dlg, u"lblAnteprima"_s)->text(),
            u"Schede di visita da anonimizzare: 0, con data non leggibile: 1"_s);
        const TSchedaVisita first = cardAt(m_app->file(u"2026.vis"_s), 1);
        QVERIFY(IsAnonymisedVisit(first));
        // The anonymous card keeps its entry date and its reason.
        QCOMPARE(first.DataEnt, u"06/03/2025"_s);
        QCOMPARE(first.Motivo, u"Riunione"_s);
        // Positions 2 to 5: the cut-off day, the open visit, the impossible date and the recent
        // card; none changes.
        for (int kept : { 2, 3, 4, 5 })
            QVERIFY(!IsAnonymisedVisit(cardAt(m_app->file(u"2026.vis"_s), kept)));

        // With nothing left due a second click answers at once instead of asking.
        ClickControl(&dlg, u"btnAnonimizza"_s);
        QCOMPARE(m_app->messages.lastText(), u"Nessuna scheda da rendere anonima."_s);
    }

    // A person found in every archive, then made anonymous: the register keeps the counts, never the name.
    void personFoundAndErased()
    {
        writeYears();
        TfrmPrivacy dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // A surname alone is refused: the search needs the code, or surname and first name
        // together.
        TypeInto(&dlg, u"txtCognomePersona"_s, u"rossi"_s);
        ClickControl(&dlg, u"btnCerca"_s);
        QCOMPARE(m_app->messages.lastText(),
            u"Attenzione: indicare il codice fiscale oppure cognome e nome della persona."_s);

        // The lowercase code still matches the stored uppercase one, finding 2025.vis n. 1 and
        // 2026.vis n. 5; this test writes no client records.
        TypeInto(&dlg, u"txtCodFiscPersona"_s, u"rssmra80a01h501u"_s);
        ClickControl(&dlg, u"btnCerca"_s);
        QCOMPARE(Control<QLabel>(&dlg, u"lblTrovate"_s)->text(), u"Schede trovate: 2 visite, 0 schede anagrafiche."_s);
        QCOMPARE(Control<ListBox>(&dlg, u"lstSchede"_s)->lines().first(),
            u"2025.vis n. 1  10/01/2025 08:00  Rossi Mario  Riunione"_s);

        // The answer to the access request, printed: every card with the labels of its screen.
        const QString pdf = m_app->file(u"accesso.pdf"_s);
        {
            // The PdfPrinting lives only in this block, which ends before the PDF is read back.
            const PdfPrinting printing(pdf);
            ClickControl(&dlg, u"btnStampaPersona"_s);
        }
        const QString printed = PdfPages(pdf).join(u'\n');
        // Both cards appear, with the labels of the visit screen (Cellulare) and the exit block
        // (USCITA) of a closed visit.
        for (const QString &expected : { u"DATI PERSONALI CONSERVATI"_s, u"Codice fiscale indicato: RSSMRA80A01H501U"_s,
                 u"Data della stampa: 07/03/2026"_s, u"Schede trovate: 2 visite, 0 schede anagrafiche."_s,
                 u"2025.vis n. 1"_s, u"2026.vis n. 5"_s, u"Cellulare: 3331234567"_s, u"USCITA"_s })
            QVERIFY2(printed.contains(expected), qPrintable(expected));
        // The access is logged with counts only: 2 visits, 0 client records.
        QVERIFY(FileBytes(ActivityLog::path()).contains("accesso_dati_persona\t2 0\t"));

        m_app->messages.answers = { true };
        ClickControl(&dlg, u"btnCancellaPersona"_s);
        QCOMPARE(m_app->messages.lastText(),
            u"Dati della persona resi anonimi: 2 schede di visita, 0 schede anagrafiche."_s);
        QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"2025.vis"_s), 1)));
        QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"2026.vis"_s), 5)));
        ClickControl(&dlg, u"btnCerca"_s);
        QCOMPARE(Control<QLabel>(&dlg, u"lblTrovate"_s)->text(), u"Schede trovate: 0 visite, 0 schede anagrafiche."_s);
        const QByteArray log = FileBytes(ActivityLog::path());
        // The register line gives visits, records, deleted files and updated copies; no form of
        // the code or the surname may appear anywhere in the log.
        QVERIFY(log.contains("cancellazione_persona\t2 0 file 0 copie 0\t"));
        QVERIFY(!log.contains("RSSMRA") && !log.contains("rssmra") && !log.contains("Rossi"));
    }

    // The receipt carries the notice under each copy only when the office asked for it.
    void noticeOnTheReceipt()
    {
        const QString pdf = m_app->file(u"ricevuta.pdf"_s);
        // Each call prints a fresh receipt for an open visit of today into the same PDF and
        // returns its layout, so only the settings written between calls change the output.
        const auto print = [&] {
            const PdfPrinting printing(pdf);
            TfrmStampaVisita dlg;
            dlg.setCard(visit(u"07/03/2026"_s, QString()));
            dlg.show();
            ClickControl(&dlg, u"btnStampa"_s);
            return ReadPdfLayout(pdf);
        };
        const QList<PdfPage> plain = print();
        QCOMPARE(plain.size(), 1);
        // With the notice off nothing on the page carries it.
        QVERIFY(plain.first().linesContaining(u"INFORMATIVA"_s).isEmpty());

        PrivacySettings settings;
        settings.printNotice = true;
        settings.write();
        // Sixty x's with each ten replaced by "parola " give six words between a marked head and a
        // marked last line, so both ends can be found on the page.
        PrivacySettings::writeNotice(u"INFORMATIVA di prova: "_s
            + QString(60, u'x').replace(u"xxxxxxxxxx"_s, u"parola "_s) + u"ultima riga del testo."_s);
        const QList<PdfPage> withNotice = print();
        QCOMPARE(withNotice.size(), 1);
        const QList<PdfLine> heads = withNotice.first().linesContaining(u"INFORMATIVA di prova"_s);
        // Two heads and two last lines: one whole notice for each copy.
        QCOMPARE(heads.size(), 2);
        QCOMPARE(withNotice.first().linesContaining(u"ultima riga del testo."_s).size(), 2);
        // Each under its own copy's card, the second copy whole below the first notice.
        const QList<PdfLine> copies = withNotice.first().linesContaining(u"COPIA PER ENTE"_s);
        QCOMPARE(copies.size(), 1);
        // The first notice sits above the "COPIA PER ENTE" heading and the second below it, so
        // each copy has its notice under its own card on the one page.
        QVERIFY(heads.at(0).box.top() < copies.first().box.top());
        QVERIFY(heads.at(1).box.top() > copies.first().box.top());

        // A notice near its 1200 characters still prints whole, wrapped, on the one sheet.
        const QString longNotice
            = PrivacySettings::defaultNotice() + u' ' + QString(1200, u'w').replace(u"wwwwwwww"_s, u"esteso "_s);
        QVERIFY(longNotice.size() > 1200);
        // left(1188) plus the 12 characters of " Fine testo." makes exactly 1200, the limit the
        // settings check allows.
        PrivacySettings::writeNotice(longNotice.left(1188) + u" Fine testo."_s);
        const QList<PdfPage> wrapped = print();
        QCOMPARE(wrapped.size(), 1);
        // A sentence of the default notice and the end marker each appear twice: both notices
        // print from start to end on the one sheet.
        QCOMPARE(PdfPages(pdf).first().count(u"Garante per la protezione dei dati personali."_s), 2);
        QCOMPARE(PdfPages(pdf).first().count(u"Fine testo."_s), 2);
    }

    // Once a day, after the day's copy, the old visits become anonymous without a question.
    void automaticOncePerDay()
    {
        writeYears();
        PrivacySettings settings;
        // With twelve months set, writeYears leaves two cards due.
        settings.months = 12;
        settings.write();
        // Logging in through the password screen is what sets off the day's copy and the run after
        // it; the test waits only for the settings to record today.
        PasswordStore::writePassword(PasswordText(u"portavel"_s));
        Windows().password()->showScreen();
        TypeInto(Windows().password(), u"txtPassword"_s, u"portavel"_s);
        ClickControl(Windows().password(), u"cmdOK"_s);
        // lastAutomaticRun becoming today is taken as the end of the run, for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(PrivacySettings::read().lastAutomaticRun, Now.date(), 10000);
        QCOMPARE(PrivacySettings::read().lastAutomaticCount, 2);
        QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"2025.vis"_s), 1)));
        QVERIFY(!IsAnonymisedVisit(cardAt(m_app->file(u"2025.vis"_s), 2)));
        // The register line gives the cut-off, the count done and 1 copy updated; QTRY because it
        // may land after the settings.
        QTRY_VERIFY(FileBytes(ActivityLog::path()).contains("anonimizzazione\t07/03/2025 2 copie 1\t"));
        // The day's copy, taken before, gets the same: putting it back brings nobody back.
        QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"Backup/2026-03-07/2025.vis"_s), 1)));
        QVERIFY(!IsAnonymisedVisit(cardAt(m_app->file(u"Backup/2026-03-07/2025.vis"_s), 2)));

        // A new dialog reads the last automatic run from the stored settings.
        TfrmPrivacy dlg;
        QCOMPARE(Control<QLabel>(&dlg, u"lblUltima"_s)->text(),
            u"Ultima anonimizzazione automatica: 07/03/2026, 2 schede."_s);

        // The same day again: nothing more, even with a card now due; the next day it is done.
        WriteVisits(m_app->file(u"2024.vis"_s), { visit(u"01/06/2024"_s, u"01/06/2024"_s) });
        // Starting the daily copy again on the same day runs nothing: half a second later the 2024
        // card, due since it was written, is untouched.
        auto *avvio = static_cast<TfrmAvvio *>(Windows().avvio());
        avvio->startDailyBackup();
        QTest::qWait(500);
        QVERIFY(!IsAnonymisedVisit(cardAt(m_app->file(u"2024.vis"_s), 1)));
        // With the clock a day on, the cut-off moves a day too, so the card entered on the former
        // cut-off day (2026.vis n. 2) becomes due with the 2024 card.
        Clock::setFixed(Now.addDays(1));
        avvio->startDailyBackup();
        QTRY_COMPARE_WITH_TIMEOUT(PrivacySettings::read().lastAutomaticRun, Now.date().addDays(1), 10000);
        // That card, and the one entered on the former cut-off day.
        QCOMPARE(PrivacySettings::read().lastAutomaticCount, 2);
        QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"2024.vis"_s), 1)));
        QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"2026.vis"_s), 2)));
    }

    // The erasure as the operator meets it: the search warns of cards by name only, the question
    // names what goes, the answer what was done and what could not be, the register the counts.
    void erasureAnswers()
    {
        const QString code = u"RSSMRA80A01H501U"_s;
        // Card 1 is closed and has the code, card 2 is still open with the code, card 3 is closed,
        // in capitals and without a code.
        WriteVisits(m_app->file(u"2026.vis"_s),
            { visit(u"02/03/2026"_s, u"02/03/2026"_s), visit(u"07/03/2026"_s, QString()), // inside now
                visit(u"03/03/2026"_s, u"03/03/2026"_s, u"ROSSI"_s, QString()) }); // by name only
        // One client record with the same code and two attached documents.
        AppendClients({ ClientRecord(
            { { ClientField::Cognome, u"Rossi"_s }, { ClientField::Nome, u"Mario"_s }, { ClientField::CodFisc, code },
                { ClientField::File01, u"carta_identita_rossi.pdf"_s }, { ClientField::File02, u"foto.jpg"_s } }) });
        // foto.jpg is made a directory so its deletion fails and must be reported, while the PDF
        // is a plain file and goes.
        QVERIFY(QDir().mkpath(AttachmentsFolder() + u"foto.jpg"_s)); // a folder: no file to delete
        WriteFileBytes(AttachmentsFolder() + u"carta_identita_rossi.pdf"_s, "%PDF");
        // Exported spreadsheets holding the name; the erasure must delete both.
        WriteFileBytes(m_app->file(u"Registro_Visite.xls"_s), "Rossi");
        WriteFileBytes(m_app->file(u"Visitatori.xls"_s), "Rossi");
        // A copy of the day before with the same 2026.vis, so the erasure must also reach a
        // backup.
        const QString copy = m_app->file(u"Backup/2026-03-06/"_s);
        QVERIFY(QDir().mkpath(copy));
        WriteFileBytes(copy + u"2026.vis"_s, FileBytes(m_app->file(u"2026.vis"_s)));

        TfrmPrivacy dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        TypeInto(&dlg, u"txtCodFiscPersona"_s, code);
        ClickControl(&dlg, u"btnCerca"_s);
        // 2 visits including the open one, 1 client record, and the capitalised card found by name
        // only is flagged without being counted.
        QCOMPARE(Control<QLabel>(&dlg, u"lblTrovate"_s)->text(),
            u"Schede trovate: 2 visite, 1 schede anagrafiche. Attenzione: altre 1 schede hanno lo stesso cognome e "
            u"nome senza codice fiscale."_s);

        m_app->messages.messages.clear();
        m_app->messages.answers = { true };
        ClickControl(&dlg, u"btnCancellaPersona"_s);
        // Exactly two messages: the question, then the result.
        QCOMPARE(m_app->messages.count(), 2);
        // The question counts only the closed visit as going and names the open one apart,
        // together with the attachments and both spreadsheets.
        QCOMPARE(m_app->messages.messages.first().text,
            u"Attenzione: 1 schede di visita e 1 schede anagrafiche di questa persona saranno rese anonime in modo "
            u"definitivo, anche nelle copie di sicurezza, e i documenti allegati saranno eliminati. Saranno eliminati "
            u"anche i file esportati Registro_Visite.xls e Visitatori.xls. Visite ancora aperte, non rese anonime: 1. "
            u"Continuare?"_s);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Information);
        // Result parts are joined by "\n\r\n\r"; the register line counts 1 visit, 1 record, 3
        // files and 1 copy, with foto.jpg the one file that could not be removed.
        QCOMPARE(m_app->messages.lastText(),
            u"Dati della persona resi anonimi: 1 schede di visita, 1 schede anagrafiche.\n\r\n\r"
            u"Visite ancora aperte, non rese anonime: 1.\n\r\n\rCopie di sicurezza aggiornate: 1.\n\r\n\r"
            u"Attenzione: non è stato possibile eliminare: Documenti_Allegati/foto.jpg"_s);
        QCOMPARE(EventsOf(u"cancellazione_persona"_s), QStringList { u"- cancellazione_persona 1 1 file 3 copie 1"_s });

        QVERIFY(!QFileInfo::exists(AttachmentsFolder() + u"carta_identita_rossi.pdf"_s));
        QVERIFY(!QFileInfo::exists(m_app->file(u"Registro_Visite.xls"_s)));
        QVERIFY(!QFileInfo::exists(m_app->file(u"Visitatori.xls"_s)));
        // Archive and copy get the same change: card 1 anonymous, the open visit and the name-only
        // card as they were.
        for (const QString &year : { m_app->file(u"2026.vis"_s), copy + u"2026.vis"_s }) {
            QVERIFY(IsAnonymisedVisit(cardAt(year, 1)));
            QCOMPARE(cardAt(year, 2).Cognome, u"Rossi"_s); // inside: the roll-call still names them
            QCOMPARE(cardAt(year, 3).Cognome, u"ROSSI"_s);
        }
    }

    // An erasure stopped by an archive it cannot write says so, and the register keeps what it did.
    void failedErasureLeavesItsLine()
    {
        writeYears();
        TfrmPrivacy dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        TypeInto(&dlg, u"txtCodFiscPersona"_s, u"RSSMRA80A01H501U"_s);
        ClickControl(&dlg, u"btnCerca"_s);
        // Swapping 2026.vis for a directory of the same name after the search makes that archive
        // fail when the erasure reaches it.
        QVERIFY(QFile::remove(m_app->file(u"2026.vis"_s)));
        QVERIFY(QDir().mkpath(m_app->file(u"2026.vis"_s)));
        m_app->messages.answers = { true };
        ClickControl(&dlg, u"btnCancellaPersona"_s);
        QCOMPARE(m_app->messages.lastKind(), MessageKind::Warning);
        QCOMPARE(m_app->messages.lastText(), PrivacyFailureText(u"2026.vis"_s));
        // The line keeps the 1 visit done before the failure and is marked "non riuscita";
        // 2025.vis n. 1 stays anonymous, so nothing is rolled back.
        QCOMPARE(EventsOf(u"cancellazione_persona"_s),
            QStringList { u"- cancellazione_persona 1 0 file 0 copie 0 non riuscita"_s });
        QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"2025.vis"_s), 1)));
    }

    // Annulla while "Anonimizza ora" writes: the cards written stay anonymous and the register says how
    // many. The run is held at the second year's lock (a desk saving there) until Annulla is pressed.
    void cancelledRunLeavesItsLine()
    {
        // Three due cards in 2024.vis, all written before the run is held at 2025.vis.
        WriteVisits(m_app->file(u"2024.vis"_s),
            { visit(u"10/01/2024"_s, u"10/01/2024"_s), visit(u"11/01/2024"_s, u"11/01/2024"_s),
                visit(u"12/01/2024"_s, u"12/01/2024"_s) });
        writeYears();
        // 2025.vis as it is before the run; it must come out byte-for-byte the same.
        const QByteArray later = FileBytes(m_app->file(u"2025.vis"_s));
        TfrmPrivacy dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        TypeInto(&dlg, u"txtMesi"_s, u"12"_s);

        // Held in an optional so the cancel callback can release the lock by resetting it.
        std::optional<FileLock> desk(std::in_place, m_app->file(u"2025.vis"_s));
        CancelWhenProgressShows([&desk] { desk.reset(); });
        m_app->messages.messages.clear();
        m_app->messages.answers = { true };
        // The click returns only after the run has ended, so by then the timer has pressed Annulla
        // and the lock is gone.
        ClickControl(&dlg, u"btnAnonimizza"_s);
        QVERIFY(!desk);
        // Cancelling adds no message of its own after the question.
        QCOMPARE(m_app->messages.count(), 1); // the question only
        for (int position : { 1, 2, 3 })
            QVERIFY(IsAnonymisedVisit(cardAt(m_app->file(u"2024.vis"_s), position)));
        QCOMPARE(FileBytes(m_app->file(u"2025.vis"_s)), later);
        // 3 cards done, 0 copies, marked "annullata".
        QCOMPARE(EventsOf(u"anonimizzazione"_s), QStringList { u"- anonimizzazione 07/03/2025 3 copie 0 annullata"_s });
    }

    // The automatic run leaves its line with the count done also when the program ends during it
    // and when an archive stops it; neither counts as the day's run.
    void automaticRunLeavesItsLine_data()
    {
        QTest::addColumn<bool>("stopped"); // else a year that cannot be read
        QTest::newRow("the program ends meanwhile") << true;
        QTest::newRow("a year that cannot be read") << false;
    }
    void automaticRunLeavesItsLine()
    {
        QFETCH(bool, stopped);
        // Two due cards in 2024.vis, the first year the run reaches.
        WriteVisits(m_app->file(u"2024.vis"_s),
            { visit(u"10/01/2024"_s, u"10/01/2024"_s), visit(u"11/01/2024"_s, u"11/01/2024"_s) });
        // The stopped row gets the normal archives; the other turns 2025.vis into a directory that
        // cannot be read.
        if (stopped)
            writeYears();
        else
            QVERIFY(QDir().mkpath(m_app->file(u"2025.vis"_s)));
        PrivacySettings settings;
        settings.months = 12;
        settings.write();
        PasswordStore::writePassword(PasswordText(u"portavel"_s));

        // A desk holds the second year while the program ends: the run waits there when it is stopped.
        std::atomic<bool> held { false }, release { false };
        // In the failing row the thread returns at once; in the stopped row it holds 2025.vis
        // until released.
        std::thread desk([&] {
            if (!stopped)
                return;
            const FileLock lock(m_app->file(u"2025.vis"_s));
            held = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        // Login waits until the lock is held, so in the stopped row the run stalls at 2025.vis.
        QTRY_VERIFY(held || !stopped);

        Windows().password()->showScreen();
        TypeInto(Windows().password(), u"txtPassword"_s, u"portavel"_s);
        ClickControl(Windows().password(), u"cmdOK"_s);
        // Card 2 of 2024.vis turning anonymous shows the run has finished the first year.
        QTRY_VERIFY_WITH_TIMEOUT(IsAnonymisedVisit(cardAt(m_app->file(u"2024.vis"_s), 2)), 10000);
        if (stopped) {
            // stopDailyBackup is called while the desk still holds 2025.vis; this thread releases
            // it 300 ms later, and the register is checked right after with no wait.
            std::thread later([&release] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                release = true;
            });
            static_cast<TfrmAvvio *>(Windows().avvio())->stopDailyBackup();
            later.join();
            QCOMPARE(
                EventsOf(u"anonimizzazione"_s), QStringList { u"- anonimizzazione 07/03/2025 2 copie 0 annullata"_s });
        } else {
            // The unreadable year stops the run with 2 cards done and a warning naming that
            // archive.
            QTRY_COMPARE_WITH_TIMEOUT(EventsOf(u"anonimizzazione"_s),
                QStringList { u"- anonimizzazione 07/03/2025 2 copie 0 non riuscita"_s }, 10000);
            QCOMPARE(m_app->messages.lastText(), PrivacyFailureText(u"2025.vis"_s));
        }
        // Joined in both rows; in the failing row the thread has already returned.
        desk.join();
        // Neither a stopped nor a failed run is stored as the day's run.
        QVERIFY(!PrivacySettings::read().lastAutomaticRun.isValid());
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs the slots; the moc include supplies
// the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TestPrivacyScreen)
#include "TestPrivacyScreen.moc"
